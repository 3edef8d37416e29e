/*
 * Wraps six parsers as functions over a raw byte span and lists them by name in one constant
 * table, which the two functions at the end expose. Except for the UTF-8 target, which takes any
 * text, a target returns early when its input is refused. What is accepted is then held to its
 * limits or written out, read again and compared. A check that fails ends the process inside
 * Require, so a target that returns has passed.
 */
#include "fuzz/FuzzTargets.h"

#include "match/GameData.h"
#include "platform/core/Bounds.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Utf8.h"
#include "platform/system/XmlDocument.h"
#include "scenes/BoardFile.h"
#include "scenes/FieldKinds.h"
#include "services/Dictionary.h"
#include "services/OptionsTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// A broken promise of a parser: said, and the process stops so the fuzzer keeps the input.
void Require(bool holds, const char* what)
{
    if (holds) return;
    // An explicit test and abort instead of assert, so the checks stay in builds that define
    // NDEBUG.
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Borrows the bytes without copying: the view lasts only as long as the input and has no
// terminating zero.
std::string_view Text(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<uint8_t> Copy(std::span<const uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Compares field by field, so a field added to GameData must be added here too, or its loss in the
// round trip goes unnoticed.
bool SameRecord(const GameData& a, const GameData& b)
{
    // Compares bits, not values: a NaN equals itself, which == would deny, while 0 and -0 differ.
    // The sizes are compared first, so memcmp never reads past the shorter vector.
    auto sameFloats = [](const std::vector<float>& x, const std::vector<float>& y) {
        return x.size() == y.size() &&
               std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
    };
    return a.playerName == b.playerName && sameFloats(a.red, b.red) &&
           sameFloats(a.green, b.green) && sameFloats(a.blue, b.blue) &&
           sameFloats(a.alpha, b.alpha) && a.photo == b.photo && a.fieldNR == b.fieldNR &&
           a.activePlayer == b.activePlayer && a.winnerId == b.winnerId && a.map == b.map &&
           a.gameMode == b.gameMode && a.houseTaskField == b.houseTaskField &&
           a.houseTaskText == b.houseTaskText;
}

// ---------------------------------------------------------------- the targets

void SavedMatch(std::span<const uint8_t> bytes)
{
    auto record = GameData::FromBytes(Copy(bytes));
    if (!record) return;
    Require(record->Problem().empty(), "a record that reads has no problem");
    Require(record->playerCount() <= Bounds::MAX_PLAYERS, "players within bounds");
    // The two records are compared, not the bytes, so an input that spells the same record
    // differently still passes.
    auto again = GameData::FromBytes(record->ToBytes());
    Require(again && SameRecord(*record, *again), "a record reads back as written");
    // The answers are discarded; what counts is that the call returns for each of these lengths,
    // up to the largest allowed.
    for (int fields : {2, 42, Bounds::MAX_FIELDS})
        record->ProblemOnBoard(fields);
    // Comes after the round trip, so that comparison covers the photos as they were read.
    record->DropUnreadablePhotos();
    // What the board does with each photo left: one decode, within the photo bounds.
    for (const auto& png : record->photo) {
        if (!png) continue;
        Texture2D photo(1, 1);
        if (PngCodec::Decode(*png, photo, nullptr, Bounds::MAX_PHOTO_SIDE))
            Require(photo.width() <= Bounds::MAX_PHOTO_SIDE &&
                        photo.height() <= Bounds::MAX_PHOTO_SIDE,
                    "a decoded photo within bounds");
    }
}

void Options(std::span<const uint8_t> bytes)
{
    auto table = OptionsTable::FromBytes(Copy(bytes));
    if (!table) return;
    Require(table->switches.size() <= OptionsTable::MAX_ENTRIES &&
                table->levels.size() <= OptionsTable::MAX_ENTRIES,
            "options within bounds");
    // As with the saved match, equality is asked of the tables, not of their bytes.
    auto again = OptionsTable::FromBytes(table->ToBytes());
    Require(again && *again == *table, "options read back as written");
}

// All text below an element, as the dictionary's phrases are read.
size_t TextBelow(const XmlNode& node, int depth)
{
    // Checked before going deeper, so this recursion is bounded as well. The root counts as depth
    // 1.
    Require(depth <= Bounds::MAX_XML_DEPTH, "XML depth within bounds");
    // Adding up lengths makes the walk touch the text of every node: "ab" with one child "c" gives
    // 3.
    size_t length = node.text().size();
    for (const XmlNode& child : node.children())
        length += TextBelow(child, depth + 1);
    return length;
}

void DictionaryFile(std::span<const uint8_t> bytes)
{
    XmlDocument doc;
    XmlDocument::Error error;
    if (doc.Parse(Text(bytes), &error)) {
        Require(doc.root() != nullptr, "a parsed document has a root");
        TextBelow(*doc.root(), 1);
    } else {
        Require(error.line >= 0 && error.offset >= 0, "an error has a place");
    }
    // Runs even when the XML above was refused, so malformed text reaches this reader and the
    // dictionary's own.
    BoardFile::DictionaryKeys(Text(bytes));
    // The languages as the game reads them: rules, checks, and every phrase composed.
    Dictionary dictionary;
    if (!dictionary.Parse(Text(bytes))) return;
    dictionary.Check();
    const PhraseArgs args{{"count", 21}, {"name", "Ann"}, {"place", 2}};
    // Every phrase gets the same three arguments, whatever it refers to, and the composed text is
    // dropped.
    for (const DictionaryLanguage& language : dictionary.languages())
        for (const auto& [key, phrase] : language.phrases)
            Dictionary::Compose(phrase, language, args);
}

void Board(std::span<const uint8_t> bytes)
{
    // Built on the first call and reused unchanged, so no input influences the next.
    static const std::set<std::string> keys = {"StartField", "TaskA", "TaskB", "MoveA"};
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(Text(bytes), "fuzz.xml", keys, problems);
    // Works both ways: a refused board must name at least one problem, and an accepted one must
    // name none.
    Require(board.has_value() == problems.empty(), "a board parses exactly when it breaks no rule");
    if (!board) return;
    Require(board->lastNumber() >= 1 && board->lastNumber() <= Bounds::MAX_FIELDS,
            "a board's length within bounds");
    Require(FieldKinds::Of(board->fields.back().kind).mayEnd,
            "the last field is one that may end the race");
    for (const BoardField& f : board->fields) {
        if (f.kind == BoardField::Kind::Moving) {
            int to = board->Destination(f);
            // Must stand before the next line, which uses the destination as an index into the
            // fields.
            Require(to >= 0 && to <= board->lastNumber(), "a moving field sends within the track");
            // One hop therefore settles a move: a piece sent from 5 to 9 is not sent on again from
            // 9.
            Require(!board->fields[to].sendsOn(), "no field sends on to another that sends on");
        }
        if (f.kind == BoardField::Kind::MoveTo)
            Require(f.moveTo >= 0 && f.moveTo <= board->lastNumber(), "moveTo within the track");
    }
}

void Png(std::span<const uint8_t> bytes)
{
    Texture2D picture(1, 1);
    int width = 0, height = 0;
    // The result is kept, not acted on: a readable header may precede pixels that do not decode.
    // Only the reverse is required, that whatever decodes had a readable header with the same
    // size.
    const bool header = PngCodec::ReadSize(bytes, width, height, nullptr, Bounds::MAX_PHOTO_SIDE);
    if (!PngCodec::Decode(bytes, picture, nullptr, Bounds::MAX_PHOTO_SIDE)) return;
    Require(header && width == picture.width() && height == picture.height(),
            "the header tells the size of what decodes");
    std::vector<uint8_t> encoded = PngCodec::Encode(picture);
    Texture2D back(1, 1);
    Require(PngCodec::Decode(encoded, back), "an encoded picture decodes");
    Require(back.width() == picture.width() && back.height() == picture.height(),
            "a picture keeps its size through encoding");
    // The length comes from the first picture alone, so the size check above has to pass first.
    Require(std::memcmp(back.pixels().data(), picture.pixels().data(),
                        picture.pixels().size_bytes()) == 0,
            "a picture keeps its pixels through encoding");
}

void Utf8Text(std::span<const uint8_t> bytes)
{
    const std::string_view text = Text(bytes);
    const std::string clean = Utf8::Sanitize(text);
    Require(Utf8::IsValid(clean), "sanitized text is valid");
    // Reads as "if the text is valid, it comes back the same"; invalid text is free to change.
    Require(!Utf8::IsValid(text) || clean == text, "valid text comes back unchanged");
    const size_t count = Utf8::CodePointCount(text);
    size_t steps = 0;
    // Walks the raw text, valid or not. For "aé", three bytes, the position goes 0, 1, 3 in two
    // steps, matching a count of 2. Each step must gain at least one byte, or the loop would not
    // end.
    for (size_t at = 0; at < text.size(); ++steps) {
        size_t next = Utf8::NextBoundary(text, at);
        Require(next > at && next <= text.size(), "boundaries move forward within the text");
        // Asks only for some earlier position, not for exactly the one this step started from.
        Require(Utf8::PreviousBoundary(text, next) < next, "boundaries move back");
        at = next;
    }
    Require(steps == count, "one boundary per code point");
    const std::string_view name = Utf8::Truncate(text, Bounds::MAX_NAME_CHARS);
    Require(text.substr(0, name.size()) == name, "a truncated name is the start of the text");
    Require(Utf8::CodePointCount(name) <= Bounds::MAX_NAME_CHARS, "a truncated name is short");
    // The unsigned type matters: bytes from 0x80 up, as in multi-byte characters, would be
    // negative in a signed char and fail the test.
    for (unsigned char c : Log::ForTerminal(text))
        Require(c >= 0x20 && c != 0x7F, "terminal text holds no control character");
}

// A new target needs its row here to be found by name. The table has static storage, so spans and
// pointers into it stay valid for the whole run.
constexpr FuzzTarget TARGETS[] = {
    {"saved_match", SavedMatch},
    {"options", Options},
    {"dictionary", DictionaryFile},
    {"board", Board},
    {"png", Png},
    {"utf8", Utf8Text},
};
} // namespace

std::span<const FuzzTarget> FuzzTargets()
{
    return TARGETS;
}

// The match is exact, including case, and the name must not be null because strcmp reads it.
const FuzzTarget* FindFuzzTarget(const char* name)
{
    for (const FuzzTarget& t : TARGETS)
        if (std::strcmp(t.name, name) == 0) return &t;
    return nullptr;
}
