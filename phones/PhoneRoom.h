// The table's phones as the rules see them: which connection speaks for which player, their
// secrets, and what a phone may do now. Knows nothing of sockets or scenes: messages come in,
// actions for the game and replies for the phones go out, so every rule is tested without a
// network.
#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonMessage;

class PhoneRoom {
  public:
    // A text message's largest size; every message the page sends is far smaller.
    static constexpr size_t MAX_TEXT_BYTES = 2048;
    // A photo's largest size: a 512-pixel PNG of a face is well under it.
    static constexpr size_t MAX_PHOTO_BYTES = size_t{768} << 10;
    // How far a swipe may reach, in pad heights; the pad itself is one.
    static constexpr float MAX_SWIPE = 2;
    // Random bytes of a phone's secret (sent as hex).
    static constexpr size_t SECRET_BYTES = 16;

    // What the phones are told about the table, filled by the scene's adapter each frame.
    struct Table {
        bool joining = false;             // the setup screen: phones may add players
        std::vector<std::string> players; // the rows' or the match's names, in order
        // On the setup screen, the saved match's players: a phone may take one's seat for
        // Continue without adding a row.
        std::vector<std::string> saved;
        int active = -1;        // whose turn it is; -1 for no one's
        bool throwOpen = false; // the active player may throw now
        uint32_t turn = 0;      // names the throw now open, so a late swipe is known
        std::string task;       // a task shown to taskFor, answered with its button
        std::string taskButton; // the button's caption ("Done!", "Let's go!")
        int taskFor = -1;
        // The task's clock: offered (its start waits), running, or its time up; whole seconds.
        bool clockOffered = false;
        bool clockRunning = false;
        bool timeUp = false;
        int clockSeconds = 0;
        bool over = false;
        // The lines the phones show, in the game's language.
        std::string turnLine;  // "Ann's turn"
        std::string throwLine; // "your throw!"
        std::string waitLine;  // on the setup screen, before the match starts
        std::string overLine;  // "Ann wins!"
    };

    // What the game is asked to do; always for the player of the phone that asked.
    struct Action {
        enum class Kind { Join, Photo, Swipe, Done, StartClock };
        Kind kind;
        std::string player;
        Color colour;             // Join
        std::vector<uint8_t> png; // Photo
        float x = 0, y = 0;       // Swipe: pad heights, x right, y up
    };

    struct Outgoing {
        uint64_t connection;
        std::string text;
        bool close = false; // then close the connection
    };

    void Opened(uint64_t connection);
    // The player stays with the room: the phone may come back with its secret.
    void Closed(uint64_t connection);
    // One message. Anything not allowed now is ignored with a log line (never its secret).
    std::vector<Action> Receive(uint64_t connection, bool binary, std::string_view data,
                                const Table& table);
    // Tells every joined phone what changed since it was last told.
    void Show(const Table& table);
    std::vector<Outgoing> TakeOutgoing();

    // Phones whose connection is open and that joined as a player.
    int phonesIn() const;
    // Whether a phone joined as this player (connected now or not).
    bool HasPlayer(const std::string& name) const;
    // The players a phone joined as.
    std::vector<std::string> Players() const;
    // The seats a phone may take now by its player's name, no phone holding them: a match's
    // players (a match continued in a new run, a player who came without a phone), or on the
    // setup screen the saved match's.
    std::vector<std::string> FreeSeats(const Table& table) const;
    // A row went on the setup screen: its phone no longer speaks for anyone.
    void Forget(const std::string& player);
    // The row's name was changed on the screen: the phone speaks for the new name.
    void Rename(const std::string& from, const std::string& to);
    // A fresh room: no phones, no secrets, no connection (a new server numbers them afresh).
    void Clear();
    // The opening message: the colours a phone may pick and the page's texts. A new one (the
    // game's language changed) goes at once to every phone that is connected.
    void SetGreeting(std::string text);

  private:
    struct Seat {
        std::string player;
        std::string secret;
        uint64_t connection = 0; // 0 while the phone is away
        std::string shown;       // the last status sent
    };

    // An open connection and the free seats it was last offered (before it joins).
    struct Connection {
        uint64_t id = 0;
        std::string offered;
    };

    Seat* SeatOf(uint64_t connection);
    bool IsOpen(uint64_t connection) const;
    std::string Offer(const Table& table) const;
    Seat* SeatWithSecret(std::string_view secret);
    void Join(uint64_t connection, const JsonMessage& message, const Table& table,
              std::vector<Action>& actions);
    void Rejoin(uint64_t connection, const JsonMessage& message, const Table& table);
    void Take(uint64_t connection, Seat& seat, const Table& table);
    std::optional<Action> Swipe(const Seat& seat, const JsonMessage& message, const Table& table);
    std::optional<Action> Done(const Seat& seat, const JsonMessage& message, const Table& table);
    std::optional<Action> StartClock(const Seat& seat, const JsonMessage& message,
                                     const Table& table);
    std::optional<Action> Photo(const Seat& seat, std::string_view data, const Table& table);
    std::string Status(const Seat& seat, const Table& table) const;
    void Refuse(uint64_t connection, std::string_view why);
    static std::string NewSecret();

    std::vector<Seat> seats;
    std::vector<Connection> open; // joined or not
    std::vector<Outgoing> outgoing;
    std::string greeting;
};
