// A read-only XML document: elements, attributes and text, with the line of every element and a
// parser message with offset and line for a document that does not parse.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlNode {
  public:
    const std::string& name() const { return elementName; }
    // The attribute's value, or fallback when it is absent.
    const std::string& attribute(std::string_view attr, const std::string& fallback = EMPTY) const;
    bool hasAttribute(std::string_view attr) const;
    const std::vector<std::pair<std::string, std::string>>& attributes() const { return attrs; }
    // The text directly inside the element (CDATA included), as written.
    const std::string& text() const { return innerText; }
    const std::vector<XmlNode>& children() const { return childNodes; }
    // First child element with that name, or null.
    const XmlNode* child(std::string_view childName) const;
    // Line of the element's start tag, from 1.
    int line() const { return lineNumber; }

  private:
    friend class XmlDocument;
    static const std::string EMPTY;
    std::string elementName;
    std::vector<std::pair<std::string, std::string>> attrs;
    std::string innerText;
    std::vector<XmlNode> childNodes;
    int lineNumber = 0;
};

class XmlDocument {
  public:
    struct Error {
        std::string message; // the parser's own description
        long offset = 0;     // bytes from the start of the document
        int line = 0;        // from 1
    };

    // Larger files are not ours: the dictionary and boards are a few kilobytes.
    static constexpr size_t MAX_FILE_BYTES = size_t{4} << 20;

    // False with error filled in when the text does not parse, nests elements deeper than
    // Bounds::MAX_XML_DEPTH (or the file can't be read).
    bool Parse(std::string_view text, Error* error = nullptr);
    bool LoadFile(const std::string& path, Error* error = nullptr);

    // The document element; null before a successful parse.
    const XmlNode* root() const { return rootNode ? rootNode.get() : nullptr; }

  private:
    std::unique_ptr<XmlNode> rootNode;
};
