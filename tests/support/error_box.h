// The launcher's ERROR box as a GUI test expects it through wxTEST_DIALOG.
#pragma once

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>

namespace test_support
{
// The box as the user sees it: caption "ERROR", the text, one OK button, no icon, no owner.
class ExpectErrorBox : public wxExpectModalBase<wxMessageDialog, ExpectErrorBox>
{
public:
    explicit ExpectErrorBox(const std::string& text) : text_(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetCaption(), "ERROR");
        EXPECT_EQ(dialog->GetMessage(), wxString::FromUTF8(text_));
        const long style = dialog->GetMessageDialogStyle();
        EXPECT_TRUE(style & wxOK);
        EXPECT_FALSE(style & (wxCANCEL | wxYES_NO | wxHELP));
        EXPECT_TRUE(style & wxICON_NONE);
        EXPECT_EQ(style & (wxICON_MASK & ~wxICON_NONE), 0);
        EXPECT_EQ(dialog->GetParent(), nullptr);
        return wxID_OK;
    }

private:
    std::string text_;
};

} // namespace test_support
