/*
 * Loads, builds and saves an XML tree held by pugixml. The loaders share one path: parse, then
 * turn a parser error into a failed result or pass the tree on to a depth check; a failure on that
 * path leaves the document empty. Saving writes the tree as UTF-8, and file and stream errors come
 * back in the same result type.
 */
#include "platform/xml/xml_document.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/files/regular_file.h"

namespace engine {

namespace {

// pugixml's defaults drop the XML declaration; keeping it as a node lets a save write back what
// was loaded.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration;
constexpr const char* kIndent = "  ";

XmlResult Failure(std::string error, bool opened = true) { return {false, opened, std::move(error)}; }

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlResult XmlDocument::Parsed(bool ok, std::string_view description, std::ptrdiff_t offset) {
    if (ok) return CheckedDepth();
    doc_->reset();
    return Failure(std::string(description) + " at offset " + std::to_string(offset));
}

XmlResult XmlDocument::CheckedDepth() {
    // Walks the tree without recursion: down to the first child, else to the next
    // sibling, else up until an ancestor has one.
    int depth = 0;
    pugi::xml_node node = doc_->first_child();
    while (node) {
        if (node.first_child()) {
            node = node.first_child();
            // Top-level nodes are at depth 0 and text counts as a level: with text inside b inside
            // a, the text is at depth 2. A node at exactly kMaxDepth still passes.
            if (++depth > kMaxDepth) {
                // Read before the reset, which destroys the node.
                const std::ptrdiff_t offset = node.offset_debug();
                doc_->reset();
                return Failure("elements nested deeper than " + std::to_string(kMaxDepth) + " levels at offset " +
                               std::to_string(offset));
            }
            continue;
        }
        // Each step up from a last sibling lowers depth by one; arriving at the document means the
        // whole tree was visited.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == *doc_) return {};
        }
        if (node) node = node.next_sibling();
    }
    return {};
}

XmlResult XmlDocument::LoadFile(const std::filesystem::path& path) {
    std::string text, reason;
    if (!ReadRegularFile(path, kMaxDataFileBytes, text, reason)) {
        doc_->reset();
        return Failure("Cannot open '" + path.string() + "': " + reason, false);
    }
    const pugi::xml_parse_result r = doc_->load_buffer(text.data(), text.size(), kParse, pugi::encoding_auto);
    return Parsed(static_cast<bool>(r), r.description(), r.offset);
}

XmlResult XmlDocument::LoadStream(std::istream& in) {
    const pugi::xml_parse_result r = doc_->load(in, kParse, pugi::encoding_auto);
    return Parsed(static_cast<bool>(r), r.description(), r.offset);
}

XmlResult XmlDocument::LoadText(std::string_view text) {
    // Takes the text as UTF-8, while the file and stream loaders let pugixml detect the encoding.
    const pugi::xml_parse_result r = doc_->load_buffer(text.data(), text.size(), kParse, pugi::encoding_utf8);
    return Parsed(static_cast<bool>(r), r.description(), r.offset);
}

// Call this before AppendRoot: both append at the end, and XML wants the declaration first.
void XmlDocument::AppendDeclaration() {
    pugi::xml_node decl = doc_->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    decl.append_attribute("standalone") = "yes";
}

XmlElement XmlDocument::AppendRoot(std::string_view name) {
    return XmlElement(doc_->append_child(std::string(name).c_str()).internal_object());
}

// With no element in the document, the wrapper gets a null handle.
XmlElement XmlDocument::root() const { return XmlElement(doc_->document_element().internal_object()); }

XmlResult XmlDocument::SaveFile(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Failure("Cannot open '" + path.string() + "' for writing: " + std::strerror(errno), false);
    doc_->save(file, kIndent, pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    // Pushes buffered bytes out now, so a full disk shows in the check below and not unnoticed at
    // close.
    file.flush();
    if (!file) return Failure("Cannot write '" + path.string() + "': " + std::strerror(errno));
    return {};
}

XmlResult XmlDocument::SaveStream(std::ostream& out) const {
    doc_->save(out, kIndent, pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    if (!out) return Failure("Cannot write the stream");
    return {};
}

std::string XmlDocument::ToText() const {
    std::ostringstream text;
    // Leaves out the byte order mark that the file and stream forms write.
    doc_->save(text, kIndent, pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

}  // namespace engine
