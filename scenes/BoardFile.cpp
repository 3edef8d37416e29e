/*
 * Reads boards from XML and checks them against the rules of the track. LoadFolder and LoadIndexed
 * collect paths, LoadAll loads them in order and drops repeated names, and Load passes each file's
 * text to Parse. Parse has a FieldReader read each element, then checks the track as a whole, and
 * gathers what it finds as pairs of line and rule, so an author sees many mistakes in one go. A
 * single broken rule means no board is returned. What differs between kinds of field comes from
 * the FieldKinds table.
 */
#include "scenes/BoardFile.h"

#include "platform/core/Bounds.h"
#include "platform/render/Utf8.h"
#include "platform/system/File.h"
#include "platform/system/XmlDocument.h"
#include "scenes/FieldKinds.h"
#include "services/Dictionary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace {
// A board's name is also its scene's name, so a board may not take this one.
constexpr const char* RESERVED_SCENE = "CustomizeGame";

// The cast to unsigned char matters: isspace is undefined for negative values, which the bytes of
// non-English UTF-8 text can be where char is signed.
std::string Trimmed(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

// True only when the whole trimmed text is one number in range: " +12 " gives 12, while "12a" and
// "" fail. On false, out may still hold the digits read before the bad character, so callers must
// go by the result.
bool ReadInt(const std::string& text, int& out)
{
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    // from_chars takes no leading plus sign, so it is stepped over.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), out);
    return ec == std::errc{} && end == t.data() + t.size();
}

bool ReadFloat(const std::string& text, float& out)
{
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), out);
    // from_chars also accepts "inf" and "nan"; isfinite turns them away, since such places would
    // pass or break later comparisons.
    return ec == std::errc{} && end == t.data() + t.size() && std::isfinite(out);
}

// The attributes each element may carry: its place, and those of its kind.
std::set<std::string> AllowedAttributes(BoardField::Kind kind)
{
    // The start carries no number or kind of its own: it is always 0, and its element's name says
    // what it is.
    std::set<std::string> allowed = {"x", "y", "px", "py"};
    if (kind != BoardField::Kind::Start) allowed.insert({"number", "kind"});
    const std::set<std::string>& own = FieldKinds::Of(kind).attributes;
    allowed.insert(own.begin(), own.end());
    return allowed;
}

// A field's own text is written in a language named by its ISO 639 code, as the dictionary's
// languages are; a language the dictionary lacks is kept and never shown.
bool IsLanguageCode(const std::string& code)
{
    return (code.size() == 2 || code.size() == 3) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// "#RRGGBB" as a colour.
bool ReadColor(const std::string& text, Color& out)
{
    std::string t = Trimmed(text);
    // With the length fixed at seven, a short form such as "#FFF" is refused, and the value fits
    // in 24 bits.
    if (t.size() != 7 || t[0] != '#') return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), value, 16);
    if (ec != std::errc{} || end != t.data() + t.size()) return false;
    // Each cast keeps the lowest byte: "#DBA366" gives 219, 163 and 102.
    out = Color::FromBytes(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value));
    return true;
}

// Reads the board element's look; every broken rule goes to report.
BoardLook ReadLook(const XmlNode& root, std::vector<std::pair<int, std::string>>& report)
{
    BoardLook look;
    // An attribute that is absent leaves the colour unset, which is not an error; one that is
    // present but unreadable is reported and left unset too.
    auto colour = [&](const char* attr, std::optional<Color>& into) {
        if (!root.hasAttribute(attr)) return;
        Color c;
        if (ReadColor(root.attribute(attr), c))
            into = c;
        else
            report.emplace_back(root.line(), std::string(attr) + " is a colour written #RRGGBB");
    };
    colour("table", look.table);
    colour("room", look.room);
    std::istringstream tiles(root.attribute("tiles"));
    for (std::string word; tiles >> word;) {
        Color c;
        if (!ReadColor(word, c)) {
            report.emplace_back(root.line(),
                                "tiles is a list of colours written #RRGGBB, not '" + word + "'");
            // Stops at the first bad word, so a list written in the wrong form gives one report
            // and not one per word.
            break;
        }
        look.tiles.push_back(c);
    }
    return look;
}

