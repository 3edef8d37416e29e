// Plays the game by itself through the real input path, for demos and soak runs: it presses
// the dice button, swipes the die and presses the message buttons after a short pause, and
// after each match reports the winner and the ranking.
//
// It lives on an object kept across scene loads; between matches, back on the menu, it asks
// its startMatch callback for the next one, and quits the app after the last.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"

#include <functional>
#include <string>

class Button;
class RandomSource;
class Dice;
class ScriptedInput;

class AutoplayBot final : public Component {
  public:
    int matches = -1; // matches to play before quitting; -1: for ever
    // Opens the board for a new match (the program's --new-match path).
    std::function<void()> startMatch;
    // Where the result lines go; standard output unless set.
    std::function<void(const std::string&)> report;

    // Seconds a player takes to react to what the game shows.
    static constexpr float SHORTEST_PAUSE = 0.3f;
    static constexpr float LONGEST_PAUSE = 0.9f;

    // A bot on a fresh object that outlives scene changes.
    // Its swipes and pauses are drawn from the engine's source of chance, as the match's are.
    static AutoplayBot* Create(int matches, std::function<void()> startMatch);

    int matchesPlayed() const { return played; }
    int throwsMade() const { return throws; }
    // "Match 2: Ann wins. Ranking: 1. Ann, 2. Bob - 23"; empty outside a finished match.
    static std::string ResultLine(int matchNumber);
    // "Match 2: our tasks on fields 4 (Clap), 9 (Sing)"; empty on a board without them.
    static std::string HouseTasksLine(int matchNumber);

  private:
    void Start() override;
    FrameTask Play();
    void Report(const std::string& line);
    FrameTask Pause();
    FrameTask Click(Button& button);
    FrameTask SwipeDie();
    // What the game waits for, in the order a player would see it.
    Button* DialogButton() const;
    Button* DiceButton() const;
    Dice* ReadyDie() const;
    bool MatchOver() const;
    bool OnMenu() const;
    ScriptedInput* Journal() const;

    RandomSource& chance() const;
    int played = 0;
    int throws = 0;
    bool reported = false; // the current match's result went out
};
