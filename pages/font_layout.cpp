// Font-unit layout: scaling by the desktop font, growing to best sizes, resolving what collides.
#include "pages/font_layout.h"

#include "platform/font_scale.h"

#include <wx/checkbox.h>
#include <wx/clntdata.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
int Scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

wxRect Moved(wxRect rect, const wxPoint& by)
{
    rect.Offset(by);
    return rect;
}

wxRect Scaled(const wxRect& rect, double scale)
{
    return wxRect(Scaled(rect.x, scale), Scaled(rect.y, scale), Scaled(rect.width, scale),
                  Scaled(rect.height, scale));
}

// What the window's rectangle was before its first fit, the scale of the page's fit, and the size
// the control measured then; kept with the window (and deleted with it), so that a page fitted
// again after a tab panel was added to it starts from the given layout, never from one already
// scaled and grown, and measures only what is new.
// A window made at its default size in a dimension has no minimum there (the toolkit sets the size
// it was made with as its minimum); that dimension is the toolkit's, not the layout's.
class GivenLayout : public wxClientData
{
public:
    GivenLayout(const wxRect& given, double fitScale, const wxSize& madeWith)
        : rect(given), scale(fitScale), defaultWidth(madeWith.x == wxDefaultCoord),
          defaultHeight(madeWith.y == wxDefaultCoord)
    {
    }
    wxRect rect;
    double scale;
    bool defaultWidth;
    bool defaultHeight;
    bool measured = false;
    wxSize best;
};

GivenLayout& GivenLayoutOf(wxWindow* window, double scale)
{
    auto* layout = static_cast<GivenLayout*>(window->GetClientObject());
    if (layout == nullptr)
    {
        layout = new GivenLayout(window->GetRect(), scale, window->GetMinSize());
        window->SetClientObject(layout);
    }
    return *layout;
}

// The size the toolkit needs under the current font and theme. A window made with an explicit
// size keeps it as its minimum, which GetBestSize would report back; drop it first. The toolkit's
// own minimum counts too: wx underestimates some (a text field's height).
// A check box is measured unchecked: GTK styles a checked one by loading its check mark, and the
// first load brings in the toolkit's SVG renderer (about 7 MB and 15 ms) for a mark that changes no
// size. LoadCheckMark loads it later, before any such box is first shown.
wxSize NaturalSize(wxWindow* control, int width)
{
    control->SetMinSize(wxDefaultSize);
    control->InvalidateBestSize();
    auto* check = dynamic_cast<wxCheckBox*>(control);
    const bool checked = check != nullptr && !check->Is3State() && check->GetValue();
    if (checked)
        check->SetValue(false); // sends no event
    const wxSize best = control->GetBestSize();
    const wxSize minimum = ToolkitMinimumSize(control, std::max(width, best.x));
    if (checked)
        check->SetValue(true);
    return wxSize(std::max(best.x, minimum.x), std::max(best.y, minimum.y));
}

// One control of a page, in the page's coordinates. Controls of different tab panels never meet
// (one tab shows at a time); the page's own controls (tab 0 here is "none") meet every tab's.
struct Placed
{
    wxWindow* window;
    int tab;        // 0: on the page itself; i > 0: on the page's i-th tab panel
    wxPoint origin; // where the control's parent sits in the page
    wxRect given;   // the scaled rectangle before growing, for telling which side a neighbour is on
    wxRect rect;    // current
    wxSize best;
};

bool Meet(const Placed& a, const Placed& b)
{
    return a.tab == 0 || b.tab == 0 || a.tab == b.tab;
}

// Resolves one collision; `a` comes first (above, or to the left in the given layout).
void Separate(Placed& a, Placed& b)
{
    const bool toTheRight = a.given.GetRight() < b.given.x;
    if (toTheRight)
    {
        const int room = b.rect.x - a.rect.x;
        if (room >= a.best.x)
            a.rect.width = room; // spare width only: the text ends before the neighbour
        else
        {
            // A text field pushed by a longer label keeps its right end where it can, and so its
            // gap to the Browse button beside it; other controls move whole.
            const int right = b.rect.GetRight();
            b.rect.x = a.rect.GetRight() + 1;
            if (dynamic_cast<wxTextCtrl*>(b.window) != nullptr && right - b.rect.x + 1 >= b.best.x)
                b.rect.width = right - b.rect.x + 1;
        }
        return;
    }
    const int room = b.rect.y - a.rect.y;
    if (room >= a.best.y)
        a.rect.height = room;
    else
        b.rect.y = a.rect.GetBottom() + 1;
}

bool First(const Placed& a, const Placed& b)
{
    if (a.given.GetRight() < b.given.x)
        return true;
    if (b.given.GetRight() < a.given.x)
        return false;
    return a.given.y != b.given.y ? a.given.y < b.given.y : a.given.x < b.given.x;
}

