// The links block: the intro text and the four links to the project's web site.
#include "pages/links.h"

#include "platform/compact_style.h"
#include "platform/accessibility.h"

#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/stattext.h>

std::string SiteLink(const char* path)
{
    return std::string(OSTREL_SITE_URL) + path;
}

void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition)
{
    auto* intro = new PlainText(
        parent, wxID_ANY, _("For more information and to download the latest version\nuse the links below."),
        introPosition, wxSize(500, 32), 0);
    struct Link
    {
        const char* label;
        const char* path;
    };
    const Link links[] = {{wxTRANSLATE("Ostrel Engine Website"), "/"},
                          {wxTRANSLATE("Download the latest version"), "/?page_id=50"},
                          {wxTRANSLATE("Visit the Ostrel Engine forums"), "/forums/"},
                          {wxTRANSLATE("Visit the Ostrel Engine blog"), "/?page_id=24"}};
    int y = introPosition.y + 30;
    for (const Link& link : links)
    {
        // Deliberate: the native link button, not the generic hyperlink; the generic one reads
        // differently to a screen reader, ignores Return, looks otherwise, and is no cheaper.
        auto* button =
            new wxHyperlinkCtrl(parent, wxID_ANY, wxGetTranslation(link.label), SiteLink(link.path),
                                wxPoint(10, y), wxDefaultSize, wxHL_DEFAULT_STYLE);
        UseCompactLink(button);
        // The intro is read with the first link, once, rather than with each panel the focus enters.
        if (&link == links)
            SetDescribedBy(button, intro);
        y += 20;
    }
}
