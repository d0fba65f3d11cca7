// The native tool bar and link controls already fit the room their pages give them at the standard
// font: nothing to trim on Windows.
#include "platform/compact_style.h"

void UseCompactTabBar(wxToolBar*) {}

void UseCompactLink(wxWindow*) {}
