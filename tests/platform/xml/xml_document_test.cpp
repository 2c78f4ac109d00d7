/*
 * Exercises reading, writing and error reporting of an XML document through strings, streams and
 * scratch files. Documents are built or parsed, then inspected through element handles reached
 * from the root. Written output is compared byte for byte, so indentation, escaping and the
 * byte-order mark are all fixed here. Loads and saves return a result that converts to success or
 * failure and carries the reason; for loads the tests also check whether the source was opened at
 * all.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/xml/xml_document.h"

namespace engine {
namespace {

// The process id keeps test runs going on at the same time from sharing a path. Nothing is created
// here, so a test that makes something at the path also removes it.
std::filesystem::path Scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("xml_test_") + std::to_string(::getpid()) + "_" + name);
}

// Binary mode keeps the byte-order mark and line ends as they are on disk. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(XmlDocument, WritesTheGamesLayout) {
    XmlDocument doc;
    doc.AppendDeclaration();
    XmlElement root = doc.AppendRoot("Input");
    root.SetAttribute("a", "1");
    root.SetAttribute("b", "x & \"y\"");
    root.SetAttribute("a", "2");  // replaced in place, not added twice
    XmlElement entry = root.AppendChild("Entry");
    entry.AppendChild("text").SetText("<sideways>");
    entry.AppendChild("empty").SetText("");
    XmlElement twice = entry.AppendChild("twice");
    twice.SetText("old");
    twice.SetText("new");

    // Attribute a keeps its first place although its value was set again after b. Empty text gives
    // a self-closing tag, and a second SetText replaces the first instead of adding to it.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
        "<Input a=\"2\" b=\"x &amp; &quot;y&quot;\">\n"
        "  <Entry>\n"
        "    <text>&lt;sideways&gt;</text>\n"
        "    <empty />\n"
        "    <twice>new</twice>\n"
        "  </Entry>\n"
        "</Input>\n";
    EXPECT_EQ(doc.ToText(), expected);

    std::ostringstream stream;
    ASSERT_TRUE(doc.SaveStream(stream));
    // The mark EF BB BF comes with streams and files but not with ToText, so the same expected
    // text serves all three.
    EXPECT_EQ(stream.str(), "\xEF\xBB\xBF" + expected);

    const auto path = Scratch("layout.xml");
    // The message is evaluated only on failure, and then saves a second time to get the reason.
    ASSERT_TRUE(doc.SaveFile(path)) << doc.SaveFile(path).error;
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF" + expected);

    XmlDocument again;
    ASSERT_TRUE(again.LoadFile(path));  // the byte-order mark is taken as an encoding hint
    EXPECT_EQ(again.root().Attribute("b"), "x & \"y\"");
    EXPECT_EQ(again.root().FirstChild("Entry").FirstChild("text").Text(), "<sideways>");
    std::filesystem::remove(path);
}

TEST(XmlDocument, ReadsWhatAHandEditedFileHolds) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.LoadText("<Input one=\"\"><p:Entry xmlns:p=\"urn:x\">a<![CDATA[<b>]]><i>c</i>d</p:Entry>"
                     "<Other/><Entry>e</Entry></Input>"));
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "Input");
    EXPECT_TRUE(root.HasAttribute("one"));
    EXPECT_FALSE(root.HasAttribute("two"));
    EXPECT_EQ(root.Attribute("two", "fallback"), "fallback");
    // An attribute that is present but empty beats the fallback, which is only for absent ones.
    EXPECT_EQ(root.Attribute("one", "fallback"), "");

    const auto all = root.Children();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name(), "p:Entry");
    EXPECT_EQ(all[0].localName(), "Entry");
    // Text joins the plain "a", the CDATA "<b>" taken literally, the "c" inside the nested element
    // and the trailing "d".
    EXPECT_EQ(all[0].Text(), "a<b>cd");
    const auto named = root.Children("Entry");  // the written name, prefix and all
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].Text(), "e");

    // A missing element is an empty handle that answers nothing and takes nothing.
    XmlElement missing = root.FirstChild("Nowhere");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Text(), "");
    EXPECT_EQ(missing.Attribute("x", "d"), "d");
    EXPECT_FALSE(missing.AppendChild("y"));
    missing.SetAttribute("x", "1");
    EXPECT_TRUE(missing.Children().empty());
}

TEST(XmlDocument, FailuresSayWhyAndLeaveTheDocumentEmpty) {
    XmlDocument doc;
    // A good load comes first, so the empty root checked below shows that a failed load also drops
    // the earlier content.
    ASSERT_TRUE(doc.LoadText("<Input/>"));
    const XmlResult broken = doc.LoadText("<Input><Open></Input>");
    EXPECT_FALSE(broken);
    // Text that was reached but is malformed still counts as opened; the missing file below does
    // not.
    EXPECT_TRUE(broken.opened);
    EXPECT_NE(broken.error.find(" at offset "), std::string::npos) << broken.error;
    EXPECT_FALSE(doc.root());

    const auto missing = Scratch("missing.xml");
    const XmlResult unopened = doc.LoadFile(missing);
    EXPECT_FALSE(unopened);
    EXPECT_FALSE(unopened.opened);
    EXPECT_EQ(unopened.error, "Cannot open '" + missing.string() + "': No such file or directory");

    // The parent folder does not exist, and saving is expected to fail rather than create it.
    const auto nowhere = Scratch("no_dir") / "out.xml";
    const XmlResult unwritten = doc.SaveFile(nowhere);
    EXPECT_FALSE(unwritten);
    EXPECT_EQ(unwritten.error, "Cannot open '" + nowhere.string() + "' for writing: No such file or directory");
}

// Nested(2) gives <a><a>x</a></a>. Building it with loops lets the depth reach 100000 without
// using up the stack.
std::string Nested(int depth, std::string_view inner = "x") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(XmlDocument, NestingDeeperThanTheLimitIsRefusedWithoutFollowingIt) {
    XmlDocument doc;
    // At the limit: the root plus nested elements reach exactly kMaxDepth.
    ASSERT_TRUE(doc.LoadText("<r>" + Nested(XmlDocument::kMaxDepth - 1) + "</r>"));
    EXPECT_EQ(doc.root().Text(), "x");
    // The two wrapping elements count as well, so the first case is three levels over the limit.
    // The second is deep enough that a parser recursing through it could run out of stack.
    for (int depth : {XmlDocument::kMaxDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        const XmlResult r = doc.LoadText("<Input><description>" + Nested(depth) + "</description></Input>");
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.opened);
        EXPECT_NE(r.error.find("nested deeper than 100 levels"), std::string::npos) << r.error;
        EXPECT_FALSE(doc.root());
    }
}

TEST(XmlDocument, TextOfSiblingsAndNestedElementsComesInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText("<r>a<b>b<c>c</c><d/>d</b><![CDATA[e]]><f>f</f>g</r>"));
    // The empty <d/> adds nothing, and the CDATA "e" counts like plain text. Text directly after a
    // child, such as "d" and "g", belongs to the parent and keeps its place.
    EXPECT_EQ(doc.root().Text(), "abcdefg");
    EXPECT_EQ(doc.root().FirstChild("b").Text(), "bcd");
}

TEST(XmlDocument, AFolderIsNotOpenedAsAFile) {
    const auto folder = Scratch("folder.xml");
    std::filesystem::create_directories(folder);
    XmlDocument doc;
    const XmlResult r = doc.LoadFile(folder);
    // Removed before the checks, so a failing one leaves no folder behind. The path value itself
    // stays usable for the message.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.error, "Cannot open '" + folder.string() + "': it is a folder, not a file");
}

}  // namespace
}  // namespace engine