// Writes a number for a message in its short form: 8 and not 8.000000.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string FieldName(const BoardField& f)
{
    return f.number == 0 ? "the start" : "field " + std::to_string(f.number);
}

// Every field's centre on its table, and no two on top of each other, in one arrangement.
void CheckPlaces(const std::vector<BoardField>& fields, bool portrait,
                 std::vector<std::pair<int, std::string>>& report)
{
    // With portrait set, all fields must have a portrait place, because place() reads it without
    // asking; Parse makes sure with hasPortrait().
    const Vector2 half =
        portrait ? BoardFile::PORTRAIT_TABLE_HALF_SIZE : BoardFile::TABLE_HALF_SIZE;
    const char* x = portrait ? "px" : "x";
    const char* y = portrait ? "py" : "y";
    auto place = [portrait](const BoardField& f) { return portrait ? *f.portrait : f.position; };
    std::vector<const BoardField*> onTable;
    for (const BoardField& f : fields) {
        const Vector2 at = place(f);
        // A field whose place could not be read was reported by FieldReader. Leaving it out also
        // keeps NaN away from the sort, whose order it would break.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
        if (std::fabs(at.x) <= half.x && std::fabs(at.y) <= half.y) {
            // Only fields on the table go on to the spacing check, so a field that is off it gets
            // one report.
            onTable.push_back(&f);
            continue;
        }
        report.emplace_back(f.line, std::string(x) + "=" + Number(at.x) + " " + y + "=" +
                                        Number(at.y) + " is off the table: a field lies within " +
                                        x + " -" + Number(half.x) + " to " + Number(half.x) +
                                        " and " + y + " -" + Number(half.y) + " to " +
                                        Number(half.y));
    }
    // Sorted along x, each field is compared only with those less than the spacing to its right.
    std::sort(onTable.begin(), onTable.end(),
              [&](const BoardField* a, const BoardField* b) { return place(*a).x < place(*b).x; });
    std::vector<std::pair<int, std::string>> found;
    for (size_t i = 0; i < onTable.size(); ++i)
        for (size_t j = i + 1; j < onTable.size(); ++j) {
            const Vector2 a = place(*onTable[i]), b = place(*onTable[j]);
            // The fields are sorted by x, so all those after this one are at least as far to the
            // right, and the inner loop can end.
            if (b.x - a.x >= BoardFile::MIN_FIELD_SPACING) break;
            // Exactly the least spacing is allowed. This measures the real distance, since two
            // fields close in x may be far apart in y.
            if ((b - a).magnitude() >= BoardFile::MIN_FIELD_SPACING) continue;
            // The pair is in order of x, not of the track; the field with the higher number is the
            // one reported, as lying on the lower one.
            const BoardField* first =
                onTable[i]->number < onTable[j]->number ? onTable[i] : onTable[j];
            const BoardField* second = first == onTable[i] ? onTable[j] : onTable[i];
            found.emplace_back(second->line, FieldName(*second) + " lies on top of " +
                                                 FieldName(*first) +
                                                 (portrait ? " in the portrait arrangement" : "") +
                                                 ": fields lie at least " +
                                                 Number(BoardFile::MIN_FIELD_SPACING) + " apart");
        }
    report.insert(report.end(), found.begin(), found.end());
}

// Reads one field element; every broken rule goes to report.
class FieldReader {
  public:
    // Keeps references to all three arguments, so it must not outlive them. One reader serves one
    // element: the key it remembers belongs to that element.
    FieldReader(const XmlNode& node, const std::set<std::string>& keys,
                std::vector<std::pair<int, std::string>>& report)
        : node(node), keys(keys), report(report)
    {
    }

