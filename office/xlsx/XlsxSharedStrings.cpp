/*
 * Builds the shared-strings part: one si item per string, and inside it one r run per piece, with
 * an rPr of the piece's font and a t holding its text. The fallback font name is taken once from
 * the font table before building starts. Cancellation is checked before each string; when it
 * fires, the builder returns early and the function reports false.
 */
#include "office/xlsx/XlsxSharedStrings.h"

#include "layoutmodel/CCellStyleTables.h"
#include "office/package/XmlPart.h"
#include "office/xlsx/XlsxFontElements.h"
#include "office/xml/XmlNamespaces.h"

namespace veldar {

namespace {

// Readers drop leading and trailing spaces of a text unless told to keep them.
bool needsPreserve(const std::u16string& text)
{
    // Empty text counts too: " a" and "a " get xml:space="preserve", while "a b" does not.
    return text.empty() || text.front() == u' ' || text.back() == u' ';
}

void addItem(CBrXmlElement* sst, const CSharedString& string, const QString& fallbackName)
{
    CBrXmlElement* item = sst->AddChild("si");
    // Runs and texts pair by index; entries beyond the shorter list are dropped.
    for (size_t i = 0; i < string.runs.size() && i < string.texts.size(); ++i) {
        CBrXmlElement* run = item->AddChild("r");
        addFontElements(run->AddChild("rPr"), string.runs[i], FontElements::Run, fallbackName);
        const std::u16string& text = string.texts[i];
        CBrXmlElement* t = run->AddChild("t");
        if (needsPreserve(text)) t->Att("xml:space", "preserve");
        t->SetText(QStringView(text));
    }
}

} // namespace

bool writeXlsxSharedStrings(COOXPackage& package, const std::vector<CSharedString>& strings,
                            const std::vector<CTextAttrInfo>& fonts,
                            const std::function<bool()>& cancelled)
{
    const QString fallbackName = firstFontName(fonts);
    // Set inside the builder, which can only return, so that cancellation reaches the result.
    bool stopped = false;
    const bool written = writeXmlPart(package, "xl/sharedStrings.xml", [&](CBrXmlDocument& doc) {
        const auto count = static_cast<long long>(strings.size());
        CBrXmlElement* sst = doc.CreateRoot("sst")
                                 ->AddNamespace("xmlns", NsSpreadsheetMain)
                                 ->Att("count", count)
                                 ->Att("uniqueCount", count);
        for (const CSharedString& string : strings) {
            if (cancelled()) {
                stopped = true;
                return;
            }
            addItem(sst, string, fallbackName);
        }
    });
    return written && !stopped;
}

} // namespace veldar
