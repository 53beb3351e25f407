#include "targets/HtmlPage.h"

#include "common/Units.h"
#include "targets/HtmlSite.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstdio>

namespace veldar {

namespace {

// Lines of this kind are left out of the page, as they are left out of overlap resolution.
constexpr int32_t kHiddenLineKind = 1;
// Where a browser puts the baseline in a line box of "line-height: normal", from the box's
// top, as a share of the font size: 0.91-0.93 for the faces it shows PDF text in (Liberation
// and DejaVu, standing in for Times, Arial and unknown fonts).
constexpr double kBrowserBaselineEm = 0.92;
// What a family name that keeps no character becomes: the browser's own text face.
constexpr char kFallbackFamily[] = "serif";

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// CSS reads an unquoted family as identifiers; a word that starts with a digit (or a hyphen
// and a digit, or two hyphens) is not one, and the whole font declaration would be dropped.
bool needsQuotes(const QString& family)
{
    for (const QString& word : family.split(' ', Qt::SkipEmptyParts)) {
        const QChar first = word[0];
        const QChar second = word.size() > 1 ? word[1] : QChar();
        if (first.isDigit() ||
            (first == '-' && (second.isDigit() || second == '-' || second.isNull())))
            return true;
    }
    return false;
}

} // namespace

bool HtmlPage::publishableLink(std::string_view uri)
{
    for (std::string_view scheme : {"http:", "https:", "mailto:", "ftp:"})
        if (startsWithNoCase(uri, scheme)) return true;
    return false;
}

std::string HtmlPage::fontFamily(const std::string& fontName)
{
    // A name cut to the engine's 31 bytes may end inside a character: the partial one decodes
    // to a replacement character and goes with the other non-letters.
    const QString decoded = QString::fromUtf8(fontName.data(), static_cast<int>(fontName.size()));
    QString kept;
    for (char32_t c : decoded.toUcs4()) {
        const bool allowed =
            QChar::isLetter(c) || QChar::isDigit(c) || c == ' ' || c == '-' || c == '_';
        if (allowed) kept.append(QString::fromUcs4(&c, 1));
    }
    kept = kept.simplified();
    if (kept.isEmpty()) return kFallbackFamily;
    if (needsQuotes(kept)) return "'" + kept.toStdString() + "'";
    return kept.toStdString();
}

int HtmlPage::boxTop(const TextSpan& span, int fontPixels)
{
    // The glyph box's top comes from the PDF font's ascent; the browser's face has its own.
    // Placing the line box by the baseline keeps text of every font on its line.
    if (span.baseline <= span.rect.top) return span.rect.top; // no baseline known
    return span.baseline - static_cast<int>(kBrowserBaselineEm * fontPixels + 0.5);
}

std::string HtmlPage::styleText(const TextSpan& span, float dpi)
{
    const int pixels = units::roundPixel(span.size * dpi / units::kPointsPerInch);
    const int colour = span.red * 65536 + span.green * 256 + span.blue;
    char head[96];
    std::snprintf(head, sizeof head, "position:absolute; top:%dpx; left:%dpx; color:#%06X; font:",
                  boxTop(span, pixels), span.rect.left, colour);
    std::string style = head;
    if (span.italic) style += "italic ";
    if (span.bold) style += "bold ";
    style += std::to_string(pixels) + "px " + fontFamily(span.fontName);
    if (span.underline) style += "; text-decoration:underline";
    return style;
}

void HtmlPage::linkSpans(TextLine& line, const std::vector<PageLink>& links)
{
    for (TextSpan& span : line.spans) {
        span.hasLink = 0;
        span.linkTarget.clear();
        for (const PageLink& link : links) {
            if (!overlaps(span.rect, link.rect)) continue;
            span.hasLink = 1;
            span.linkTarget = link.uri;
            break;
        }
    }
}

std::optional<HtmlElement> HtmlPage::tree(std::vector<TextLine>& lines,
                                          const std::vector<PageLink>& links,
                                          const Settings& settings,
                                          const std::atomic<unsigned char>* cancel)
{
    HtmlElement html("html");
    HtmlSite::addHead(html);
    HtmlElement& body = html.child("body");
    if (settings.background)
        body.attribute("background", HtmlSite::backgroundFileName(settings.page).toStdString())
            .attribute("style", "background-repeat:no-repeat;");
    HtmlElement& div = body.child("div").attribute(
        "style", "width:" + std::to_string(settings.width) +
                     "px;height:" + std::to_string(settings.height) + "px;");
    for (TextLine& line : lines) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
        if (settings.links) linkSpans(line, links);
        if (line.kind == kHiddenLineKind) continue;
        for (const TextSpan& span : line.spans) {
            const bool link = span.hasLink && publishableLink(span.linkTarget);
            HtmlElement& element = div.child(link ? "a" : "span");
            if (link) element.attribute("href", span.linkTarget);
            std::string style = styleText(span, settings.dpi);
            // A browser underlines links; the page shows them as it sets their text.
            if (link && !span.underline) style += "; text-decoration:none";
            element.attribute("style", style)
                .text(QString::fromStdU16String(span.text).toStdString());
        }
    }
    return html;
}

} // namespace veldar
