/*
 * Turns a match record into file bytes and back, and decides whether a record can be played.
 * ToBytes() writes the members in one fixed order and FromBytes() reads them in the same order,
 * skipping what older layouts lack, so the two have to change together with LAYOUT. A record read
 * from bytes is handed out only once Problem() has found nothing, which takes in TurnProblem() and
 * NameProblem(). ProblemOnBoard() comes after that, because it needs the board's field count and
 * uses the active player and winner as indices without checking them.
 */
#include "match/GameData.h"

#include "platform/core/Bounds.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Utf8.h"
#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"

#include <cmath>

// A negative count gives no players rather than a huge size. The names start empty, so the record
// fails Problem() until each is filled in; the house tasks, the walks and the turn keep their
// member defaults.
GameData::GameData(int players)
{
    size_t n = players > 0 ? static_cast<size_t>(players) : 0;
    playerName.assign(n, "");
    red.assign(n, 0);
    green.assign(n, 0);
    blue.assign(n, 0);
    alpha.assign(n, 0);
    photo.assign(n, std::nullopt);
    fieldNR.assign(n, 0);
    turnsToMiss.assign(n, 0);
}

// ---------------------------------------------------------------- file bytes

std::vector<uint8_t> GameData::ToBytes() const
{
    RecordWriter record(RECORD_TYPE, LAYOUT);
    size_t photoBytes = 0;
    for (const auto& png : photo)
        if (png) photoBytes += png->size() + 8;
    record.Reserve(photoBytes + 1024);
    record.WriteStringArray(playerName);
    record.WriteFloatArray(red);
    record.WriteFloatArray(green);
    record.WriteFloatArray(blue);
    record.WriteFloatArray(alpha);
    // Absent photos get an entry too, so that photo i still belongs to player i when the array is
    // read back.
    record.BeginArray(photo.size());
    for (const auto& png : photo) {
        if (png)
            record.WriteBytes(*png);
        else
            record.WriteAbsent();
    }
    record.WriteIntArray(fieldNR);
    record.WriteInt(activePlayer);
    record.WriteInt(winnerId);
    record.WriteString(map);
    record.WriteInt(gameMode);
    record.WriteIntArray(houseTaskField);
    record.WriteStringArray(houseTaskText);
    record.WriteIntArray(turnsToMiss);
    record.WriteInt(turnStage);
    record.WriteInt(thrown);
    record.WriteIntArray(walks);
    // Two flags share one number: walkActs is bit 0 and offer bit 1, so a walk that acts without
    // an offer writes 1 and both together write 3. ReadTurn() takes them apart again.
    record.WriteInt((walkActs ? 1 : 0) | (offer ? 2 : 0));
    record.WriteInt(clockLeftMs);
    return std::move(record).TakeBytes();
}

namespace {
// Layout 4's turn: stage, throw, walks, and the two flags; false for flags that can't be.
bool ReadTurn(RecordReader& record, GameData& data)
{
    // These reads follow the order of ToBytes(). The walks are bounded at four numbers, a player
    // and a field for each of a swap's two.
    data.turnStage = record.ReadInt();
    data.thrown = record.ReadInt();
    data.walks = record.ReadIntArray(2 * GameData::MOST_WALKS);
    const int flags = record.ReadInt();
    data.walkActs = (flags & 1) != 0;
    data.offer = (flags & 2) != 0;
    // A negative number or a bit above the known two refuses the record; a 4 would otherwise pass
    // as both flags off.
    return flags >= 0 && flags <= 3;
}
} // namespace

std::optional<GameData> GameData::FromBytes(std::vector<uint8_t> bytes, std::string* error,
                                            bool* newer)
{
    // The caller may pass no error string. The nullopt becomes the empty result, so each refusal
    // below is a single return.
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    auto record = RecordReader::FromBytes(std::move(bytes), RECORD_TYPE, LAYOUT, &why, newer);
    if (!record) return fail(why);

    // Every per-player array is bounded by the player limit before anything is read into it.
    constexpr size_t most = Bounds::MAX_PLAYERS;
    GameData data;
    data.playerName = record->ReadStringArray(most);
    data.red = record->ReadFloatArray(most);
    data.green = record->ReadFloatArray(most);
    data.blue = record->ReadFloatArray(most);
    data.alpha = record->ReadFloatArray(most);
    // The count comes first, then one optional entry for each photo. The loop stops at the first
    // failed read instead of running on to the stated count.
    size_t photos = record->ReadArray(most);
    for (size_t i = 0; i < photos && record->ok(); ++i)
        data.photo.push_back(record->ReadOptionalBytes());
    data.fieldNR = record->ReadIntArray(most);
    data.activePlayer = record->ReadInt();
    data.winnerId = record->ReadInt();
    data.map = record->ReadString();
    data.gameMode = record->ReadInt();
    // The layout decides which later members follow. A layout 3 record brings house tasks and
    // turns to miss, but keeps the defaults for the turn (waiting for the throw, no walks) and for
    // the clock (-1).
    const uint16_t layout = record->layout();
    // A format 1 file of layout 2 goes on after the mode; one of layout 1 ends there.
    const bool houseTasks =
        layout == RecordFormat::UNSTATED_LAYOUT ? record->ok() && !record->atEnd() : layout >= 2;
    if (houseTasks) {
        data.houseTaskField = record->ReadIntArray(Bounds::MAX_FIELDS);
        data.houseTaskText = record->ReadStringArray(Bounds::MAX_FIELDS);
    }
    if (layout >= 3) data.turnsToMiss = record->ReadIntArray(most);
    if (layout >= 4 && !ReadTurn(*record, data))
        return fail("an impossible match record: the turn's flags");
    if (layout >= 5) data.clockLeftMs = record->ReadInt();
    if (!record->Finish()) return fail("not a match record (" + record->error() + ")");
    // Records from before layout 3 bring no turns to miss, so everyone gets 0 and the array has
    // one entry per player.
    if (data.turnsToMiss.empty()) data.turnsToMiss.assign(data.playerName.size(), 0);

    if (std::string problem = data.Problem(); !problem.empty())
        return fail("an impossible match record: " + problem);
    return data;
}