    // Returns a field even when rules are broken, so that the fields after it can still be
    // checked; the reports are what stop the board from being used.
    BoardField Read(BoardField::Kind kind)
    {
        BoardField f;
        f.kind = kind;
        f.line = node.line();
        if (!ReadFloat(node.attribute("x"), f.position.x) ||
            !ReadFloat(node.attribute("y"), f.position.y)) {
            Problem("a field needs its place: x and y as numbers");
            f.position = {NAN, NAN}; // said once: no rule of places is checked on it
        }
        if (node.hasAttribute("px") || node.hasAttribute("py")) {
            Vector2 p;
            // Both numbers are needed. One alone leaves portrait unset, so the track check later
            // also names this field as lacking its place when another field has one.
            if (ReadFloat(node.attribute("px"), p.x) && ReadFloat(node.attribute("py"), p.y))
                f.portrait = p;
            else
                Problem("a portrait place needs both px and py as numbers");
        }
        const std::set<std::string> allowed = AllowedAttributes(kind);
        for (const auto& [attr, value] : node.attributes())
            if (!allowed.count(attr))
                Problem("unknown attribute '" + attr + "' on this kind of field");
        // The texts are read before the key, because whether a key is needed or forbidden depends
        // on them.
        const bool ownTexts = ReadTexts(kind, f.texts, f.titles);
        ReadKey(kind, ownTexts);
        if (node.hasAttribute("seconds") && !ReadInt(node.attribute("seconds"), f.seconds))
            Problem("seconds is a whole number: how long the task's clock runs");
        else if (node.hasAttribute("seconds") &&
                 (f.seconds < 1 || f.seconds > BoardFile::LONGEST_TASK_SECONDS))
            Problem("seconds runs from 1 to " + std::to_string(BoardFile::LONGEST_TASK_SECONDS));
        // A kind without attributes of its own may leave readOwn empty. Where it is set, it fills
        // in the field and returns the rules it found broken.
        if (const auto read = FieldKinds::Of(kind).readOwn)
            for (const std::string& rule : read(node, f))
                Problem(rule);
        f.key = key;
        return f;
    }

    void Problem(const std::string& rule) { report.emplace_back(node.line(), rule); }

  private:
    // The field's own texts: <task lang="en">...</task>, one per language. True when the field
    // has <task> elements, readable or not.
    bool ReadTexts(BoardField::Kind kind, std::map<std::string, std::string>& texts,
                   std::map<std::string, std::string>& titles)
    {
        // Counts <task> elements even when they are refused. Otherwise a field with a misspelt
        // language would also be told that it needs a key or a text.
        bool any = false;
        for (const XmlNode& child : node.children()) {
            any = any || child.name() == "task";
            if (child.name() != "task") {
                Problem("unknown element <" + child.name() + "> in a field (it may hold <task>)");
                continue;
            }
            if (!FieldKinds::Of(kind).takesText) {
                Problem("a " + std::string(FieldKinds::Of(kind).name) +
                        " field shows its number: it takes no <task>");
                continue;
            }
            const std::string& code = child.attribute("lang");
            const bool language = IsLanguageCode(code);
            const std::string text = Trimmed(child.text());
            if (!language)
                Problem("a <task> needs lang=\"..\", a language code such as \"en\", \"pl\" or "
                        "\"ru\", not '" +
                        code + "'");
            else if (texts.count(code))
                Problem("the field has two <task> texts in '" + code + "'");
            else if (text.empty())
                Problem("the <task> text in '" + code + "' is empty");
            else if (!Utf8::IsValid(text))
                Problem("the <task> text in '" + code + "' is not UTF-8");
            else if (Utf8::CodePointCount(text) > BoardFile::TEXT_LIMIT)
                Problem("the <task> text in '" + code + "' is longer than " +
                        std::to_string(BoardFile::TEXT_LIMIT) + " characters");
            else
                texts[code] = text;
            // The title is read even when the text was refused, so both mistakes show in one run.
            // It needs a good language code, because titles are stored by it.
            if (language && child.hasAttribute("title")) ReadTitle(child, code, titles);
        }
        return any;
    }

