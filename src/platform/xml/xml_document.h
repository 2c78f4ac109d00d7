#pragma once
// The game's XML documents (the player's bindings file): parse with the reason for a
// failure, build, and write in the one layout the game uses: UTF-8 with a byte-order
// mark for files and streams, the declaration first, two spaces per indentation level.
// The XML library itself stays behind this face.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/xml_element.h"

namespace pugi {
class xml_document;
}

namespace engine {

// What came of parsing or writing: on failure, the reason in words. `opened` tells a
// source that could not be opened at all from one that was opened but not well formed.
struct XmlResult {
    bool ok = true;
    bool opened = true;
    std::string error;

    explicit operator bool() const { return ok; }
};

class XmlDocument {
public:
    // Deeper nesting than this is refused at load, so nothing that walks a document
    // (text, writing, the readers above) follows a hostile file's depth.
    static constexpr int kMaxDepth = 100;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // --- reading: each replaces the whole document; on failure it is left empty ---------
    // A file that cannot be opened fails with "Cannot open '<path>': <system reason>"
    // (a folder: "it is a folder"); one that is not well formed with "<parser reason>
    // at offset <n>"; one nested deeper than kMaxDepth with "elements nested deeper
    // than 100 levels at offset <n>".
    XmlResult LoadFile(const std::filesystem::path& path);
    XmlResult LoadStream(std::istream& in);
    XmlResult LoadText(std::string_view text);

    // --- building ------------------------------------------------------------------------
    // Appends <?xml version="1.0" encoding="utf-8" standalone="yes"?>.
    void AppendDeclaration();
    // Appends the document element.
    XmlElement AppendRoot(std::string_view name);
    // The document element; empty when there is none.
    XmlElement root() const;

    // --- writing --------------------------------------------------------------------------
    // Creates or overwrites the file. Fails with "Cannot open '<path>' for writing: ..."
    // or "Cannot write '<path>': ...".
    XmlResult SaveFile(const std::filesystem::path& path) const;
    // The bytes, byte-order mark first. Fails when the stream does.
    XmlResult SaveStream(std::ostream& out) const;
    // The text without a byte-order mark: that belongs to bytes, not to text.
    std::string ToText() const;

private:
    XmlResult Parsed(bool ok, std::string_view description, std::ptrdiff_t offset);
    XmlResult CheckedDepth();

    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace engine
