// The saved match file: written from the live tokens each time the turn passes, atomically and
// off the frame, and read back, checked, when a match is continued.
#pragma once

#include "match/GameData.h"
#include "match/MatchState.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BackgroundFileWriter;
class Overseer;
class Player;

class SavedMatch {
  public:
    // The one way from a match to its record and back: what a save writes, what Play again
    // hands on, what a new match from the setup screen begins with. Photos are the players'
    // PNG bytes, shared, never copied into the state.
    static GameData Record(const MatchState& state, const std::string& map);
    // The state of a record on a board with that track: finishers are those past its end; a
    // record of an earlier layout is at the start of the active player's turn.
    static MatchState State(const GameData& record, std::vector<TrackField> track);
    // A new match's record, through Record: these players on the start, first to throw, the
    // board, the mode and the house tasks with their fields; or, when none are placed yet,
    // the texts for the board to draw fields for.
    static GameData NewMatch(std::vector<MatchPlayer> players, int first, const std::string& map,
                             MatchMode mode, std::vector<HouseTask> placed,
                             std::vector<std::string> toDraw = {});

    // The record of the live tokens: names, colours, photos (PNG bytes reused while a photo is
    // unchanged) and field numbers.
    static GameData FromPlayers(const std::vector<Ref<Player>>& players, int activePlayer,
                                int winner, int gameMode, const std::string& map);
    // Writes it atomically: a crash or a failed write leaves the previous turn's file or this
    // one. Returns "" when saved, else the phrase key that tells the players why not
    // ("SaveFailedDiskFull", "SaveFailedNoAccess", "SaveFailedInTheWay", "SaveFailedOther").
    static std::string Save(const std::vector<Ref<Player>>& players, int activePlayer, int winner,
                            int gameMode, const std::string& map, const std::string& path);
    static std::string Save(const GameData& record, const std::string& path);
    // The same on the writer's thread: the record is encoded and written there, and done hears
    // "" or the phrase key on the thread that polls the writer. A record that a newer one
    // replaces before its turn is never written, and its done never called.
    using Done = std::function<void(const std::string& failurePhrase)>;
    static void Save(BackgroundFileWriter& writer, GameData record, const std::string& path,
                     Done done);
    // The phrase key for a write that failed with that errno.
    static const char* FailurePhrase(int errorCode);
    // None without a file; none with a warning line for a file that is not a match record or
    // holds an impossible one.
    static std::optional<GameData> Load(const std::string& path);
    // The whole file; empty when it can't be read.
    static std::vector<uint8_t> LoadFile(const std::string& path);

    // The app's saved match, the one Continue resumes (Overseer::saveDirectory). Written on the
    // supervisor's writer (here and now without one, in a bare scene); done hears, on a later
    // frame, "" when the match was saved, else the phrase key of why not (as Save above).
    static void SaveForContinue(Overseer* overseer, GameData record, Done done);
    static std::optional<GameData> LoadForContinue();
};