    void ReadTitle(const XmlNode& task, const std::string& code,
                   std::map<std::string, std::string>& titles)
    {
        const std::string title = Trimmed(task.attribute("title"));
        if (title.empty())
            Problem("the title of the <task> in '" + code + "' is empty");
        else if (!Utf8::IsValid(title))
            Problem("the title of the <task> in '" + code + "' is not UTF-8");
        else if (Utf8::CodePointCount(title) > BoardFile::TITLE_LIMIT)
            Problem("the title of the <task> in '" + code + "' is longer than " +
                    std::to_string(BoardFile::TITLE_LIMIT) + " characters");
        else
            titles[code] = title;
    }

    // Sorts out key against own texts: a kind that needs a text must have one of the two, and no
    // field may have both.
    void ReadKey(BoardField::Kind kind, bool ownTexts)
    {
        bool required = FieldKinds::Of(kind).needsText;
        if (!node.hasAttribute("key")) {
            if (required && !ownTexts)
                Problem("this kind of field needs a key (the dictionary phrase it shows) or its "
                        "own <task> texts");
            return;
        }
        if (ownTexts) {
            Problem("a field shows a key or its own <task> texts, not both");
            return;
        }
        key = node.attribute("key");
        if (key.empty())
            Problem("the key is empty");
        else if (!keys.empty() && !keys.count(key))
            Problem("the key '" + key + "' is missing from the dictionary");
    }

    const XmlNode& node;
    const std::set<std::string>& keys;
    std::vector<std::pair<int, std::string>>& report;
    std::string key;
};
} // namespace

bool BoardField::sendsOn() const
{
    return FieldKinds::Of(kind).sendsOn;
}

// Gives code outside this file the same reading of whole numbers as the board's own attributes
// have.
bool BoardFile::ReadWholeNumber(const std::string& text, int& out)
{
    return ReadInt(text, out);
}

std::string BoardProblem::text() const
{
    return file + ":" + std::to_string(line) + ": " + rule;
}

bool BoardFile::hasPortrait() const
{
    // all_of is true for an empty list, so a board without fields has to be ruled out first.
    return !fields.empty() && std::all_of(fields.begin(), fields.end(),
                                          [](const BoardField& f) { return f.portrait; });
}

// A copy of the board with the portrait places as the positions in use, so code that lays out a
// board need not know which arrangement it has. A field without a portrait place keeps its
// position.
BoardFile BoardFile::Portrait() const
{
    BoardFile turned = *this;
    for (BoardField& f : turned.fields)
        if (f.portrait) f.position = *f.portrait;
    return turned;
}

int BoardFile::Destination(const BoardField& from) const
{
    // In 64 bits: no fieldsToMove a file can hold overflows here.
    long long steps = std::llabs(static_cast<long long>(from.fieldsToMove));
    // The direction comes from forward alone; the sign of fieldsToMove was dropped above.
    long long to = from.forward ? from.number + steps : from.number - steps;
    // Held between the start and the last field: 8 back from field 5 is -3 and gives 0, and 5 on
    // from field 28 of 30 gives 30.
    return static_cast<int>(std::clamp<long long>(to, 0, lastNumber()));
}

// The phrase names a board's key may use: those of the fallback language if the dictionary has it,
// else those found in all its languages. A dictionary that can't be parsed gives an empty set,
// with which FieldReader skips its key check.
std::set<std::string> BoardFile::DictionaryKeys(std::string_view dictionaryXml)
{
    XmlDocument doc;
    std::set<std::string> common;
    if (!doc.Parse(dictionaryXml) || !doc.root()) return common;
    if (const XmlNode* english = doc.root()->child(Dictionary::FALLBACK_LANGUAGE)) {
        for (const XmlNode& phrase : english->children())
            if (phrase.hasAttribute("name")) common.insert(phrase.attribute("name"));
        return common;
    }
    // Marks the first language, whose names start the set. Testing for an empty set would not do,
    // as it can also mean that the languages share nothing. With {a, b} and then {b, c}, only b is
    // left.
    bool first = true;
    for (const XmlNode& language : doc.root()->children()) {
        std::set<std::string> keys;
        for (const XmlNode& phrase : language.children())
            if (phrase.hasAttribute("name")) keys.insert(phrase.attribute("name"));
        if (first)
            common = std::move(keys);
        else
            std::erase_if(common, [&keys](const std::string& k) { return !keys.count(k); });
        first = false;
    }
    return common;
}