bool GameData::IsNewerFile(const std::string& path)
{
    return RecordReader::IsNewer(path, RECORD_TYPE, LAYOUT);
}

// ---------------------------------------------------------------- checks

std::string GameData::Problem() const
{
    size_t n = playerName.size();
    if (n < static_cast<size_t>(Bounds::MIN_PLAYERS)) return "no players";
    if (n > static_cast<size_t>(Bounds::MAX_PLAYERS))
        return std::to_string(n) + " players, more than " + std::to_string(Bounds::MAX_PLAYERS);
    // The lengths have to be compared before the loop over the players at the end, which uses one
    // index for all these arrays.
    if (red.size() != n || green.size() != n || blue.size() != n || alpha.size() != n ||
        photo.size() != n || fieldNR.size() != n)
        return "the per-player arrays have different lengths";
    if (activePlayer < 0 || static_cast<size_t>(activePlayer) >= n)
        return "active player " + std::to_string(activePlayer) + " of " + std::to_string(n);
    if (winnerId < 0 || static_cast<size_t>(winnerId) >= n)
        return "winner " + std::to_string(winnerId) + " of " + std::to_string(n);
    if (gameMode != 0 && gameMode != 1) return "game mode " + std::to_string(gameMode);
    if (map.empty() || map.size() > Bounds::MAX_MAP_NAME_BYTES) return "no usable board name";
    if (!turnsToMiss.empty() && turnsToMiss.size() != n)
        return "the turns to miss are not one per player";
    for (int turns : turnsToMiss)
        if (turns < 0 || turns > MOST_TURNS_TO_MISS)
            return std::to_string(turns) + " turns to miss";
    if (houseTaskField.size() != houseTaskText.size())
        return "house tasks and their fields differ in number";
    // Field 0 is the start and can't carry a house task, hence the test for 0 as well as for
    // negative numbers.
    for (int field : houseTaskField)
        if (field <= 0 || field > Bounds::MAX_FIELDS)
            return "a house task on field " + std::to_string(field);
    for (const std::string& task : houseTaskText)
        if (task.empty() || !Utf8::IsValid(task) ||
            Utf8::CodePointCount(task) > Bounds::MAX_TASK_CHARS)
            return "a house task that is empty, too long or not UTF-8 text";
    if (std::string why = TurnProblem(); !why.empty()) return why;
    for (size_t i = 0; i < n; ++i) {
        if (std::string why = NameProblem(playerName[i]); !why.empty())
            return "player " + std::to_string(i) + ": " + why;
        if (fieldNR[i] < 0) return "player " + std::to_string(i) + " on a negative field";
        // A finisher's ghost number is at most the field count plus the player count, so this is
        // the highest number on the largest board. ProblemOnBoard() applies the tighter limit of
        // the actual board.
        if (fieldNR[i] > Bounds::MAX_FIELDS + Bounds::MAX_PLAYERS)
            return "player " + std::to_string(i) + " beyond any board";
        // The range test is negated so that NaN is refused too: both comparisons are false for it.
        for (float channel : {red[i], green[i], blue[i], alpha[i]})
            if (!(channel >= 0 && channel <= 1))
                return "player " + std::to_string(i) + " has a colour channel outside 0..1";
    }
    return {};
}

