// Times a page or tab switch from a real click to the end of the frame that first draws the new page.
//
//   switch_time [--rounds N]     (run in a launcher folder, on the X server in DISPLAY)
//
// Builds the launcher's MyFrame exactly as MyApp does, waits until it is drawn and quiet, then clicks
// (XTest: the X server's own pointer input; rest on the tool, press, release 80 ms later) each tab tool of
// the Brannox page, the Corvane tool, each tab tool of the Corvane page and the Brannox tool, and sends the
// disabled Halvex and Ruskel tools their event (no user can click them). It does the sequence N times
// (default 4): round 1 is each switch's first time in this process, later rounds are repeats. One line per
// switch:
//   switch step=<name> round=<n> handler_ms=<release to the tool's event> handler_end_ms=<release to the
//   end of its handlers> frame_start_ms=<release to that frame's start (before-paint)>
//   frame_ms=<release to the frame's end> frames=<frames painted up to it>
// "The frame" is the first frame, on the window's GDK frame clock, whose paint drew the page (or
// tab panel) that is shown after the click; its time is taken after that frame's paint phase and a
// round trip to the X server (XSync), so the server has executed the drawing by then. Asserts nothing.
#include "app/my_frame.h"
#include "engines/engine_table.h"
#include "platform/linux/x11_backend.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
double Now()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Step
{
    const char* name;
    int engine; // >= 0: the engine tool of this engine; < 0: a tab tool of the shown page
    int tab;    // for a tab step: Game 0, Graphics 1, Sound 2, Input 3
    bool click; // false: the tool is disabled, so its event is sent instead
};

// Every switch a user can make, plus the two pages behind disabled tools; each one changes what is shown.
const Step kSteps[] = {
    {"brannox.graphics", -1, 1, true},
    {"brannox.sound", -1, 2, true},
    {"brannox.input", -1, 3, true},
    {"brannox.game", -1, 0, true},
    {"corvane", ENGINE_CORVANE, 0, true},
    {"corvane.graphics", -1, 1, true},
    {"corvane.sound", -1, 2, true},
    {"corvane.input", -1, 3, true},
    {"corvane.game", -1, 0, true},
    {"halvex(event)", ENGINE_HALVEX, 0, false},
    {"ruskel(event)", ENGINE_RUSKEL, 0, false},
    {"brannox", ENGINE_BRANNOX, 0, true},
};

std::set<GtkWidget*> drawnSinceClick;
bool armed = false;

gboolean OnAnyDraw(GSignalInvocationHint*, guint, const GValue* params, gpointer)
{
    if (armed)
        drawnSinceClick.insert(GTK_WIDGET(g_value_get_object(&params[0])));
    return TRUE;
}

// The page (frame child) or tab panel (page child) that is shown, or null.
wxWindow* ShownPanel(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        if (dynamic_cast<wxPanel*>(child) != nullptr && child->IsShown())
            return child;
    return nullptr;
}

wxToolBar* TabBarOf(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            return bar;
    return nullptr;
}

// Screen position of the centre of tool `id` (a GTK tool has no window of its own).
wxPoint ToolOnScreen(wxToolBar* bar, int id)
{
    GtkWidget* box = bar->GetHandle();
    GtkWidget* toolbar = GTK_IS_TOOLBAR(box) ? box : gtk_bin_get_child(GTK_BIN(box));
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolbar), bar->GetToolPos(id));
    GtkAllocation area;
    gtk_widget_get_allocation(GTK_WIDGET(item), &area);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(item), box, area.width / 2, area.height / 2, &x, &y);
    return bar->ClientToScreen(wxPoint(x, y));
}

class SwitchApp : public wxApp
{
public:
    bool OnInit() override
    {
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp(argv[i].c_str(), "--rounds") == 0)
                rounds = std::atoi(argv[i + 1].c_str());
        // As MyApp::OnInit builds and shows it.
        frame = new MyFrame(_("Corvane Launcher"), wxPoint(50, 50), wxSize(800, 650));
        if (!frame->IsBuilt())
            return false;
        frame->Show(true);
        SetTopWindow(frame);
        xdisplay = gdk_x11_display_get_xdisplay(gdk_display_get_default());
        g_signal_add_emission_hook(g_signal_lookup("draw", GTK_TYPE_WIDGET), 0, OnAnyDraw, nullptr, nullptr);
        timer.Bind(wxEVT_TIMER,
                   [this](wxTimerEvent&)
                   {
                       // The first click comes after the pages made ahead and the check mark
                       // loaded a second after the first frame, as a user's does.
                       if (!frame->IsAllBuilt() || !frame->IsCheckMarkReady())
                       {
                           timer.StartOnce(50);
                           return;
                       }
                       Advance();
                   });
        watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimedOut(); });
        timer.StartOnce(600); // the first frames and idle work after the map
        return true;
    }

    // The application is the toolkit's first event filter: it sees the tool's event before any
    // handler. It runs the handlers itself here, so that it knows when they are done.
    int FilterEvent(wxEvent& event) override
    {
        if (!armed || inFilter || handlerAt >= 0 || event.GetEventType() != wxEVT_TOOL)
            return Event_Skip;
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (source == nullptr)
            return Event_Skip;
        handlerAt = Now();
        inFilter = true;
        source->ProcessWindowEvent(event);
        inFilter = false;
        handlerEndAt = Now();
        return Event_Processed;
    }

