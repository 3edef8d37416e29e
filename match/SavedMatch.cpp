/*
 * Turns a match, held as a MatchState or as live tokens, into a flat GameData record, and takes
 * records to and from the file. Record and State are a pair: a value added to one needs its
 * counterpart in the other. Both ways of saving encode with ToBytes, where no bytes means failure,
 * and turn an error into a log line and a phrase key through Failed. Loading first flushes the
 * pending saves, then reads, decodes and drops photos that can't be used.
 */
#include "match/SavedMatch.h"

#include "match/Field.h"
#include "match/Player.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/system/BackgroundFileWriter.h"
#include "platform/system/File.h"
#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"
#include "platform/system/StorageSync.h"
#include "services/Overseer.h"

#include <algorithm>
#include <cerrno>

GameData SavedMatch::Record(const MatchState& state, const std::string& map)
{
    GameData record(state.playerCount());
    for (int i = 0; i < state.playerCount(); ++i) {
        const MatchPlayer& p = state.players[i];
        record.playerName[i] = p.name;
        record.red[i] = p.red;
        record.green[i] = p.green;
        record.blue[i] = p.blue;
        record.alpha[i] = p.alpha;
        if (p.photo) record.photo[i] = *p.photo;
        record.fieldNR[i] = p.field;
        record.turnsToMiss[i] = p.turnsToMiss;
    }
    record.activePlayer = state.active;
    // No winner is -1 in the state but 0 in the record, which is also the first player's index.
    // State tells the two apart by whether anyone has finished.
    record.winnerId = std::max(0, state.winner);
    record.map = map;
    record.gameMode = static_cast<int>(state.mode);
    for (const HouseTask& task : state.houseTasks) {
        record.houseTaskField.push_back(task.field);
        record.houseTaskText.push_back(task.text);
    }
    // An ended match is never continued; its record is a fresh turn's.
    if (state.stage != TurnStage::Over) {
        // For an ended match these fields keep the values a new GameData starts with, and only the
        // players, the board and the tasks carry over.
        record.turnStage = static_cast<int>(state.stage);
        record.thrown = state.thrown;
        // Each walk becomes two numbers in a row, player then target: player 1 to 14 and player 2
        // to 9 give 1, 14, 2, 9. State reads them back in the same order.
        for (const MatchState::Walk& w : state.walks) {
            record.walks.push_back(w.player);
            record.walks.push_back(w.to);
        }
        record.walkActs = state.walkActs;
        record.offer = state.offer;
        if (state.stage == TurnStage::TimerRunning) record.clockLeftMs = state.clockLeftMs;
    }
    return record;
}

MatchState SavedMatch::State(const GameData& record, std::vector<TrackField> track)
{
    MatchState s;
    // The track goes in before the players, since whether each has finished is worked out below
    // from the number of fields.
    s.track = std::move(track);
    for (int i = 0; i < record.playerCount(); ++i) {
        MatchPlayer p;
        p.name = record.playerName[i];
        p.red = record.red[i];
        p.green = record.green[i];
        p.blue = record.blue[i];
        p.alpha = record.alpha[i];
        if (record.photo[i])
            p.photo = std::make_shared<const std::vector<uint8_t>>(*record.photo[i]);
        p.field = record.fieldNR[i];
        // The record holds no finished flag. On a board of 40 fields, 40 counts as finished and 39
        // doesn't; the same record on a longer track could put that player back in play.
        p.finished = p.field >= s.fieldCount();
        // The list may be shorter than the players; those beyond its end keep MatchPlayer's own
        // value.
        if (static_cast<size_t>(i) < record.turnsToMiss.size())
            p.turnsToMiss = record.turnsToMiss[i];
        s.players.push_back(std::move(p));
    }
    // Stops at the shorter list, so texts still waiting for a field, as NewMatch can leave them,
    // don't become tasks here.
    for (size_t i = 0; i < record.houseTaskField.size() && i < record.houseTaskText.size(); ++i)
        s.houseTasks.push_back({record.houseTaskField[i], record.houseTaskText[i]});
    // Any number other than 1 is read as the first-home mode.
    s.mode = record.gameMode == 1 ? MatchMode::EveryoneHome : MatchMode::FirstHomeWins;
    s.active = record.activePlayer;
    s.winner = s.finishedCount() > 0 ? record.winnerId : -1;
    s.stage = static_cast<TurnStage>(record.turnStage);
    s.thrown = record.thrown;
    // Needs both halves of a pair, so an odd number at the end is ignored.
    for (size_t i = 0; i + 1 < record.walks.size(); i += 2)
        s.walks.push_back({record.walks[i], record.walks[i + 1]});
    s.walkActs = record.walkActs;
    s.offer = record.offer;
    if (s.stage == TurnStage::TimerRunning) {
        // Never more than the board's clock now gives (it may have been shortened since).
        const TrackField* field = s.landedField();
        const int full = field ? field->seconds * 1000 : 0;
        // A negative value stays as -1. With 45000 saved and a field that now gives 30 seconds,
        // 30000 is left; with no landed field the clock is at 0.
        s.clockLeftMs = record.clockLeftMs < 0 ? -1 : std::min(record.clockLeftMs, full);
    }
    return s;
}