std::string GameData::TurnProblem() const
{
    // The stages a saved match may be in: from waiting for the throw to the clock running.
    constexpr int LAST_SAVED_STAGE = 5;
    constexpr int THROWN = 1, WALKING = 2;
    if (turnStage < 0 || turnStage > LAST_SAVED_STAGE)
        return "turn stage " + std::to_string(turnStage);
    // 0 stands for no number thrown and is accepted here; the next check refuses it in the stage
    // that needs a number.
    if (thrown < 0 || thrown > 6) return "a throw of " + std::to_string(thrown);
    if (turnStage == THROWN && thrown == 0) return "a throw without its number";
    if (walks.size() % 2 != 0 || walks.size() > 2 * MOST_WALKS) return "walks that do not pair";
    const bool walking = turnStage == THROWN || turnStage == WALKING;
    // The two sides are equal exactly when they contradict each other: a walking stage with no
    // walks, or a standing stage with some left over.
    if (walking == walks.empty()) return "walks that do not fit the turn's stage";
    constexpr int TIMER_RUNNING = 5;
    // -1 means no time was kept and passes in every stage, also with the clock running. A value
    // from 0 up needs stage 5, so 30000 ms is accepted there and refused in stage 3.
    if (clockLeftMs < -1 || clockLeftMs > MOST_CLOCK_MS ||
        (clockLeftMs >= 0 && turnStage != TIMER_RUNNING))
        return "a clock's " + std::to_string(clockLeftMs) + " ms left outside a running clock";
    // The even length checked above keeps i + 1 in range. A list of 2, 17 is player 2 walking to
    // field 17.
    for (size_t i = 0; i < walks.size(); i += 2) {
        if (walks[i] < 0 || walks[i] >= playerCount())
            return "a walk of player " + std::to_string(walks[i]);
        if (walks[i + 1] < 0 || walks[i + 1] > Bounds::MAX_FIELDS)
            return "a walk to field " + std::to_string(walks[i + 1]);
    }
    return {};
}

std::string GameData::NameProblem(std::string_view name)
{
    if (name.empty()) return "an empty name";
    // As the task lists have it: bytes that are no text would be drawn as boxes.
    if (!Utf8::IsValid(name)) return "a name that is not UTF-8 text";
    // The limit counts code points, not bytes, so an accented letter stored in two bytes counts
    // once.
    if (Utf8::CodePointCount(name) > Bounds::MAX_NAME_CHARS)
        return "a name longer than " + std::to_string(Bounds::MAX_NAME_CHARS) + " characters";
    return {};
}

std::string GameData::ProblemOnBoard(int fieldsCount) const
{
    // Finishers stand on ghost numbers fieldsCount + 1 ... fieldsCount + players.
    const int n = playerCount();
    // With 40 fields and 4 players the track is 0 to 39 and the ghost numbers end at 44, so 45 is
    // refused. Every number from 40 up counts as home, while 39, the finish itself, does not.
    int finished = 0;
    for (int i = 0; i < n; ++i) {
        if (fieldNR[i] > fieldsCount + n)
            return "player " + std::to_string(i) + " on field " + std::to_string(fieldNR[i]) +
                   " of a board with " + std::to_string(fieldsCount) + " fields";
        if (fieldNR[i] >= fieldsCount) ++finished;
    }
    if (gameMode == 0 && finished > 0) return "a player has finished, yet the match goes on";
    for (size_t i = 1; i < walks.size(); i += 2)
        if (walks[i] >= fieldsCount)
            return "a walk to field " + std::to_string(walks[i]) + " of a board with " +
                   std::to_string(fieldsCount) + " fields";
    // A player who is home may be on turn only at stage 0. At a later stage the throw, walk or
    // message would belong to someone who has left the track.
    if (turnStage != 0 && fieldNR[activePlayer] >= fieldsCount)
        return "the player on turn is home, yet the turn goes on";
    // Once someone is home, the winner has to be home as well. Before that only 0 is accepted,
    // which then names no winner although it is also the first player's index.
    const bool winnerFinished = fieldNR[winnerId] >= fieldsCount;
    if (finished > 0 && !winnerFinished) return "the winner has not finished";
    if (finished == 0 && winnerId != 0) return "a winner before anyone has finished";
    return {};
}

int GameData::DropUnreadablePhotos()
{
    int dropped = 0;
    for (size_t i = 0; i < photo.size(); ++i) {
        if (!photo[i]) continue;
        // The header alone: the pixels are decoded once, when the token is made.
        int width = 0, height = 0;
        std::string why;
        if (PngCodec::ReadSize(*photo[i], width, height, &why, Bounds::MAX_PHOTO_SIDE)) continue;
        // The names can be fewer than the photos if the lengths haven't been checked yet; the
        // index then serves as the name in the log.
        std::string who = i < playerName.size() ? playerName[i] : std::to_string(i);
        Log::Warning("The saved photo of " + who + " is not a PNG picture (" + why +
                     "); the player goes on without a photo");
        // The entry is emptied, not erased: erasing would move later players' photos to the wrong
        // player and break the equal lengths that Problem() demands.
        photo[i].reset();
        ++dropped;
    }
    return dropped;
}
