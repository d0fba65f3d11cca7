// The names a screen reader reads through Active Accessibility: asked with AccessibleObjectFromWindow
// of real native controls, as a screen reader asks. In this process: Wine 8 does not carry an
// IAccessible to another process (AccessibleObjectFromWindow answers E_NOINTERFACE there, for any
// program), so this is the part of a screen reader's view that can be tested under it.
#include "platform/accessibility.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

// After the toolkit's headers: windows.h defines macros over some of their names.
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace
{
struct Read
{
    std::wstring name;
    std::wstring description;
    long state = 0;
};

// What the accessible object of `window` says of itself (child 0) or of its child `child`.
Read ReadAccessible(wxWindow* window, long child = CHILDID_SELF)
{
    Read read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(static_cast<HWND>(window->GetHandle()),
                                          static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return read;
    VARIANT which;
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    if (object->get_accName(which, &text) == S_OK && text != nullptr)
        read.name = text;
    SysFreeString(text);
    text = nullptr;
    if (object->get_accDescription(which, &text) == S_OK && text != nullptr)
        read.description = text;
    SysFreeString(text);
    VARIANT state;
    VariantInit(&state);
    if (object->get_accState(which, &state) == S_OK && state.vt == VT_I4)
        read.state = state.lVal;
    object->Release();
    return read;
}

class AccessibleNames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (wxTheApp != nullptr)
            return;
        wxApp::SetInstance(new wxApp);
        static int argc = 1;
        static wxChar name[] = wxT("windows_unit_tests");
        static wxChar* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Accessible names");
        panel = new wxPanel(frame);
        frame->Show();
    }

    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(AccessibleNames, FieldTakesItsLabelAndBrowseDescribesIt)
{
    auto* label = new PlainText(panel, wxID_ANY, "Game Data Path:");
    auto* field = new ReadOnlyField(panel, wxID_ANY, "C:\\Dagger\\Arena2", wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
    auto* browse = new wxButton(panel, wxID_ANY, "Browse");
    SetLabelledBy(field, label);
    SetAccessibleDescription(browse, "Choose the folder for Game Data Path");

    EXPECT_EQ(ReadAccessible(field).name, L"Game Data Path");
    // The button keeps its own text as its name; the description names its field.
    EXPECT_EQ(ReadAccessible(browse).name, L"Browse");
    EXPECT_EQ(ReadAccessible(browse).description, L"Choose the folder for Game Data Path");
}

TEST_F(AccessibleNames, PanelAndUnnamedControlsSayWhatTheSystemSays)
{
    auto* check = new wxButton(panel, wxID_ANY, "Play");
    SetPanelAccessibleName(panel, "Brannox");
    EXPECT_EQ(ReadAccessible(panel).name, L"Brannox");
    EXPECT_EQ(ReadAccessible(check).name, L"Play");
}

TEST_F(AccessibleNames, ToolsAreNamedAndTheShownOneIsPressed)
{
    auto* bar = new KeyboardToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_VERTICAL, "bar");
    wxBitmap image(16, 16);
    bar->AddTool(101, wxEmptyString, image);
    bar->AddTool(102, wxEmptyString, image);
    bar->AddTool(103, wxEmptyString, image);
    bar->Realize();
    bar->EnableTool(103, false);
    SetToolAccessibleName(bar, 101, "Brannox");
    SetToolAccessibleName(bar, 102, "Corvane");
    SetToolAccessibleName(bar, 103, "Halvex");
    SetToolBarAccessibleName(bar, "Engines");
    bar->SetCurrentTool(102);

    EXPECT_EQ(ReadAccessible(bar).name, L"Engines");
    const Read first = ReadAccessible(bar, 1);
    const Read second = ReadAccessible(bar, 2);
    const Read greyed = ReadAccessible(bar, 3);
    EXPECT_EQ(first.name, L"Brannox");
    EXPECT_EQ(second.name, L"Corvane");
    EXPECT_EQ(greyed.name, L"Halvex");
    EXPECT_EQ(first.state & STATE_SYSTEM_PRESSED, 0);
    EXPECT_NE(second.state & STATE_SYSTEM_PRESSED, 0);
    EXPECT_NE(greyed.state & STATE_SYSTEM_UNAVAILABLE, 0);

    bar->SetCurrentTool(101);
    EXPECT_NE(ReadAccessible(bar, 1).state & STATE_SYSTEM_PRESSED, 0);
    EXPECT_EQ(ReadAccessible(bar, 2).state & STATE_SYSTEM_PRESSED, 0);
}
} // namespace