void Collect(wxWindow* parent, int tab, const wxPoint& origin, double scale, std::vector<Placed>& placed)
{
    const int parentHeight = parent->GetSize().y; // already scaled
    int nextTab = 1;
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        GivenLayout& layout = GivenLayoutOf(child, scale);
        wxRect given = Scaled(layout.rect, scale);
        if (dynamic_cast<wxPanel*>(child) != nullptr)
        {
            child->SetSize(given);
            Collect(child, nextTab++, origin + given.GetPosition(), scale, placed);
            continue;
        }
        if (!layout.measured)
        {
            layout.best = NaturalSize(child, given.width);
            // A list shows every row when its panel has room below it; a long one scrolls.
            if (dynamic_cast<wxListBox*>(child) != nullptr)
                layout.best.y =
                    std::max(layout.best.y, std::min(ScrolledContentHeight(child), parentHeight - given.y));
            layout.measured = true;
        }
        const wxSize best = layout.best;
        // Where the toolkit sized the control at the layout's scale already, its size is its best.
        if (DefaultSizeAtLayoutScale())
        {
            if (layout.defaultWidth)
                given.width = best.x;
            if (layout.defaultHeight)
                given.height = best.y;
        }
        wxRect grown(given.GetPosition(),
                     wxSize(std::max(given.width, best.x), std::max(given.height, best.y)));
        // A link is as wide as its text: made at its best size under the desktop font, its width
        // scaled again would centre the text in a wider button, each link by a different amount.
        if (dynamic_cast<wxHyperlinkCtrl*>(child) != nullptr)
            grown.width = best.x;
        if (CentredAtNaturalHeight(child) && given.height > best.y)
        {
            grown.y += (given.height - best.y) / 2;
            grown.height = best.y;
        }
        placed.push_back({child, tab, origin, Moved(given, origin), Moved(grown, origin), best});
    }
}
// Text fields given one above the other (the same left edge on one panel) keep one left edge when a
// label pushed one of them: all start where the furthest pushed starts, each keeping its right end,
// so moving only shrinks them and meets nothing new. One that would drop below its best width stays.
void LineUpFields(std::vector<Placed>& placed)
{
    const auto field = [](const Placed& p) { return dynamic_cast<wxTextCtrl*>(p.window) != nullptr; };
    for (const Placed& a : placed)
    {
        if (!field(a))
            continue;
        int left = a.rect.x;
        for (const Placed& b : placed)
            if (field(b) && b.tab == a.tab && b.given.x == a.given.x)
                left = std::max(left, b.rect.x);
        for (Placed& b : placed)
            if (field(b) && b.tab == a.tab && b.given.x == a.given.x && b.rect.x < left &&
                b.rect.GetRight() - left + 1 >= b.best.x)
            {
                b.rect.width = b.rect.GetRight() - left + 1;
                b.rect.x = left;
            }
    }
}

// A panel never cuts the controls it holds, nor those of its tab panels: it grows to their extent
// (never shrinks). Returns the extent in the panel's coordinates.
wxSize GrowToHold(wxWindow* panel)
{
    wxSize extent;
    for (wxWindow* child : panel->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        const wxRect rect = child->GetRect();
        if (dynamic_cast<wxPanel*>(child) != nullptr)
            extent.IncTo(GrowToHold(child) + wxSize(rect.x, rect.y));
        else
            extent.IncTo(wxSize(rect.GetRight() + 1, rect.GetBottom() + 1));
    }
    wxSize size = panel->GetSize();
    size.IncTo(extent);
    panel->SetSize(size);
    return extent;
}
} // namespace

void FitPageToFont(wxWindow* page, double scale)
{
    page->SetSize(Scaled(GivenLayoutOf(page, scale).rect, scale));
    std::vector<Placed> placed;
    Collect(page, 0, wxPoint(0, 0), scale, placed);

    // Each move can only push a control further right or down, so this ends; the bound is a guard.
    for (int pass = 0; pass < 100; ++pass)
    {
        bool moved = false;
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
            {
                Placed& a = placed[i];
                Placed& b = placed[j];
                if (!Meet(a, b) || !a.rect.Intersects(b.rect))
                    continue;
                if (First(a, b))
                    Separate(a, b);
                else
                    Separate(b, a);
                moved = true;
            }
        if (!moved)
            break;
    }
    LineUpFields(placed);
    for (const Placed& p : placed)
        p.window->SetSize(Moved(p.rect, -p.origin));
    GrowToHold(page);
}

bool LoadCheckMark(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        auto* check = dynamic_cast<wxCheckBox*>(child);
        if (check != nullptr && !check->Is3State() && check->GetValue())
        {
            // Measuring styles the box, checked; the size found is the one fitted already.
            check->InvalidateBestSize();
            check->GetBestSize();
            return true;
        }
        if (LoadCheckMark(child))
            return true;
    }
    return false;
}

void RefitPageToFont(wxWindow* page)
{
    if (const auto* layout = static_cast<const GivenLayout*>(page->GetClientObject()))
        FitPageToFont(page, layout->scale);
}

wxSize MadeSizeInLayoutPixels(wxWindow* control)
{
    const wxSize size = control->GetSize();
    const wxWindow* top = wxGetTopLevelParent(control);
    if (!DefaultSizeAtLayoutScale() || top == nullptr)
        return size;
    const double scale = LayoutScale(top);
    return wxSize(Scaled(size.x, 1.0 / scale), Scaled(size.y, 1.0 / scale));
}

wxRect FitFrameToFont(const wxRect& given, double scale, const wxRect& workArea)
{
    wxRect rect(given.GetPosition(), wxSize(Scaled(given.width, scale), Scaled(given.height, scale)));
    if (workArea.IsEmpty())
        return rect;
    rect.width = std::min(rect.width, workArea.width);
    rect.height = std::min(rect.height, workArea.height);
    rect.x = std::max(workArea.x, std::min(rect.x, workArea.GetRight() + 1 - rect.width));
    rect.y = std::max(workArea.y, std::min(rect.y, workArea.GetBottom() + 1 - rect.height));
    return rect;
}
