/*
 * Holds one table row for each kind of board field and the lookups into it. A row joins the kind's
 * name and attributes in the board file to the functions that deal with it: reading its own
 * attributes from XML into a BoardField, checking that against the whole board, choosing tile,
 * badge and icon, and creating the component on a game object. The functions above the table share
 * signatures so that they can be plugged into its rows. Code that asks the table needs no switch
 * over the kinds.
 */
#include "scenes/FieldKinds.h"

#include "match/Field.h"
#include "match/MoveToField.h"
#include "match/MovingField.h"
#include "match/RestField.h"
#include "match/SwapField.h"
#include "platform/core/GameObject.h"
#include "platform/system/XmlDocument.h"
#include "scenes/BoardArt.h"
#include "scenes/BoardFile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {
constexpr Color START_GOLD{1.0f, 0.80f, 0.22f, 1};
constexpr Color TASK_CARD{1.0f, 0.97f, 0.90f, 1};
constexpr Color FORWARD_GREEN{0.38f, 0.84f, 0.50f, 1};
constexpr Color BACK_RED{1.0f, 0.47f, 0.42f, 1};
constexpr Color JUMP_VIOLET{0.70f, 0.56f, 1.0f, 1};
constexpr Color SWAP_TEAL{0.30f, 0.80f, 0.86f, 1};
constexpr Color REST_NIGHT{0.60f, 0.66f, 0.95f, 1};

// For components that take nothing from the board field; the unused parameter keeps the signature
// that create expects.
template <class T> Field* Plain(GameObject& object, const BoardField&)
{
    return object.AddComponent<T>();
}

Field* MoveTo(GameObject& object, const BoardField& f)
{
    auto* field = object.AddComponent<MoveToField>();
    field->moveTo = f.moveTo;
    return field;
}

Field* Moving(GameObject& object, const BoardField& f)
{
    auto* field = object.AddComponent<MovingField>();
    field->fieldsToMove = f.fieldsToMove;
    field->forward = f.forward;
    return field;
}

// An arrow and the target's number: moveTo 12 gives "→12".
std::string MoveToBadge(const BoardFile&, const BoardField& f)
{
    return "\u2192" + std::to_string(f.moveTo);
}

std::string MovingBadge(const BoardFile& board, const BoardField& f)
{
    // Counted from the real destination and not from fieldsToMove, so the badge agrees with the
    // move: field 10 with destination 7 gives -3. The sign is written separately, hence the
    // absolute value.
    int by = board.Destination(f) - f.number;
    return (by >= 0 ? "+" : "\u2212") + std::to_string(std::abs(by));
}

Color MovingTile(const BoardFile& board, const BoardField& f)
{
    // Green only if the destination lies past the field itself.
    return board.Destination(f) > f.number ? FORWARD_GREEN : BACK_RED;
}

std::shared_ptr<Sprite> TaskIcon(const BoardField& f)
{
    // A task without a time limit has 0 seconds and gets the star.
    return f.seconds > 0 ? BoardArt::StopwatchIcon() : BoardArt::StarIcon();
}

// ---------------------------------------------------------------- own attributes and rules

std::vector<std::string> ReadMoveTo(const XmlNode& node, BoardField& f)
{
    // An empty list means nothing to complain about; otherwise each entry is a rule the field
    // breaks.
    if (BoardFile::ReadWholeNumber(node.attribute("moveTo"), f.moveTo)) return {};
    return {"a moveTo field needs moveTo, the number of the field it sends to"};
}

std::vector<std::string> ReadMoving(const XmlNode& node, BoardField& f)
{
    // Both attributes are checked before returning, so fieldsToMove="0" with forward="yes" reports
    // two broken rules at once.
    std::vector<std::string> rules;
    if (!BoardFile::ReadWholeNumber(node.attribute("fieldsToMove"), f.fieldsToMove))
        rules.push_back("a moving field needs fieldsToMove as a whole number");
    else if (f.fieldsToMove == 0)
        rules.push_back("a moving field must move the token: fieldsToMove can't be 0");
    // A missing forward counts as "true". The comparison is exact, so "True" is refused.
    const std::string direction = node.hasAttribute("forward") ? node.attribute("forward") : "true";
    if (direction != "true" && direction != "false")
        rules.push_back("forward is true or false, not '" + direction + "'");
    f.forward = direction != "false";
    return rules;
}

// An empty string means no problem. Both ends of the track are allowed: with last number 40, 0 and
// 40 pass and 41 does not.
std::string MoveToProblem(const BoardFile& board, const BoardField& f)
{
    if (f.moveTo < 0 || f.moveTo > board.lastNumber())
        return "moveTo " + std::to_string(f.moveTo) + " is outside the track (0 to " +
               std::to_string(board.lastNumber()) + ")";
    if (f.moveTo == f.number) return "a moveTo field can't send the token to itself";
    return {};
}