// Adds to problems and never clears it, so one list can serve many files. Returns a board only
// when this file broke no rule.
std::optional<BoardFile> BoardFile::Parse(std::string_view xml, const std::string& fileName,
                                          const std::set<std::string>& keys,
                                          std::vector<BoardProblem>& problems)
{
    std::vector<std::pair<int, std::string>> report;
    // Puts the reports in line order, since the checks on the whole track run after the elements
    // were read; the stable sort keeps the order of reports on the same line. True when there are
    // none.
    auto finish = [&]() -> bool {
        std::stable_sort(report.begin(), report.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [line, rule] : report)
            problems.push_back({fileName, line, rule});
        return report.empty();
    };

    XmlDocument doc;
    XmlDocument::Error error;
    if (!doc.Parse(xml, &error)) {
        report.emplace_back(error.line, "the file is not well-formed XML: " + error.message);
        finish();
        // Without a readable tree, or with another document element, nothing further can be
        // checked; other mistakes let the reading go on.
        return std::nullopt;
    }
    const XmlNode& root = *doc.root();
    if (root.name() != "board") {
        report.emplace_back(root.line(), "the document element must be <board>");
        finish();
        return std::nullopt;
    }

    BoardFile board;
    board.file = fileName;
    board.look = ReadLook(root, report);
    // The trimmed name is used for the tests only to tell the cases apart: a name of nothing but
    // blanks counts as missing, and one with blanks around it is refused, not quietly shortened.
    board.name = Trimmed(root.attribute("name"));
    if (board.name.empty())
        report.emplace_back(root.line(), "the board needs a name: it is the board scene's name");
    else if (board.name == RESERVED_SCENE)
        report.emplace_back(root.line(),
                            "the name '" + board.name + "' belongs to the setup screen");
    else if (board.name != root.attribute("name"))
        report.emplace_back(root.line(), "the board's name can't start or end with blanks");

    // Elements, in track order; fields[0] waits for the start element.
    board.fields.push_back({.kind = BoardField::Kind::Start, .line = root.line()});
    bool startSeen = false;
    // The number the next field must have. fields[0] is the start, so a field's number is also its
    // index in the list.
    int expected = 1;
    bool numberingBroken = false;
    for (const XmlNode& node : root.children()) {
        FieldReader reader(node, keys, report);
        if (node.name() == "start") {
            if (startSeen)
                reader.Problem("a board has one start field");
            else if (expected > 1)
                reader.Problem("the start field comes before field 1");
            else
                board.fields[0] = reader.Read(BoardField::Kind::Start);
            // Set even for a start that was refused, so the board is not also told that it lacks
            // one.
            startSeen = true;
            continue;
        }
        if (node.name() != "field") {
            reader.Problem("unknown element <" + node.name() +
                           "> (a board holds <start> and <field>)");
            continue;
        }
        // A field that names no kind is a plain number field.
        const std::string kindName = node.hasAttribute("kind") ? node.attribute("kind") : "number";
        if (const FieldKindEntry* kind = FieldKinds::Named(kindName)) {
            board.fields.push_back(reader.Read(kind->kind));
        } else {
            reader.Problem("unknown kind '" + kindName + "' (" + FieldKinds::Names() + ")");
            board.fields.push_back({.line = node.line()});
        }
        int number = 0;
        if (!ReadInt(node.attribute("number"), number)) {
            reader.Problem("a field needs its number");
            // Only the first break in the numbering is reported as a gap. In 1, 2, 4, 5 the 4 is
            // named, and the 5, which is off by one for the same reason, is not.
            numberingBroken = true;
        } else if (number != expected && !numberingBroken) {
            reader.Problem("the fields are numbered 1, 2, 3... without gaps: field " +
                           std::to_string(expected) + " was expected here, not " +
                           std::to_string(number));
            numberingBroken = true;
        }
        // The field gets its place in the list as its number, whatever the file says, so later
        // checks can use numbers as indices even after a mistake.
        board.fields.back().number = expected++;
        // expected is already one past this field, so this holds only once there is one field more
        // than the limit. Reading ends there, which bounds the work on an overlong file.
        if (expected > Bounds::MAX_FIELDS + 1) {
            reader.Problem("a board has at most " + std::to_string(Bounds::MAX_FIELDS) + " fields");
            break;
        }
    }
    if (!startSeen) report.emplace_back(root.line(), "the board needs a <start> field");

    // The track as a whole
    if (board.fields.size() == 1) {
        report.emplace_back(root.line(), "the board needs at least one field after the start");
    } else {
        // Portrait places are all or nothing: if one field has one, each field without is reported
        // on its own line.
        bool anyPortrait = std::any_of(board.fields.begin(), board.fields.end(),
                                       [](const BoardField& f) { return f.portrait; });
        if (anyPortrait && !board.hasPortrait())
            for (const BoardField& f : board.fields)
                if (!f.portrait)
                    report.emplace_back(f.line, "the portrait arrangement gives every field a "
                                                "place: px and py are missing here");
        CheckPlaces(board.fields, false, report);
        // Only for a complete set, because CheckPlaces reads each field's portrait place without
        // testing it.
        if (board.hasPortrait()) CheckPlaces(board.fields, true, report);
        const BoardField& last = board.fields.back();
        if (!FieldKinds::Of(last.kind).mayEnd)
            report.emplace_back(last.line, "the last field must be a plain field (" +
                                               FieldKinds::Names(true) + "): it ends the race");
        for (const BoardField& f : board.fields) {
            const FieldKindEntry& kind = FieldKinds::Of(f.kind);
            // The rest concerns only fields that move a token elsewhere.
            if (!kind.sendsOn) continue;
            // trackProblem is optional and comes first: when it finds a fault, the destination is
            // not asked for.
            if (std::string rule = kind.trackProblem ? kind.trackProblem(board, f) : "";
                !rule.empty()) {
                report.emplace_back(f.line, rule);
                continue;
            }
            // Used as an index with no further check, so a kind that sends a token on must supply
            // destination, and it must return a number from 0 to the last field's.
            const int to = kind.destination(board, f);
            // One move must not set off another, so a chain or an endless loop between two fields
            // can't arise.
            if (board.fields[static_cast<size_t>(to)].sendsOn())
                report.emplace_back(f.line, "field " + std::to_string(f.number) +
                                                " sends the token to field " + std::to_string(to) +
                                                ", which would send it on again");
        }
    }
    if (!finish()) return std::nullopt;
    return board;
}