private:
    enum class Phase
    {
        Hover,
        Press,
        Release
    };

    const Step& Current() const { return kSteps[stepIndex]; }

    // The tool bar and tool id the current step clicks.
    bool Tool(wxToolBar*& bar, int& id)
    {
        const Step& step = Current();
        if (step.engine >= 0)
        {
            bar = frame->GetToolBar();
            id = EngineRow(static_cast<EngineId>(step.engine)).toolId;
        }
        else
        {
            wxWindow* page = ShownPanel(frame);
            bar = page != nullptr ? TabBarOf(page) : nullptr;
            id = bar != nullptr && bar->GetToolsCount() > static_cast<size_t>(step.tab)
                     ? bar->GetToolByPos(step.tab)->GetId()
                     : wxID_NONE;
        }
        return bar != nullptr && id != wxID_NONE;
    }

    void Advance()
    {
        if (round > rounds)
        {
            frame->Destroy();
            ExitMainLoop();
            return;
        }
        wxToolBar* bar = nullptr;
        int id = wxID_NONE;
        if (!Tool(bar, id))
        {
            std::fprintf(stderr, "switch_time: no tool for %s\n", Current().name);
            std::exit(1);
        }
        if (phase == Phase::Hover && Current().click)
        {
            // The pointer comes to rest on the tool first; its highlight is drawn before the click.
            const wxPoint at = ToolOnScreen(bar, id);
            XTestFakeMotionEvent(xdisplay, -1, at.x, at.y, CurrentTime);
            XFlush(xdisplay);
            phase = Phase::Press;
            timer.StartOnce(120);
            return;
        }
        if (phase == Phase::Press && Current().click)
        {
            // A hand holds the button down for a while; the tool acts on the release, from which
            // the time runs. The pressed look is drawn in between, as it is for a user.
            XTestFakeButtonEvent(xdisplay, 1, True, CurrentTime);
            XFlush(xdisplay);
            phase = Phase::Release;
            timer.StartOnce(80);
            return;
        }
        drawnSinceClick.clear();
        handlerAt = -1;
        handlerEndAt = -1;
        frames = 0;
        before = Current().engine >= 0 ? ShownPanel(frame) : ShownPanel(ShownPanel(frame));
        armed = true;
        clickAt = Now();
        if (Current().click)
        {
            XTestFakeButtonEvent(xdisplay, 1, False, CurrentTime);
            XFlush(xdisplay);
        }
        else
        {
            wxCommandEvent event(wxEVT_TOOL, id);
            event.SetEventObject(bar);
            bar->ProcessWindowEvent(event);
        }
        if (clock == nullptr)
        {
            clock = gtk_widget_get_frame_clock(frame->GetHandle());
            g_signal_connect(clock, "before-paint", G_CALLBACK(OnBeforePaint), this);
            g_signal_connect(clock, "after-paint", G_CALLBACK(OnAfterPaint), this);
        }
        // A frame is due whatever the handler did; make sure the clock ticks even if it did nothing.
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
        watchdog.StartOnce(3000);
    }

    static void OnBeforePaint(GdkFrameClock*, gpointer self)
    {
        static_cast<SwitchApp*>(self)->frameStartAt = Now();
    }

    static void OnAfterPaint(GdkFrameClock*, gpointer self) { static_cast<SwitchApp*>(self)->AfterPaint(); }

    void AfterPaint()
    {
        if (!armed)
            return;
        ++frames;
        wxWindow* shown = Current().engine >= 0 ? ShownPanel(frame) : ShownPanel(ShownPanel(frame));
        if (shown == nullptr || shown == before || drawnSinceClick.count(shown->GetHandle()) == 0)
            return;
        XSync(xdisplay, False);
        const double doneAt = Now();
        armed = false;
        watchdog.Stop();
        std::printf("switch step=%s round=%d handler_ms=%.3f handler_end_ms=%.3f frame_start_ms=%.3f "
                    "frame_ms=%.3f frames=%d\n",
                    Current().name, round, handlerAt >= 0 ? handlerAt - clickAt : -1.0,
                    handlerEndAt >= 0 ? handlerEndAt - clickAt : -1.0, frameStartAt - clickAt,
                    doneAt - clickAt, frames);
        std::fflush(stdout);
        Next();
    }

    void TimedOut()
    {
        if (!armed)
            return;
        armed = false;
        std::fprintf(stderr, "switch_time: no frame drew the new page for %s within 3 s\n", Current().name);
        std::exit(1);
    }

    void Next()
    {
        phase = Phase::Hover;
        if (++stepIndex == sizeof kSteps / sizeof kSteps[0])
        {
            stepIndex = 0;
            ++round;
        }
        timer.StartOnce(100);
    }

    MyFrame* frame = nullptr;
    Display* xdisplay = nullptr;
    GdkFrameClock* clock = nullptr;
    wxTimer timer;
    wxTimer watchdog;
    Phase phase = Phase::Hover;
    std::size_t stepIndex = 0;
    int round = 1;
    int rounds = 4;
    int frames = 0;
    wxWindow* before = nullptr;
    double clickAt = 0;
    double handlerAt = -1;
    double handlerEndAt = -1;
    double frameStartAt = 0;
    bool inFilter = false;
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(SwitchApp);

int main(int argc, char** argv)
{
    PreferX11Backend(); // as the launcher's own entry does
    return wxEntry(argc, argv);
}