GameData SavedMatch::NewMatch(std::vector<MatchPlayer> players, int first, const std::string& map,
                              MatchMode mode, std::vector<HouseTask> placed,
                              std::vector<std::string> toDraw)
{
    MatchState state;
    state.players = std::move(players);
    // The players may come from an earlier match, so their progress is cleared while name, colour
    // and photo stay.
    for (MatchPlayer& p : state.players) {
        p.field = 0;
        p.finished = false;
        p.turnsToMiss = 0;
    }
    state.active = first;
    state.mode = mode;
    state.houseTasks = std::move(placed);
    GameData record = Record(state, map);
    // The waiting texts go in without field numbers, which is how they differ from placed tasks.
    // When tasks are already placed, toDraw is ignored.
    if (record.houseTaskText.empty()) record.houseTaskText = std::move(toDraw);
    return record;
}

GameData SavedMatch::FromPlayers(const std::vector<Ref<Player>>& players, int activePlayer,
                                 int winner, int gameMode, const std::string& map)
{
    GameData record(static_cast<int>(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
        Player* p = players[i].get();
        // A lost token leaves its slot blank instead of closing the gap, so activePlayer and
        // winner still point at the right players.
        if (!p) continue;
        record.playerName[i] = p->playerName;
        Color c = p->GetColor();
        record.red[i] = c.r;
        record.green[i] = c.g;
        record.blue[i] = c.b;
        record.alpha[i] = c.a;
        if (const std::vector<uint8_t>* png = p->PhotoPng()) record.photo[i] = *png;
        record.fieldNR[i] = p->field ? p->field->number : 0;
        record.turnsToMiss[i] = p->turnsToMiss;
    }
    record.activePlayer = activePlayer;
    record.winnerId = winner;
    record.map = map;
    record.gameMode = gameMode;
    // The group's own tasks, as the fields show them.
    std::vector<Field*> fields;
    // The tasks are gathered from the fields in the scene, whichever objects hold them. Number and
    // text are added together, which keeps the two lists the same length for State.
    for (GameObject* obj : GameObject::AllInHierarchyOrder()) {
        fields.clear();
        obj->GetComponents(fields);
        for (const Field* f : fields)
            if (!f->houseTask.empty()) {
                record.houseTaskField.push_back(f->number);
                record.houseTaskText.push_back(f->houseTask);
            }
    }
    return record;
}

// Groups the error codes by what the players can be told. Code 0, which a record too large to
// encode carries, ends in the default phrase like any unlisted error.
const char* SavedMatch::FailurePhrase(int errorCode)
{
    switch (errorCode) {
    case StorageSync::NOT_KEPT:
        return "SaveNotKept";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "SaveFailedDiskFull";
    case EACCES:
    case EPERM:
    case EROFS:
        return "SaveFailedNoAccess";
    case EISDIR:
    case ENOTDIR:
    case ENOTEMPTY:
    case EEXIST:
    case ELOOP:
        return "SaveFailedInTheWay";
    default:
        return "SaveFailedOther";
    }
}

namespace {
constexpr const char* TOO_LARGE = "the record is too large";

// Splits a failure in two: the path and the technical reason go to the log, and only the phrase
// key goes back to the caller.
std::string Failed(const std::string& path, const std::string& why, int errorCode)
{
    Log::Error("The match can't be saved to " + path + ": " + why);
    return SavedMatch::FailurePhrase(errorCode);
}
} // namespace

std::string SavedMatch::Save(const std::vector<Ref<Player>>& players, int activePlayer, int winner,
                             int gameMode, const std::string& map, const std::string& path)
{
    return Save(FromPlayers(players, activePlayer, winner, gameMode, map), path);
}

std::string SavedMatch::Save(const GameData& record, const std::string& path)
{
    std::vector<uint8_t> bytes = record.ToBytes();
    // Set beforehand because the write is skipped when there are no bytes, and nothing else would
    // then give a reason.
    std::string why = TOO_LARGE;
    int code = 0;
    if (bytes.empty() || !File::WriteAllBytes(path, bytes, &why, &code))
        return Failed(path, why, code);
    return {};
}

void SavedMatch::Save(BackgroundFileWriter& writer, GameData record, const std::string& path,
                      Done done)
{
    // The closure owns the record, since it runs after this call has returned and on another
    // thread; it must not reach for live tokens or anything else of the scene.
    auto encode = [record = std::move(record)](std::string& why) {
        std::vector<uint8_t> bytes = record.ToBytes();
        if (bytes.empty()) why = TOO_LARGE;
        return bytes;
    };
    // The log line and the phrase on the frame's thread: the log is not the writer's to touch.
    auto said = [done = std::move(done)](const BackgroundFileWriter::Outcome& outcome) {
        std::string failure = outcome.written()
                                  ? std::string()
                                  : Failed(outcome.path, outcome.error, outcome.errorCode);
        if (done) done(failure);
    };
    writer.Write(path, std::move(encode), std::move(said));
}

std::optional<GameData> SavedMatch::Load(const std::string& path)
{
    Overseer::FlushSaves(); // the newest turn, not the one before it
    // No file is an ordinary case, so it is passed over without a log line.
    if (!File::Exists(path)) return std::nullopt;
    std::string why;
    auto bytes = File::ReadAllBytes(path, &why, RecordFormat::MAX_FILE_BYTES);
    if (!bytes) {
        Log::Warning("The saved match " + path + " can't be read: " + why);
        return std::nullopt;
    }
    bool newer = false;
    auto record = GameData::FromBytes(std::move(*bytes), &why, &newer);
    // Checked before the general failure, as neither case yields a record. A file from a newer
    // version is no damage, so it gets an info line rather than a warning.
    if (!record && newer) {
        Log::Info("The saved match " + path + " was " + std::string(RecordReader::NEWER_VERSION) +
                  "; it is kept as it is for that version");
        return std::nullopt;
    }
    if (!record) {
        Log::Warning("The saved match " + path + " can't be continued: " + why);
        return std::nullopt;
    }
    // Comes after the record is accepted, so an unusable photo costs the player the picture and
    // not the match.
    record->DropUnreadablePhotos();
    return record;
}

// The bytes are handed on undecoded and unchecked. An empty file and an unreadable one look the
// same to the caller.
std::vector<uint8_t> SavedMatch::LoadFile(const std::string& path)
{
    Overseer::FlushSaves();
    auto bytes = File::ReadAllBytes(path);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

// ---------------------------------------------------------------- the app's saved match

void SavedMatch::SaveForContinue(Overseer* overseer, GameData record, Done done)
{
    // The copy that found the folder taken was told it saves nothing; the other copy's file stays.
    if (Application::isDataReadOnly()) return;
    const std::string& path = Overseer::saveDirectory;
    if (!overseer) {
        // No supervisor to keep a writer (a bare test scene): written here and now.
        std::string failure = Save(record, path);
        // Here done runs before SaveForContinue returns, while with a supervisor it runs later; a
        // callback has to cope with both.
        if (done) done(failure);
        return;
    }
    Save(overseer->saveWriter(), std::move(record), path, std::move(done));
}

std::optional<GameData> SavedMatch::LoadForContinue()
{
    return Load(Overseer::saveDirectory);
}
