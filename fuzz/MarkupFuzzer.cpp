// The escaping and the trees of the markup writers: the XML parts of the Office and EPUB
// packages and the HTML pages. Pieces of the input (split at 0xFE) become attribute values and
// texts; the written markup must parse, and the HTML must give back exactly what went in.
#include "fuzz/FuzzScratch.h"
#include "office/xml/CBrXmlDocument.h"
#include "office/xml/CBrXmlElement.h"
#include "targets/HtmlElement.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

using namespace veldar;

namespace {

QList<QByteArray> pieces(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\xfe');
}

// Odd pieces are read as UTF-16 so that lone surrogates reach the writers too.
QString pieceText(const QByteArray& piece, int index)
{
    if (index % 2 == 0) return QString::fromUtf8(piece);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(piece.constData()),
                              piece.size() / 2);
}

// The characters an HTML page carries through from a PDF (the page writer drops the rest).
QString xmlCharacters(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF ||
            c.isSurrogate())
            continue;
        kept += c;
    }
    return kept;
}

// What an XML reader gives back for a text (`attribute`: an attribute's value).
QString asRead(QString text, bool attribute)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (attribute) text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

void checkXmlPart(const QList<QByteArray>& input)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBrXmlDocument document(&buffer);
    CBrXmlElement* root = document.CreateRoot("r");
    for (int i = 0; i < input.size(); ++i) {
        const QString text = pieceText(input[i], i);
        root->AddChild("p")->Att("v", QStringView(text))->SetText(QStringView(text));
    }
    if (!document.finish()) std::abort();
    QXmlStreamReader reader(buffer.data());
    int elements = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement) ++elements;
    if (reader.hasError() || elements != input.size() + 1) std::abort();
}

void checkHtmlPage(const QList<QByteArray>& input)
{
    HtmlElement html("html");
    HtmlElement& body = html.child("body");
    QStringList texts;
    for (int i = 0; i < input.size(); ++i) {
        texts << xmlCharacters(pieceText(input[i], i));
        const std::string utf8 = texts.last().toStdString();
        body.child("span").attribute("title", utf8).text(utf8);
    }
    QXmlStreamReader reader(html.serialise());
    int span = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("span"))
            continue;
        const QString title = reader.attributes().value(QLatin1String("title")).toString();
        const QString text = reader.readElementText();
        // The writer puts each text on a line of its own, indented.
        if (span >= texts.size() || title != asRead(texts[span], true) ||
            text.trimmed() != asRead(texts[span], false).trimmed())
            std::abort();
        ++span;
    }
    if (reader.hasError() || span != texts.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    const QList<QByteArray> input = pieces(data, size);
    checkXmlPart(input);
    checkHtmlPage(input);
    return 0;
}
