// A GtkTreeView with a cursor leaves its selection alone when it takes the focus.
#include "platform/list_selection.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

void KeepSelectionOnFocus(wxListBox* list)
{
    if (list->GetCount() == 0)
        return;
    GtkTreeView* view = list->m_treeview;
    const int selected = list->GetSelection();
    // Setting the cursor selects its row; the selection is then put back, with the list's events off.
    list->GTKDisableEvents();
    GtkTreePath* path = gtk_tree_path_new_from_indices(selected == wxNOT_FOUND ? 0 : selected, -1);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    if (selected == wxNOT_FOUND)
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(view));
    list->GTKEnableEvents();
}
