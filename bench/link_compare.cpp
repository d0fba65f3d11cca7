// Compares the native hyperlink control (a GTK link button) with the toolkit's generic one, as a
// user meets them: looks, keyboard, pointer, and what a screen reader is told.
//
//   link_compare native|generic [--count N] [--quit] [--shots DIR]
//
// Builds a frame with a button and the launcher's links block (intro text and four links at the
// pages' positions), repeated N times (default 1) for the cost figures. With --quit it ends once the
// window is drawn, printing the time spent making the links; otherwise it checks, on the X server's
// real input (XTest), whether Tab reaches each link, whether Return, space or a click activates
// it, prints each link's accessible role, name and actions (in-process ATK), and saves screenshots
// of the window (plain, keyboard focus on the first link, pointer over it) into DIR. Asserts nothing.
#include <atk/atk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h> // first: it declares the base that the generic header derives from
#include <wx/generic/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
double Now()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

const char* const kLabels[] = {"Ostrel Engine Website", "Download the latest version",
                               "Visit the Ostrel Engine forums", "Visit the Ostrel Engine blog"};

class LinkApp : public wxApp
{
public:
    bool OnInit() override
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string arg = argv[i].ToStdString();
            if (arg == "native" || arg == "generic")
                generic = arg == "generic";
            else if (arg == "--count" && i + 1 < argc)
                count = std::stoi(argv[++i].ToStdString());
            else if (arg == "--quit")
                quit = true;
            else if (arg == "--shots" && i + 1 < argc)
                shots = argv[++i].ToStdString();
        }
        frame = new wxFrame(nullptr, wxID_ANY, "Links", wxPoint(50, 50), wxSize(520, 260));
        auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(520, 260));
        before = new wxButton(panel, wxID_ANY, "Before", wxPoint(300, 10));
        // The launcher's links block (AddLinksBlock): intro at (10, 64), links from y 94, 20 apart.
        const double start = Now();
        for (int block = 0; block < count; ++block)
        {
            new wxStaticText(panel, wxID_ANY,
                             "For more information and to download the latest version\nuse the links below.",
                             wxPoint(10, 64), wxSize(500, 32), 0);
            int y = 94;
            for (const char* label : kLabels)
            {
                const wxString url = "https://ostrel-engine.example/";
                wxWindow* link =
                    generic
                        ? static_cast<wxWindow*>(new wxGenericHyperlinkCtrl(
                              panel, wxID_ANY, label, url, wxPoint(10, y), wxDefaultSize, wxHL_DEFAULT_STYLE))
                        : new wxHyperlinkCtrl(panel, wxID_ANY, label, url, wxPoint(10, y), wxDefaultSize,
                                              wxHL_DEFAULT_STYLE);
                if (block == 0)
                    links.push_back(link);
                y += 20;
            }
        }
        const double made = Now() - start;
        new wxButton(panel, wxID_ANY, "After", wxPoint(300, 200));
        // Activations are counted here and not passed on: no browser is started.
        panel->Bind(wxEVT_HYPERLINK,
                    [this](wxHyperlinkEvent& event)
                    {
                        ++activations;
                        lastActivated = event.GetEventObject();
                    });
        frame->Show(true);
        SetTopWindow(frame);
        if (quit)
        {
            std::printf("links=%zu made_ms=%.3f\n", links.size() * static_cast<std::size_t>(count), made);
            // Long enough for the map and the first frames to be drawn.
            timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { frame->Destroy(); });
            timer.StartOnce(300);
            return true;
        }
        xdisplay = gdk_x11_display_get_xdisplay(gdk_display_get_default());
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        timer.StartOnce(500);
        return true;
    }