std::string MovingProblem(const BoardFile& board, const BoardField& f)
{
    // Only the length counts, in either direction: with last number 40, both 41 and -41 are
    // refused. Widening to long long first matters because the absolute value of the smallest int
    // doesn't fit in an int.
    if (std::llabs(static_cast<long long>(f.fieldsToMove)) > board.lastNumber())
        return "fieldsToMove " + std::to_string(f.fieldsToMove) + " is longer than the track (" +
               std::to_string(board.lastNumber()) + " fields)";
    return {};
}

// ---------------------------------------------------------------- the kinds

using Face = FieldKindEntry::Face;

// Members that a row leaves out keep the defaults of FieldKindEntry, and those named must follow
// its declaration order. The table is filled during static initialisation, so static initialisers
// in other source files must not rely on it.
const std::vector<FieldKindEntry> KINDS = {
    {.kind = FieldKind::Start,
     .name = "",
     .attributes = {"key"},
     .takesText = true,
     .face = Face::Start,
     .create = &Plain<Field>,
     .tile = [](const BoardFile&, const BoardField&) { return START_GOLD; }},
    {.kind = FieldKind::Number,
     .name = "number",
     .mayEnd = true,
     .face = Face::Number,
     .create = &Plain<Field>},
    {.kind = FieldKind::Task,
     .name = "task",
     .attributes = {"key", "seconds"},
     .takesText = true,
     .needsText = true,
     .mayEnd = true,
     .face = Face::Card,
     .framed = true,
     .create = &Plain<Field>,
     .tile = [](const BoardFile&, const BoardField&) { return TASK_CARD; },
     .icon = &TaskIcon},
    {.kind = FieldKind::MoveTo,
     .name = "moveTo",
     .attributes = {"key", "moveTo"},
     .takesText = true,
     .needsText = true,
     .sendsOn = true,
     .face = Face::Card,
     .create = &MoveTo,
     .tile = [](const BoardFile&, const BoardField&) { return JUMP_VIOLET; },
     .badge = &MoveToBadge,
     .readOwn = &ReadMoveTo,
     .trackProblem = &MoveToProblem,
     .destination = [](const BoardFile&, const BoardField& f) { return f.moveTo; }},
    {.kind = FieldKind::Moving,
     .name = "moving",
     .attributes = {"key", "fieldsToMove", "forward"},
     .takesText = true,
     .needsText = true,
     .sendsOn = true,
     .face = Face::Card,
     .create = &Moving,
     .tile = &MovingTile,
     .badge = &MovingBadge,
     .readOwn = &ReadMoving,
     .trackProblem = &MovingProblem,
     .destination = [](const BoardFile& board,
                       const BoardField& f) { return board.Destination(f); }},
    {.kind = FieldKind::Swap,
     .name = "swap",
     .attributes = {"key"},
     .takesText = true,
     .needsText = true,
     .face = Face::Card,
     .create = &Plain<SwapField>,
     .tile = [](const BoardFile&, const BoardField&) { return SWAP_TEAL; },
     .icon = [](const BoardField&) { return BoardArt::SwapIcon(); }},
    {.kind = FieldKind::Rest,
     .name = "rest",
     .attributes = {"key"},
     .takesText = true,
     .needsText = true,
     .face = Face::Card,
     .create = &Plain<RestField>,
     .tile = [](const BoardFile&, const BoardField&) { return REST_NIGHT; },
     .icon = [](const BoardField&) { return BoardArt::RestIcon(); }},
};
} // namespace

const std::vector<FieldKindEntry>& FieldKinds::All()
{
    return KINDS;
}

// Every FieldKind passed here needs a row: a missing one is a mistake in the program, not in a
// board file, hence the logic_error.
const FieldKindEntry& FieldKinds::Of(FieldKind kind)
{
    auto entry = std::find_if(KINDS.begin(), KINDS.end(),
                              [kind](const FieldKindEntry& e) { return e.kind == kind; });
    if (entry == KINDS.end()) throw std::logic_error("a field kind without its entry");
    return *entry;
}

const FieldKindEntry* FieldKinds::Named(std::string_view name)
{
    // The start field's name is empty, so without this test an empty name would find its row.
    if (name.empty()) return nullptr;
    auto entry = std::find_if(KINDS.begin(), KINDS.end(),
                              [name](const FieldKindEntry& e) { return name == e.name; });
    // The pointer stays valid, since the table is constant; null means an unknown name.
    return entry == KINDS.end() ? nullptr : &*entry;
}

// Lists names in table order for use in a text: with false, "number, task, moveTo, moving, swap,
// rest".
std::string FieldKinds::Names(bool onlyThoseThatMayEnd)
{
    std::string names;
    for (const FieldKindEntry& e : KINDS) {
        // The start field has no name to offer, so it is left out whatever the flag.
        if (*e.name == '\0' || (onlyThoseThatMayEnd && !e.mayEnd)) continue;
        names += (names.empty() ? "" : ", ") + std::string(e.name);
    }
    return names;
}
