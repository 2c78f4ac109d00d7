#pragma once
// One element of an XmlDocument, as a light handle: copying it copies the handle, not
// the element. A handle that names nothing (a missing child) is empty: it reads as
// false, answers empty text, and appending to it or setting on it does nothing.
// Handles and the views they return live as long as their document.

#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return node_ != nullptr; }

    // The name as written ("p:sensitivity"), and without its namespace prefix.
    std::string_view name() const;
    std::string_view localName() const;

    // --- attributes ---------------------------------------------------------------------
    bool HasAttribute(std::string_view name) const;
    // The attribute's value; `fallback` when it is absent.
    std::string_view Attribute(std::string_view name, std::string_view fallback = {}) const;
    // Sets the attribute, adding it after the others when it is new.
    void SetAttribute(std::string_view name, std::string_view value);

    // --- text ------------------------------------------------------------------------------
    // All character data below the element (text and CDATA, nested elements included)
    // in document order, as a reader of a hand-edited file would expect.
    std::string Text() const;
    // Replaces the element's own text. Empty text leaves no text at all, so the element
    // is written as an empty tag.
    void SetText(std::string_view text);

    // --- children ---------------------------------------------------------------------------
    // A new last child element.
    XmlElement AppendChild(std::string_view name);
    // The first child element with this name (any element when empty); empty if none.
    XmlElement FirstChild(std::string_view name = {}) const;
    // Child elements in order, only those with this name when one is given.
    std::vector<XmlElement> Children(std::string_view name = {}) const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}

    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace engine