std::optional<BoardFile> BoardFile::Load(const std::string& path, const std::set<std::string>& keys,
                                         std::vector<BoardProblem>& problems)
{
    // Messages carry the bare file name; the full path would only make them longer.
    std::string shown = std::filesystem::path(path).filename().string();
    std::string why;
    // The size limit applies while reading, before anything is handed to the XML parser.
    auto bytes = File::ReadAllBytes(path, &why, XmlDocument::MAX_FILE_BYTES);
    if (!bytes) {
        problems.push_back({shown, 0, "the file can't be read: " + why});
        return std::nullopt;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto board = Parse(text, shown, keys, problems);
    // Parse put the short name here. The full path replaces it, so the board can be traced to its
    // file.
    if (board) board->file = path;
    return board;
}

namespace {
// The board files of the folder; an entry that can't be looked at (a symlink loop, no
// permission) or that is not a file is reported and skipped.
std::vector<std::string> BoardFilesIn(const std::string& folder,
                                      std::vector<BoardProblem>& problems)
{
    std::vector<File::Skipped> skipped;
    std::vector<std::string> files = File::ListFiles(folder, ".xml", skipped);
    for (const File::Skipped& entry : skipped) {
        // An entry without a name stands for the folder itself, so the folder's path is shown in
        // its place.
        if (entry.name.empty())
            problems.push_back({folder, 0, "the boards folder " + entry.why});
        else
            problems.push_back({entry.name, 0, entry.why});
    }
    return files;
}

// The board files the index names, one file name a line, in that order.
std::optional<std::vector<std::string>> IndexedBoardFiles(const std::string& folder,
                                                          std::vector<BoardProblem>& problems)
{
    // Has three outcomes: nothing when the folder has no index, an empty list when there is one
    // that can't be read, and otherwise the paths it names. LoadIndexed falls back to listing the
    // folder only in the first case.
    std::string index = folder + "/" + BoardFile::INDEX_FILE;
    std::string why;
    auto bytes = File::ReadAllBytes(index, &why, BoardFile::MAX_INDEX_BYTES);
    if (!bytes) {
        if (!File::Exists(index)) return std::nullopt; // a folder without one: the source tree
        problems.push_back({BoardFile::INDEX_FILE, 0, "can't be read: " + why});
        return std::vector<std::string>{};
    }
    std::vector<std::string> files;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    int line = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // A last line without a line break gives npos here, and substr then takes all that is
        // left.
        std::string_view name = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the numbers in messages match the file.
        ++line;
        // Drops the carriage return of a Windows line ending, which would otherwise hide the .xml
        // at the end of the name.
        while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
            name.remove_suffix(1);
        if (name.empty()) continue;
        // Names only: the index never points out of its folder.
        if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
            name.starts_with(".") || !name.ends_with(".xml")) {
            problems.push_back({BoardFile::INDEX_FILE, line,
                                "'" + std::string(name) + "' is not a board file name"});
            // A bad name costs only its own line; the names after it are still read.
            continue;
        }
        files.push_back(folder + "/" + std::string(name));
    }
    return files;
}

