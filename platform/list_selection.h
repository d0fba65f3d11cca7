// Lists whose selection is the user's own pick: taking the focus selects nothing.
// Implemented by platform/linux/list_selection.cpp and platform/windows/list_selection.cpp.
#pragma once

class wxListBox;

// GTK selects a list's cursor row when the list takes the focus and has no cursor yet (a click
// elsewhere that moves the focus, Tab, a shown panel), which the list reports as a pick. This gives
// `list` a cursor on its selected row, or on its first row when none is selected, keeping the
// selection as it is and sending no event. Call it whenever the rows or the selection are set from
// the settings; a click or an arrow key still picks as before.
void KeepSelectionOnFocus(wxListBox* list);
