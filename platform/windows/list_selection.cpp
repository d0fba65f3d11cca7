// A native list box takes the focus without selecting a row: nothing to keep.
#include "platform/list_selection.h"

void KeepSelectionOnFocus(wxListBox*) {}
