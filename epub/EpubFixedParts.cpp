#include "epub/EpubFixedParts.h"

namespace veldar {

std::string_view epubContainerXml()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
           "version=\"1.0\">\n"
           "\t<rootfiles>\n"
           "\t\t<rootfile full-path=\"OPS/fb.opf\" "
           "media-type=\"application/oebps-package+xml\"/>\n"
           "\t</rootfiles>\n"
           "</container>";
}

std::string_view epubStyleSheet()
{
    // No @font-face rules: the book carries no font file, and validators reject a rule that
    // names a file outside the package (an embedded font that is not there, or one resident
    // on a particular reader). The families stay named; readers without them use their own.
    return "body {\n"
           "font-family:\"cnepub\", serif;\n"
           "font-family: \"msyh\";\n"
           "margin: 0px;\n"
           "}\n"
           "p {\n"
           "padding: 0em;\n"
           "margin: 0px;\n"
           "-webkit-margin-before: 0em;\n"
           "-webkit-margin-after: 0em;\n"
           "}\n"
           "div p span {\n"
           "vertical-align: top;\n"
           "}\n"
           "table {\n"
           "border-collapse: collapse;\n"
           "table-layout: fixed;\n"
           "}\n"
           "td {\n"
           "padding: 0px;\n"
           "}";
}

} // namespace veldar
