/*
 * Implements a handle that holds just a raw pugixml node pointer, wrapped again for each
 * operation. Changes go straight into the document's tree, so other handles to the same element
 * see them. Each method tests for the empty handle itself or builds on one that does, so lookups
 * can be chained without checks in between. Names and values are copied into std::string before
 * they reach pugixml, because a string_view need not end in a null character.
 */
#include "platform/xml/xml_element.h"

#include <pugixml.hpp>

namespace engine {

namespace {

pugi::xml_node Node(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

// Comments, text and other non-element nodes do not match, even when the name is empty and so
// accepts any element.
bool Named(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

// Document order without recursion, so the depth of the text never reaches the stack.
void AppendText(pugi::xml_node top, std::string& out) {
    // Goes down to the first child where there is one, otherwise climbs until a sibling follows.
    // Reaching top again ends the walk before its own siblings are touched. For
    // <a>one<b>two</b>three</a> the result is "onetwothree".
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        if (node == top) return;
        node = node.next_sibling();
    }
}

}  // namespace

std::string_view XmlElement::name() const { return node_ ? Node(node_).name() : ""; }

std::string_view XmlElement::localName() const {
    const std::string_view n = name();
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && Node(node_).attribute(std::string(name).c_str());
}

// An attribute that is present but empty gives empty text, not the fallback. The view returned
// points into the document, or at the caller's own fallback.
std::string_view XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    if (!node_) return fallback;
    const pugi::xml_attribute a = Node(node_).attribute(std::string(name).c_str());
    return a ? std::string_view(a.value()) : fallback;
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    if (!node_) return;
    const std::string key(name);
    pugi::xml_node node = Node(node_);
    pugi::xml_attribute a = node.attribute(key.c_str());
    if (!a) a = node.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

std::string XmlElement::Text() const {
    std::string out;
    if (node_) AppendText(Node(node_), out);
    return out;
}

void XmlElement::SetText(std::string_view text) {
    if (!node_) return;
    pugi::xml_node node = Node(node_);
    for (pugi::xml_node child = node.first_child(); child;) {
        // The next sibling is fetched first, because remove_child destroys the node it would be
        // read from.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) node.remove_child(child);
        child = next;
    }
    // Child elements were kept, and the new text goes after them: setting "y" on <a>x<b/></a>
    // gives <a><b/>y</a>.
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

XmlElement XmlElement::AppendChild(std::string_view name) {
    if (!node_) return {};
    return XmlElement(Node(node_).append_child(std::string(name).c_str()).internal_object());
}

XmlElement XmlElement::FirstChild(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node child : Node(node_).children())
        if (Named(child, name)) return XmlElement(child.internal_object());
    return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    // Looks at direct children only; an element of the same name deeper down is not collected.
    for (pugi::xml_node child : Node(node_).children())
        if (Named(child, name)) out.push_back(XmlElement(child.internal_object()));
    return out;
}

}  // namespace engine