private:
    void Key(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(xdisplay, sym);
        XTestFakeKeyEvent(xdisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(xdisplay, code, False, CurrentTime);
        XFlush(xdisplay);
    }

    void Shot(const char* name)
    {
        if (shots.empty())
            return;
        GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
        GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                       gdk_window_get_height(window));
        const std::string path = shots + "/" + (generic ? "generic-" : "native-") + name + ".png";
        if (pixbuf == nullptr || !gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr))
            std::printf("screenshot %s failed\n", path.c_str());
        if (pixbuf != nullptr)
            g_object_unref(pixbuf);
    }

    static std::string Describe(wxWindow* window)
    {
        if (window == nullptr)
            return "(nothing)";
        return wxString(window->GetClassInfo()->GetClassName()).ToStdString() + " \"" +
               window->GetLabel().ToStdString() + "\"";
    }

    void ReportAccessible()
    {
        for (wxWindow* link : links)
        {
            AtkObject* accessible = gtk_widget_get_accessible(link->GetHandle());
            const char* name = atk_object_get_name(accessible);
            std::printf("atk: \"%s\" role=%s name=\"%s\" actions=", link->GetLabel().ToStdString().c_str(),
                        atk_role_get_name(atk_object_get_role(accessible)), name != nullptr ? name : "");
            if (ATK_IS_ACTION(accessible))
                for (int i = 0; i < atk_action_get_n_actions(ATK_ACTION(accessible)); ++i)
                    std::printf("%s%s", i ? "," : "", atk_action_get_name(ATK_ACTION(accessible), i));
            std::printf(" hyperlink-impl=%s focusable=%s\n", ATK_IS_HYPERLINK_IMPL(accessible) ? "yes" : "no",
                        link->AcceptsFocusFromKeyboard() ? "yes" : "no");
        }
    }

    // One action every 150 ms, so each one's events and redraws are done before the next.
    void Step()
    {
        std::vector<std::function<void()>> steps;
        steps.push_back(
            [this]
            {
                ReportAccessible();
                Shot("plain");
                before->SetFocus();
            });
        for (int i = 0; i < 6; ++i)
            steps.push_back(
                [this, i]
                {
                    if (i > 0)
                        std::printf("tab %d: focus on %s\n", i, Describe(wxWindow::FindFocus()).c_str());
                    Key(XK_Tab);
                });
        steps.push_back(
            [this]
            {
                std::printf("tab 6: focus on %s\n", Describe(wxWindow::FindFocus()).c_str());
                links[0]->SetFocus();
            });
        steps.push_back(
            [this]
            {
                Shot("focus");
                activations = 0;
                Key(XK_Return);
            });
        steps.push_back(
            [this]
            {
                std::printf("Return on the focused link: %d activation(s)\n", activations);
                activations = 0;
                Key(XK_space);
            });
        steps.push_back(
            [this]
            {
                std::printf("space on the focused link: %d activation(s)\n", activations);
                activations = 0;
                before->SetFocus();
                const wxPoint at =
                    links[1]->ClientToScreen(wxPoint(links[1]->GetSize().x / 2, links[1]->GetSize().y / 2));
                XTestFakeMotionEvent(xdisplay, -1, at.x, at.y, CurrentTime);
                XFlush(xdisplay);
            });
        steps.push_back(
            [this]
            {
                Shot("hover");
                XTestFakeButtonEvent(xdisplay, 1, True, CurrentTime);
                XTestFakeButtonEvent(xdisplay, 1, False, CurrentTime);
                XFlush(xdisplay);
            });
        steps.push_back(
            [this]
            {
                std::printf("click on the second link: %d activation(s), of %s\n", activations,
                            lastActivated == links[1] ? "that link" : "another control");
                for (wxWindow* link : links)
                    std::printf("size \"%s\": %dx%d\n", link->GetLabel().ToStdString().c_str(),
                                link->GetSize().x, link->GetSize().y);
                frame->Destroy();
            });
        if (stepIndex < steps.size())
        {
            steps[stepIndex++]();
            if (stepIndex < steps.size())
                timer.StartOnce(150);
        }
    }

    bool generic = false;
    bool quit = false;
    int count = 1;
    std::string shots;
    wxFrame* frame = nullptr;
    wxButton* before = nullptr;
    std::vector<wxWindow*> links;
    Display* xdisplay = nullptr;
    wxTimer timer;
    std::size_t stepIndex = 0;
    int activations = 0;
    wxObject* lastActivated = nullptr;
};
} // namespace

wxIMPLEMENT_APP(LinkApp);
