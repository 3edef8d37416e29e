// The match as plain data: the players, whose turn it is, how far the turn has gone, the board's
// track as the rules see it; and the turn's actions, each refused (false, nothing changed) when
// it may not happen now. The scene shows this state and sends the actions; the save holds it.
#pragma once

#include "match/FieldKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MatchPlayer {
    std::string name;
    float red = 1, green = 1, blue = 1, alpha = 1; // 0..1
    // PNG file bytes, shared with whoever shows them; null for a player without a photo.
    std::shared_ptr<const std::vector<uint8_t>> photo;
    int field = 0; // 0 the start; a finisher's ghost number (the track's length or more)
    bool finished = false;
    int turnsToMiss = 0; // a rest field's: 0 or 1
};

// What the rules need of one field, from the board file.
struct TrackField {
    FieldKind kind = FieldKind::Number;
    int moveTo = 0;  // MoveTo: the field it sends to
    int steps = 0;   // Moving: how far it sends, negative for back
    int seconds = 0; // a task's clock; 0: none
};

struct HouseTask {
    int field = 0;
    std::string text;
};

enum class MatchMode { FirstHomeWins = 0, EveryoneHome = 1 };

enum class TurnStage {
    AwaitingThrow, // the active player may throw
    Thrown,        // the die read `thrown`: the token walks that far
    Walking,       // a field sends tokens on (moveTo, moving, swap)
    FieldPending,  // a token has arrived: its field has not acted yet
    TaskShown,     // the field's message waits for its button (a task, an offer, a rest)
    TimerRunning,  // the task's clock has been started
    Over,          // the match has ended
};

class MatchState {
  public:
    static constexpr int LOWEST_THROW = 1;
    static constexpr int HIGHEST_THROW = 6;

    std::vector<MatchPlayer> players; // in turn order
    std::vector<TrackField> track;    // [0] the start, back() the finish
    std::vector<HouseTask> houseTasks;
    MatchMode mode = MatchMode::FirstHomeWins;
    int active = 0;  // whose turn it is
    int winner = -1; // -1 until someone has won
    TurnStage stage = TurnStage::AwaitingThrow;
    int thrown = 0; // the die's number in this turn, 0 before the throw

    // One token's walk to one field; a field that sends on queues walks (a swap two).
    struct Walk {
        int player = 0;
        int to = 0;
    };
    std::vector<Walk> walks; // Thrown, Walking: the walks still to end, the first under way
    bool walkActs = true;    // the field at the end of the walks acts (not after a swap)
    // TaskShown / TimerRunning: the button sends tokens on (an offer), else it passes the turn.
    bool offer = false;
    // TimerRunning: the clock's milliseconds left (0 once the time is up); -1 when not known (a
    // record from before kept none), and then the clock runs its full time again.
    int clockLeftMs = -1;

    // What the last passing of the turn has to tell: a finisher's place, who sat out.
    struct News {
        int finished = -1; // the player who just finished (mode EveryoneHome), else -1
        int place = 0;
        std::vector<int> rested;
    };
    News news;

    int fieldCount() const { return static_cast<int>(track.size()); }
    int lastField() const { return fieldCount() - 1; }
    int playerCount() const { return static_cast<int>(players.size()); }
    int finishedCount() const;
    // The field the active player stands on, and what it is (a house task on it makes it a task).
    const TrackField* landedField() const;
    FieldKind landedKind() const;
    const HouseTask* HouseTaskOn(int field) const;
    // The board's own task fields that a house task may take: the finish left out.
    std::vector<int> TaskFields() const;
    // The player a lander on a swap field trades places with: the unfinished player furthest
    // along, other than the lander, if further; ties to the first in turn after the lander.
    // -1 for none.
    int LeaderAhead(int lander) const;
    static int LeaderAhead(const std::vector<int>& fields, const std::vector<bool>& finished,
                           int lander);
    // The next walk's end, or -1 when no walk is under way.
    int walkingTo() const { return walks.empty() ? -1 : walks.front().to; }
    int walker() const { return walks.empty() ? -1 : walks.front().player; }

    // ---- the turn's actions; each returns whether it happened.
    // The die settled on pips for player: only the active player, only awaiting a throw.
    bool Throw(int player, int pips);
    // player's token reached field: only the walk under way, at its end.
    bool Land(int player, int field);
    // The field reached acts: passes the turn, shows its task or offer, ends the player's race.
    bool ApplyField();
    // The task's clock starts: only a shown board task with a clock.
    bool StartClock(int player);
    // The running clock has ms left: only while it runs, never more than it had, never below 0.
    bool CountClock(int ms);
    // The shown message's button: an offer sends tokens on, the rest pass the turn.
    bool Confirm(int player);

    // Why the state can't be played, or "" (checked on records read back).
    std::string Problem() const;

  private:
    // The turn goes to the next player still racing; who must miss a turn is passed over once.
    void PassTurn();
    void Finish(int player);
    void SendOn();
    bool OnTurn(int player) const
    {
        return player == active && active >= 0 && active < playerCount() &&
               stage != TurnStage::Over;
    }
};
