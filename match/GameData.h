// The match record: per player a name, a colour, a photo (PNG bytes) and a field number, plus
// whose turn it is, the winner, the board scene, the game mode, the group's own tasks, the
// turns each player sits out and how far the turn has gone. What the saved match file
// holds and what the setup screen hands to the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData {
  public:
    static constexpr const char* RECORD_TYPE = "GameData";
    // The values of the record file, bumped with every change to them:
    //   1: the players, the turn, the winner, the board and the mode;
    //   2: then the group's own tasks and their fields;
    //   3: then the turns to miss;
    //   4: then the turn's stage, its throw, the walks under way and what the message does;
    //   5: then the running task clock's time left.
    // Every earlier layout still reads (format 1 files state none: 1 or 2 by what they hold);
    // those before 4 continue at the start of the active player's turn, those before 5 with a
    // running clock at its full time.
    static constexpr uint16_t LAYOUT = 5;
    static constexpr int MOST_WALKS = 2; // a swap's two
    static constexpr const char* DEFAULT_MAP = "Standard";
    static constexpr int MOST_TURNS_TO_MISS = 1;     // one rest at a time
    static constexpr int MOST_CLOCK_MS = 600 * 1000; // a board's longest task clock

    std::vector<std::string> playerName;
    std::vector<float> red, green, blue, alpha; // colour channels, 0..1
    // PNG file bytes; none (not empty) for a player without a photo.
    std::vector<std::optional<std::vector<uint8_t>>> photo;
    // 0 the start field, 1... the track; the board's field count or more: a finisher's ghost
    // number.
    std::vector<int> fieldNR;
    int activePlayer = 0;
    int winnerId = 0;
    std::string map = DEFAULT_MAP; // the board scene's name
    int gameMode = 0;              // 0: first home wins; 1: play on until all are home
    // The group's own tasks of this match: houseTaskText[i] shows on field houseTaskField[i].
    // A new match's record may carry texts without fields yet: the board draws the fields.
    // Records from before hold neither and play the board's own tasks.
    std::vector<int> houseTaskField;
    std::vector<std::string> houseTaskText;
    // Per player, the turns to sit out (a rest field's: 0 or 1). Records from before hold none,
    // read as 0 for everyone.
    std::vector<int> turnsToMiss;
    // How far the turn had gone (MatchState's TurnStage as a number: 0 waiting for the throw),
    // the number thrown, the walks still to end (player, field, player, field...), whether the
    // field reached at their end acts, and whether the shown message's button sends on.
    int turnStage = 0;
    int thrown = 0;
    std::vector<int> walks;
    bool walkActs = true;
    bool offer = false;
    // A running task clock's milliseconds left (0: the time is up); -1 with no clock running,
    // and in records from before, which kept none.
    int clockLeftMs = -1;

    GameData() = default;
    // Every array sized for that many players: names empty, no photos, numbers 0.
    explicit GameData(int players);

    int playerCount() const { return static_cast<int>(playerName.size()); }

    // The record file's bytes (RecordFormat, type "GameData", LAYOUT), members in the order
    // above.
    std::vector<uint8_t> ToBytes() const;
    // None, with the reason, for bytes that are not a match record or hold an impossible one;
    // newer, when given, tells a record from a newer version of the game (to be kept as it is).
    // Photo bytes that do not decode as PNG read as no photo, with a warning line each.
    static std::optional<GameData> FromBytes(std::vector<uint8_t> bytes,
                                             std::string* error = nullptr, bool* newer = nullptr);
    // The file at path holds a match record from a newer version of the game.
    static bool IsNewerFile(const std::string& path);

    // Why the record can't be played, or "" when it can: arrays of different lengths, fewer or
    // more players than Bounds allows, a name out of bounds, an active player or winner out of
    // range, a field number below 0 or beyond any board, a colour channel outside 0..1, a game
    // mode other than 0 and 1, turns to miss not one per player or outside 0..1,
    // house tasks without their fields, on no field, empty or too long, a stage of the turn
    // that does not exist or does not fit its throw and walks, walks of players not in it, a
    // clock's time left outside a running clock or beyond the longest.
    std::string Problem() const;
    // Why the record can't be played on a board with that many fields (start included), or "":
    // a field past the finishers' ghost numbers, a finished player in mode 0, a winner who has
    // not finished while someone has (or a winner before anyone has). Only on a record without
    // a Problem().
    std::string ProblemOnBoard(int fieldsCount) const;
    // Why a player's name can't be used, or "": empty, or longer than Bounds::MAX_NAME_CHARS
    // code points. Names are taken as typed: nothing is trimmed.
    static std::string NameProblem(std::string_view name);
    // Why the turn's stage, throw and walks can't be, or "" (part of Problem).
    std::string TurnProblem() const;
    // Replaces photos that are not PNG pictures, or larger than Bounds::MAX_PHOTO_SIDE, by none
    // (read from their headers: nothing is decoded); returns how many were dropped.
    int DropUnreadablePhotos();
};
