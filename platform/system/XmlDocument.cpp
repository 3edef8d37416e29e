/*
 * Parses XML with pugixml and copies the result into a tree of XmlNode that no longer depends on
 * the parser. Parse clears the old tree, loads the text, refuses nesting that is too deep and only
 * then builds the new tree, so root() is null after a failure. LoadFile reads a file of limited
 * size and hands its bytes to Parse. Line numbers come from a table of line starts, searched by
 * byte offset.
 */
#include "platform/system/XmlDocument.h"

#include "platform/core/Bounds.h"
#include "platform/system/File.h"

#include <pugixml.hpp>

#include <algorithm>

const std::string XmlNode::EMPTY;

// The result can be a reference to fallback itself, so when a temporary is passed there, copy the
// result before the statement ends. If a name occurs twice, the first one counts.
const std::string& XmlNode::attribute(std::string_view attr, const std::string& fallback) const
{
    for (const auto& [k, v] : attrs)
        if (k == attr) return v;
    return fallback;
}

bool XmlNode::hasAttribute(std::string_view attr) const
{
    return std::any_of(attrs.begin(), attrs.end(),
                       [&](const auto& kv) { return kv.first == attr; });
}

// Looks at direct children only. The pointer leads into childNodes and lasts no longer than this
// node.
const XmlNode* XmlNode::child(std::string_view childName) const
{
    for (const auto& c : childNodes)
        if (c.elementName == childName) return &c;
    return nullptr;
}

namespace {
// Offsets of line starts, for turning pugixml's byte offsets into line numbers.
std::vector<long> LineStarts(std::string_view text)
{
    std::vector<long> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(static_cast<long>(i + 1));
    return starts;
}

int LineOf(const std::vector<long>& starts, long offset)
{
    auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return static_cast<int>(it - starts.begin());
}

// This node or the first element after it among its siblings, or null.
pugi::xml_node ElementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

// The first element nested deeper than Bounds::MAX_XML_DEPTH, or null. Walks without recursion,
// so no depth of file can overflow the stack.
pugi::xml_node TooDeep(const pugi::xml_node& top)
{
    int depth = 1;
    pugi::xml_node at = top;
    for (;;) {
        if (depth > Bounds::MAX_XML_DEPTH) return at;
        if (pugi::xml_node down = ElementFrom(at.first_child())) {
            at = down;
            ++depth;
            continue;
        }
        for (;;) {
            // Tested before the sibling step, so the walk ends at top and doesn't leave its
            // subtree. Moving to a sibling keeps the depth; moving to the parent takes one off.
            if (at == top) return {};
            if (pugi::xml_node next = ElementFrom(at.next_sibling())) {
                at = next;
                break;
            }
            at = at.parent();
            --depth;
        }
    }
}
} // namespace

bool XmlDocument::Parse(std::string_view text, Error* error)
{
    rootNode.reset();
    pugi::xml_document doc;
    // A lone space inside an element is kept as its text, while the indentation between child
    // elements is dropped.
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    auto starts = LineStarts(text);
    if (!result) {
        if (error)
            *error = {result.description(), static_cast<long>(result.offset),
                      LineOf(starts, static_cast<long>(result.offset))};
        return false;
    }
    pugi::xml_node top = doc.document_element();
    if (!top) {
        if (error) *error = {"No document element", 0, 1};
        return false;
    }
    // Has to come before Build, which recurses once per level, as does destroying the finished
    // tree.
    if (pugi::xml_node deep = TooDeep(top)) {
        long offset = static_cast<long>(deep.offset_debug());
        if (error)
            *error = {"Elements nested deeper than " + std::to_string(Bounds::MAX_XML_DEPTH) +
                          " levels",
                      offset, LineOf(starts, offset)};
        return false;
    }
    struct Builder {
        const std::vector<long>& starts;
        void Build(const pugi::xml_node& from, XmlNode& to) const
        {
            to.elementName = from.name();
            to.lineNumber = LineOf(starts, static_cast<long>(from.offset_debug()));
            for (auto a : from.attributes())
                to.attrs.emplace_back(a.name(), a.value());
            for (auto c : from.children()) {
                if (c.type() == pugi::node_element) {
                    // The reference from back() holds during the recursion, because this
                    // childNodes grows again only after Build returns.
                    to.childNodes.emplace_back();
                    Build(c, to.childNodes.back());
                } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                    // Text on both sides of a child element is joined: "a", a child, then "c"
                    // gives "ac".
                    to.innerText += c.value();
                }
            }
        }
    };
    rootNode = std::make_unique<XmlNode>();
    Builder{starts}.Build(top, *rootNode);
    return true;
}

bool XmlDocument::LoadFile(const std::string& path, Error* error)
{
    std::string why;
    auto bytes = File::ReadAllBytes(path, &why, MAX_FILE_BYTES);
    if (!bytes) {
        rootNode.reset();
        if (error) *error = {"The file can't be read: " + why, 0, 0};
        return false;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 error);
}
