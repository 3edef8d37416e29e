// A board file (assets/boards/*.xml): the start field and fields 1...N in track order, each
// with its place on the table and its kind (FieldKinds has every kind's rules). Parsed and checked
// against the board rules; a file that breaks one is reported with the file, the line and the rule,
// and is not offered.
//
//   <board name="Standard">
//     <start x="-105" y="42" key="StartLabel"/>
//     <field number="1" x="-84" y="42" kind="number"/>
//     <field number="2" x="-63" y="42" kind="task" key="TaskSing"/>
//     <field number="3" x="-42" y="42" kind="moveTo" moveTo="1" key="TaskBackToOne"/>
//     <field number="4" x="-21" y="42" kind="moving" fieldsToMove="2" forward="false" key="..."/>
//     <field number="5" x="0" y="42" kind="swap" key="..."/>
//     <field number="6" x="21" y="42" kind="rest" key="..."/>
//     ...
//   </board>
//
// px and py on every field give the track a second, portrait arrangement (on a table taller
// than wide) for windows taller than wide.
//
// A field may carry its own texts instead of a dictionary key, one per language
// (<task lang="en">Sing!</task>, "en", "pl" or "ru"), so a board of one's own needs no change to
// the dictionary; each may give its tile a short title (<task lang="en" title="Song">); a task
// field may give the players a clock (seconds="30"). The board element may give the board its
// look: table="#RRGGBB", room="#RRGGBB" and tiles="#RRGGBB #RRGGBB ...".
#pragma once

#include "match/FieldKind.h"
#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct BoardField {
    using Kind = FieldKind;

    int number = 0;   // 0 for the start field
    Vector2 position; // world units on the table, the board centred on the origin
    // The place in the board's portrait arrangement (px, py), for windows taller than wide.
    std::optional<Vector2> portrait;
    Kind kind = Kind::Number;
    std::string key; // dictionary key of the label; empty for number fields
    int moveTo = 0;  // MoveTo: the field the token is sent to
    int fieldsToMove = 0;
    bool forward = true;
    // The field's own texts by language code ("en", "pl", "ru"); when there are
    // any they take the place of the key.
    std::map<std::string, std::string> texts;
    // Short titles of the own texts for the tile, by language (<task lang="en" title="...">);
    // a language without one shows the start of its text.
    std::map<std::string, std::string> titles;
    int seconds = 0; // a task's clock; 0: the task takes as long as it takes
    int line = 0;    // in the board file

    // Sends a token on to a field the file names when it lands here.
    bool sendsOn() const;
};

// How a board looks beyond its track; whatever is not given keeps the game's own look.
struct BoardLook {
    std::optional<Color> table; // the table top's wood
    std::optional<Color> room;  // beyond the table
    std::vector<Color> tiles;   // number tiles take these in turn
};

struct BoardProblem {
    std::string file;
    int line = 0;
    std::string rule;

    // "file:line: rule"
    std::string text() const;
};

class BoardFile {
  public:
    std::string name;               // the board scene's name
    std::string file;               // where it was read from
    std::vector<BoardField> fields; // index = field number; [0] is the start field
    BoardLook look;

    // Longest text a field may carry, in characters.
    static constexpr size_t TEXT_LIMIT = Bounds::MAX_TASK_CHARS;
    // Longest title a field's own text may carry for its tile, in characters.
    static constexpr size_t TITLE_LIMIT = 40;
    static constexpr int LONGEST_TASK_SECONDS = 600;
    // Where a field's centre may lie: on the table inside its walls (240 x 132 landscape,
    // 150 x 264 for the portrait arrangement), the board centred on the origin.
    static constexpr Vector2 TABLE_HALF_SIZE{120, 66};
    static constexpr Vector2 PORTRAIT_TABLE_HALF_SIZE{75, 132};
    // Two fields closer than this (a quarter of a tile) lie on top of each other: one tile
    // hides the other's number.
    static constexpr float MIN_FIELD_SPACING = 5;

    // Every field has a place in a portrait arrangement too.
    bool hasPortrait() const;
    // The same board with the portrait places as its places.
    BoardFile Portrait() const;

    int lastNumber() const { return static_cast<int>(fields.size()) - 1; }
    // Where a token on field `from` ends up when a moving field sends it: clamped to the track.
    int Destination(const BoardField& from) const;

    // The board in the text, or none with every rule it breaks added to problems.
    // dictionaryKeys: the keys every language of the dictionary has; empty when the dictionary
    // can't be read, and then no key is checked (the dictionary's own error line says why).
    static std::optional<BoardFile> Parse(std::string_view xml, const std::string& fileName,
                                          const std::set<std::string>& dictionaryKeys,
                                          std::vector<BoardProblem>& problems);
    static std::optional<BoardFile> Load(const std::string& path,
                                         const std::set<std::string>& dictionaryKeys,
                                         std::vector<BoardProblem>& problems);
    // Every *.xml of the folder in file-name order; boards with problems, or with the name of
    // a board already read, are left out.
    static std::vector<BoardFile> LoadFolder(const std::string& folder,
                                             const std::set<std::string>& dictionaryKeys,
                                             std::vector<BoardProblem>& problems);

    // The boards the folder's index names, in its order (a packaged folder can't be listed);
    // a folder without an index (the source tree) is read as LoadFolder does.
    static std::vector<BoardFile> LoadIndexed(const std::string& folder,
                                              const std::set<std::string>& dictionaryKeys,
                                              std::vector<BoardProblem>& problems);
    static constexpr const char* INDEX_FILE = "index.txt";
    static constexpr size_t MAX_INDEX_BYTES = 64 * 1024;

    // A whole number as board files write it ("+" and blanks around allowed).
    static bool ReadWholeNumber(const std::string& text, int& out);

    // The phrase keys every language shows: English's, since a language that lacks one shows
    // the English phrase (without English, those of every language); empty when the text does
    // not parse.
    static std::set<std::string> DictionaryKeys(std::string_view dictionaryXml);
};
