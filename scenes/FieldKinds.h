// Every kind of field a board can hold, one entry each: its name in board files, the attributes
// and rules it has there, the component it becomes and its look on the table. A new kind is a
// FieldKind value, its component, an entry here (with the reading and rules of its own
// attributes) and its line in docs/boards.md.
#pragma once

#include "match/FieldKind.h"
#include "platform/core/Color.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class BoardFile;
class Field;
class GameObject;
class Sprite;
class XmlNode;
struct BoardField;

struct FieldKindEntry {
    // What the tile's label shows: the number large, the start's label, or a card with a mark
    // on top and the short title below.
    enum class Face { Number, Start, Card };

    FieldKind kind = FieldKind::Number;
    const char* name = ""; // kind="..." in a board file; "" for the start, which is <start>
    std::set<std::string> attributes; // those it may carry beyond its place
    bool takesText = false;           // may show a key or its own <task> texts
    bool needsText = false;           // must show one
    bool mayEnd = false;              // may be the last field, which ends the race
    bool sendsOn = false; // sends the token to a field the file names (no field sends to another)
    Face face = Face::Number;
    bool framed = false; // a frame in the board's palette colour round the card
    // The field's component, set up from the file's field.
    Field* (*create)(GameObject& object, const BoardField& field) = nullptr;
    // The tile's colour; null: the board's palette colour for the field's number.
    Color (*tile)(const BoardFile& board, const BoardField& field) = nullptr;
    // A card's mark: a badge's text when badge is set, else the icon.
    std::string (*badge)(const BoardFile& board, const BoardField& field) = nullptr;
    std::shared_ptr<Sprite> (*icon)(const BoardField& field) = nullptr;
    // Reads the kind's own attributes of the file's element into the field; returns the rules
    // they break.
    std::vector<std::string> (*readOwn)(const XmlNode& node, BoardField& field) = nullptr;
    // Of a kind that sends on: the rule its target breaks on this track ("" for none), and the
    // field it sends the token to (on the track once trackProblem has nothing to say).
    std::string (*trackProblem)(const BoardFile& board, const BoardField& field) = nullptr;
    int (*destination)(const BoardFile& board, const BoardField& field) = nullptr;
};

class FieldKinds {
  public:
    static const std::vector<FieldKindEntry>& All();
    static const FieldKindEntry& Of(FieldKind kind);
    // The kind a board file names, or null.
    static const FieldKindEntry* Named(std::string_view name);
    // "number, task, moveTo, ..." of the kinds a file may name (mayEnd: only those that may
    // end the race).
    static std::string Names(bool onlyThoseThatMayEnd = false);
};
