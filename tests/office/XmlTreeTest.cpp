/*
 * Tests the XML tree writer: each test builds elements on a CBrXmlDocument over an in-memory
 * buffer through written() and compares the exact bytes. The tests pin down how leaves, empty
 * elements, numbers, colours, compound attributes and escaped text are spelled. They also check
 * that flushing a subtree part-way and then finishing gives the same bytes as writing the whole
 * tree at the end.
 */
#include "office/xml/CBrXmlDocument.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>

namespace veldar {
namespace {

// Every part starts with this declaration and CRLF, and the root element follows with no
// whitespace in between.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Builds a tree with `build` and returns the part's bytes.
template <class Build> std::string written(Build&& build)
{
    // The buffer must be open for writing before the document takes it, and the bytes are read
    // only after finish() has succeeded.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBrXmlDocument doc(&buffer);
    build(doc);
    EXPECT_TRUE(doc.finish());
    return buffer.data().toStdString();
}

TEST(XmlTree, SerialisesWithoutWhitespaceAfterTheDeclaration)
{
    const std::string xml = written([](CBrXmlDocument& doc) {
        // AddNamespace is given only the attribute name; the expected output shows the writer
        // supplying the namespace URI for the w prefix itself.
        CBrXmlElement* root = doc.CreateRoot("w:document")->AddNamespace("xmlns:w");
        // AddLeaf gives a self-closing tag with a space before "/>", while a childless AddChild
        // such as w:u still gets an open and close pair.
        root->AddChild("w:body")->AddLeaf("w:p")->Att("w:val", 24);
        root->AddChild("w:t")->SetText("text");
        root->AddChild("w:u");
    });
    EXPECT_EQ(xml, kDeclaration +
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                       "wordprocessingml/2006/main\"><w:body><w:p w:val=\"24\" /></w:body>"
                       "<w:t>text</w:t><w:u></w:u></w:document>");
}

TEST(XmlTree, EmptyFlagWinsOverChildrenAndText)
{
    const std::string xml = written([](CBrXmlDocument& doc) {
        // The true argument marks the element empty, so the child and text added later are dropped
        // and only its attributes are written.
        CBrXmlElement* leaf = doc.CreateRoot("r")->AddChild("a", true)->Att("x", 1);
        leaf->AddChild("b");
        leaf->SetText("lost");
    });
    EXPECT_EQ(xml, kDeclaration + "<r><a x=\"1\" /></r>");
}

TEST(XmlTree, NumbersAndColours)
{
    const std::string xml = written([](CBrXmlDocument& doc) {
        // AttColor writes six upper-case hex digits with leading zeros, so 0xFF becomes 0000FF.
        // Att writes negative and 64-bit integers in plain decimal.
        doc.CreateRoot("r", true)
            ->AttColor("c1", 0xFF)
            ->AttColor("c2", 0xFF00)
            ->AttColor("c3", 0xABCDEF)
            ->Att("n", -42)
            ->Att("big", 12345678901LL);
    });
    EXPECT_EQ(xml,
              kDeclaration +
                  "<r c1=\"0000FF\" c2=\"00FF00\" c3=\"ABCDEF\" n=\"-42\" big=\"12345678901\" />");
}

struct EscapeCase
{
    const char* name;
    std::u16string input;
    std::string output;
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlEscaping : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(XmlEscaping, AttributeValuesAndTextAgree)
{
    const EscapeCase& c = GetParam();
    // The view gets an explicit length so that an embedded NUL reaches the writer instead of
    // ending the string early.
    const QStringView input(c.input.data(), static_cast<qsizetype>(c.input.size()));
    const std::string xml =
        written([&](CBrXmlDocument& doc) { doc.CreateRoot("r")->Att("v", input)->SetText(input); });
    // Att and SetText receive the same input, and both must come out as c.output.
    EXPECT_EQ(xml, kDeclaration + "<r v=\"" + c.output + "\">" + c.output + "</r>");
}

// Quote, < and & are escaped, > is escaped but the apostrophe is kept, and NUL ends the value.
// Controls other than tab, LF and CR are dropped, as are the two noncharacters and unpaired
// surrogates. A surrogate pair becomes one four-byte UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEscaping,
    testing::Values(EscapeCase{"entities", u"\"a<b & c\"", "&quot;a&lt;b &amp; c&quot;"},
                    EscapeCase{"greater", u"x>y'z", "x&gt;y'z"},
                    EscapeCase{"nul_ends", std::u16string(u"ab\0cd", 5), "ab"},
                    EscapeCase{"controls_dropped",
                               u"a\x01\x0B\x1F"
                               u"b",
                               "ab"},
                    EscapeCase{"tab_lf_cr_kept", u"\t\n\r", "\t\n\r"},
                    EscapeCase{"noncharacters_dropped",
                               u"a\xFFFE\xFFFF"
                               u"b",
                               "ab"},
                    EscapeCase{"lone_surrogates_dropped",
                               u"a\xD800"
                               u"b\xDC00",
                               "ab"},
                    EscapeCase{"pair_is_one_character", u"\xD835\xDC00", "\xF0\x9D\x90\x80"},
                    EscapeCase{"bmp", u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD"}));

TEST(XmlTree, StreamingWritesTheSameBytesAndFreesWrittenChildren)
{
    // Each page adds three paragraphs whose text is n*10+i, so page 1 gives 10, 11 and 12.
    auto addPage = [](CBrXmlElement* body, int n) {
        for (int i = 0; i < 3; ++i)
            body->AddChild("w:p")->AddChild("w:t")->SetText(static_cast<long long>(n * 10 + i));
    };
    auto wholeTree = [&](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("w:document");
        root->AddLeaf("w:before");
        CBrXmlElement* body = root->AddChild("w:body");
        addPage(body, 1);
        addPage(body, 2);
        body->AddLeaf("w:sectPr");
        return body;
    };
    const std::string whole = written(wholeTree);
    const std::string streamed = written([&](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("w:document");
        root->AddLeaf("w:before");
        CBrXmlElement* body = root->AddChild("w:body");
        addPage(body, 1);
        // flush writes what is ready and frees body's written children. The w:before sibling
        // written ahead of body is freed too, which leaves root with body alone.
        ASSERT_TRUE(doc.flush(body));
        EXPECT_TRUE(body->children().empty());
        EXPECT_EQ(root->children().size(), 1u); // the written sibling before the body is gone
        addPage(body, 2);
        ASSERT_TRUE(doc.flush(body));
        EXPECT_TRUE(body->children().empty());
        body->AddLeaf("w:sectPr");
    });
    EXPECT_EQ(streamed, whole);

    // flush with true also closes body once it is written; the rest is left to finish(), and the
    // bytes must still match the whole tree.
    const std::string closed =
        written([&](CBrXmlDocument& doc) { ASSERT_TRUE(doc.flush(wholeTree(doc), true)); });
    EXPECT_EQ(closed, whole);
}

TEST(XmlTree, CompoundAttributeValues)
{
    const std::string xml = written([](CBrXmlDocument& doc) {
        // AddAttribute returns a node whose appended pieces are joined with nothing in between, so
        // text, a separator and a number give position:absolute;width:12pt. An attribute with
        // nothing appended is written as empty="".
        CBrXmlAttNode& style = doc.CreateRoot("v:shape", true)->AddAttribute("style");
        style.AppendText("position:absolute");
        style.AppendSeparator(';');
        style.AppendText("width:");
        style.AppendNumber(12);
        style.AppendText("pt");
        doc.root()->AddAttribute("empty");
    });
    EXPECT_EQ(xml, kDeclaration + "<v:shape style=\"position:absolute;width:12pt\" empty=\"\" />");
}

} // namespace
} // namespace veldar