// Keeps the order of the paths and loads what it can: a file with problems is left out and the
// others still count.
std::vector<BoardFile> LoadAll(const std::vector<std::string>& files,
                               const std::set<std::string>& keys,
                               std::vector<BoardProblem>& problems)
{
    std::vector<BoardFile> boards;
    for (const std::string& path : files) {
        auto board = BoardFile::Load(path, keys, problems);
        if (!board) continue;
        // Boards are told apart by name, so the first one with a name stays and a later one is
        // reported along with the file that came before it.
        auto same = std::find_if(boards.begin(), boards.end(),
                                 [&](const BoardFile& b) { return b.name == board->name; });
        if (same != boards.end()) {
            problems.push_back({std::filesystem::path(path).filename().string(),
                                board->fields.empty() ? 0 : 1,
                                "a board named '" + board->name + "' comes already from " +
                                    std::filesystem::path(same->file).filename().string()});
            continue;
        }
        boards.push_back(std::move(*board));
    }
    return boards;
}
} // namespace

// Takes the board files found in the folder, whatever an index there may say.
std::vector<BoardFile> BoardFile::LoadFolder(const std::string& folder,
                                             const std::set<std::string>& keys,
                                             std::vector<BoardProblem>& problems)
{
    return LoadAll(BoardFilesIn(folder, problems), keys, problems);
}

std::vector<BoardFile> BoardFile::LoadIndexed(const std::string& folder,
                                              const std::set<std::string>& keys,
                                              std::vector<BoardProblem>& problems)
{
    auto files = IndexedBoardFiles(folder, problems);
    // No index at all means the folder itself is the list. An index that exists but can't be read
    // gives no boards, only its problem.
    if (!files) return LoadFolder(folder, keys, problems);
    return LoadAll(*files, keys, problems);
}
