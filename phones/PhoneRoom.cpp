/*
 * Turns what phones send into actions for the game and queued replies. Receive checks that the
 * connection is open and hands the message to a handler, which weighs it against the caller's
 * Table and either yields an action or logs why not. Replies gather in one queue until
 * TakeOutgoing empties it. A seat ties a player's name to a secret and outlives its connection, so
 * a phone that drops out can claim it again. Show compares each phone's new text with the last one
 * queued for it and sends only differences.
 */
#include "phones/PhoneRoom.h"

#include "match/PlayerPalette.h"
#include "platform/core/Bounds.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/net/JsonMessage.h"
#include "services/Lang.h"
#include "setup/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {
void Ignored(std::string_view why)
{
    Log::Info("Phones: ignored " + std::string(why));
}

// Gives the first match, or -1 for a name not in the list. Table also uses -1 for "no one", so
// callers that compare the two must rule out -1 separately.
int IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Compares every byte whatever the first difference: how long a wrong secret takes says nothing.
bool SameSecret(std::string_view a, std::string_view b)
{
    // Leaves early on length alone, which gives nothing away since NewSecret makes every secret
    // equally long; it also keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    // Each pair of bytes is XORed and the results are ORed together, so zero is left only if every
    // pair was equal.
    return differ == 0;
}

// The phrase a refusal shows, with the number the limits' phrases name.
std::string Phrase(std::string_view key)
{
    // A key without a phrase is shown as it is, so a refusal still carries a reason.
    if (!Lang::HasPhrase(key)) return std::string(key);
    if (key == "TooManyPlayers") return Lang::Phrase(key, {{"count", Bounds::MAX_PLAYERS}});
    if (key == "NameTooLong") return Lang::Phrase(key, {{"count", Bounds::MAX_NAME_CHARS}});
    return Lang::Phrase(key);
}
} // namespace

std::string PhoneRoom::NewSecret()
{
    // Not the game's seeded chance: a secret must not follow from a seed anyone can see.
    std::random_device device;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string secret;
    for (size_t i = 0; i < SECRET_BYTES; ++i) {
        // One byte becomes two hex digits, high half first: 0xa7 gives 'a' then '7'. The 16 bytes
        // make 32 characters.
        const unsigned byte = device() & 0xff;
        secret += HEX[byte >> 4];
        secret += HEX[byte & 15];
    }
    return secret;
}

void PhoneRoom::SetGreeting(std::string text)
{
    // Setting the same text again costs nothing; without this each call would resend it to every
    // phone.
    if (text == greeting) return;
    greeting = std::move(text);
    for (Connection& connection : open) {
        outgoing.push_back({connection.id, greeting});
        connection.offered.clear(); // the page shows its seats again in the new words
    }
}

// If the greeting is not set yet, SetGreeting sends it later, since the connection is already
// listed. The free seats follow with the next Show, because nothing has been offered yet.
void PhoneRoom::Opened(uint64_t connection)
{
    open.push_back({connection, {}});
    if (!greeting.empty()) outgoing.push_back({connection, greeting});
}

void PhoneRoom::Closed(uint64_t connection)
{
    std::erase_if(open, [&](const Connection& c) { return c.id == connection; });
    // Only the link is cut: name and secret stay for Rejoin. If the phone has already come back on
    // a newer connection, the seat no longer names this one, so the late close of the old one
    // leaves it alone.
    if (Seat* seat = SeatOf(connection)) {
        seat->connection = 0;
        seat->shown.clear();
        Log::Info("Phones: " + Log::ForTerminal(seat->player) + "'s phone went away");
    }
}

PhoneRoom::Seat* PhoneRoom::SeatOf(uint64_t connection)
{
    // Every seat whose phone is away holds 0, so looking up 0 would find one of those. The pointer
    // returned points into seats and does not outlast an insertion or removal there.
    if (connection == 0) return nullptr;
    for (Seat& seat : seats)
        if (seat.connection == connection) return &seat;
    return nullptr;
}

bool PhoneRoom::IsOpen(uint64_t connection) const
{
    return std::any_of(open.begin(), open.end(),
                       [&](const Connection& c) { return c.id == connection; });
}

PhoneRoom::Seat* PhoneRoom::SeatWithSecret(std::string_view secret)
{
    // Goes through all seats even after a match, so the time taken does not tell which seat
    // matched.
    Seat* found = nullptr;
    for (Seat& seat : seats)
        if (SameSecret(seat.secret, secret)) found = &seat;
    return found;
}

// Yields at most one action per message. The checks run from cheap to costly: open connection,
// kind of message, size, then JSON.
std::vector<PhoneRoom::Action> PhoneRoom::Receive(uint64_t connection, bool binary,
                                                  std::string_view data, const Table& table)
{
    std::vector<Action> actions;
    if (!IsOpen(connection)) {
        Ignored("a message from a connection that is not open");
        return actions;
    }
    Seat* seat = SeatOf(connection);
    // A binary message has no type field and is taken as a photo; its own, larger size limit is
    // checked in Photo.
    if (binary) {
        if (!seat)
            Ignored("a photo from a phone that has not joined");
        else if (auto photo = Photo(*seat, data, table))
            actions.push_back(std::move(*photo));
        return actions;
    }
    // Checked before parsing, so an oversized text is never parsed. Exactly 2048 bytes still
    // passes.
    if (data.size() > MAX_TEXT_BYTES) {
        Ignored("a message of " + std::to_string(data.size()) + " bytes");
        return actions;
    }
    std::string error;
    std::optional<JsonMessage> message = JsonMessage::Parse(data, &error);
    if (!message) {
        Ignored("a message that is not a JSON object (" + error + ")");
        return actions;
    }
    // A missing type becomes an empty string and ends up among the messages ignored below.
    const std::string type = message->String("type").value_or("");
    if (type == "ping") {
        // A page back from sleep asks whether its connection still holds.
        outgoing.push_back({connection, R"({"type":"pong"})"});
    } else if (type == "join") {
        if (seat)
            Ignored("a second join from " + Log::ForTerminal(seat->player) + "'s phone");
        else
            Join(connection, *message, table, actions);
    } else if (type == "rejoin") {
        if (seat)
            Ignored("a rejoin from a phone that is in");
        else
            Rejoin(connection, *message, table);
    } else if (!seat) {
        // The branches after this one dereference seat, so this test has to come before them.
        Ignored("a message of type '" + Log::ForTerminal(type) +
                "' from a phone that has not joined");
    } else if (type == "swipe") {
        if (auto swipe = Swipe(*seat, *message, table)) actions.push_back(*swipe);
    } else if (type == "done") {
        if (auto done = Done(*seat, *message, table)) actions.push_back(*done);
    } else if (type == "clock") {
        if (auto clock = StartClock(*seat, *message, table)) actions.push_back(*clock);
    } else {
        Ignored("a message of unknown type '" + Log::ForTerminal(type) + "'");
    }
    return actions;
}

// There are two ways in. A name among the free seats takes that seat, with no action since the
// game already knows the player. Any other name is a new player, allowed only while the table is
// joining, and produces a Join action. Receive calls this only for a connection without a seat.
void PhoneRoom::Join(uint64_t connection, const JsonMessage& message, const Table& table,
                     std::vector<Action>& actions)
{
    const std::string name = message.String("name").value_or("");
    if (IndexOf(FreeSeats(table), name) >= 0) {
        // A player of the match (under way, or saved for Continue) whom no phone speaks for.
        seats.push_back({name, NewSecret(), 0, {}});
        Take(connection, seats.back(), table);
        Log::Info("Phones: " + Log::ForTerminal(name) + "'s seat was taken from a phone");
        return;
    }
    if (!table.joining) {
        Ignored("a join as someone who is not free in this match");
        Refuse(connection, "PhoneNotInMatch");
        return;
    }
    // The newcomer is checked as part of the whole list, so rules about the list as a whole apply
    // along with those about the name.
    std::vector<std::string> names = table.players;
    names.push_back(name);
    std::string problem = GameSettings::CheckNames(names);
    // A saved match's player whose seat a phone took is not a new player's name either.
    if (problem.empty() && HasPlayer(name)) problem = "NamesRepeat";
    if (!problem.empty()) {
        Ignored("a join with a name the setup screen refuses (" + problem + ")");
        Refuse(connection, problem);
        return;
    }
    // A missing colour becomes -1 and fails the range test. A fraction fails too: 2.5 floors to 2,
    // which differs from 2.5.
    const double colour = message.Number("colour").value_or(-1);
    const double index = std::floor(colour);
    if (index != colour || index < 0 || index >= PlayerPalette::COLORS.size()) {
        Ignored("a join without one of the palette's colours");
        Refuse(connection, "PhoneBadMessage");
        return;
    }
    // Added only after every check has passed, so a refused join leaves no seat behind to block
    // the name.
    seats.push_back({name, NewSecret(), 0, {}});
    actions.push_back({.kind = Action::Kind::Join,
                       .player = name,
                       .colour = PlayerPalette::COLORS[static_cast<size_t>(index)]});
    // The caller's table cannot hold the new name yet, as the game learns of it from the action
    // just queued. The replies are therefore worked out from a copy that has it.
    Table joined = table;
    joined.players.push_back(name);
    Take(connection, seats.back(), joined);
    Log::Info("Phones: " + Log::ForTerminal(name) + " joined from a phone");
}

void PhoneRoom::Rejoin(uint64_t connection, const JsonMessage& message, const Table& table)
{
    Seat* seat = SeatWithSecret(message.String("secret").value_or(""));
    // While joining, any known secret is enough. Otherwise the seat's player must be in the match
    // or the saved one, so a seat left from other players is refused. Without a seat this looks up
    // an empty name, but the next test refuses that case whatever the result.
    const bool playing = IndexOf(table.players, seat ? seat->player : "") >= 0 ||
                         IndexOf(table.saved, seat ? seat->player : "") >= 0;
    if (!seat || (!table.joining && !playing)) {
        Ignored("a rejoin with a secret this table does not know");
        Refuse(connection, "PhoneUnknown");
        return;
    }
    // The phone came back on a new connection; an old one still open is a stale tab, told so
    // that it stays closed instead of taking the seat back.
    if (seat->connection != 0 && seat->connection != connection) {
        outgoing.push_back({seat->connection, R"({"type":"replaced"})"});
        // Queued after the text so that the old tab learns the reason before its connection
        // closes. The seat moves to the new connection in Take, just below.
        outgoing.push_back({seat->connection, {}, true});
    }
    Take(connection, *seat, table);
    Log::Info("Phones: " + Log::ForTerminal(seat->player) + "'s phone is back");
}

// Binds the seat to the connection and tells the phone its secret, which it needs for a later
// rejoin. Clearing shown forces a full status even if nothing changed, and "joined" is queued
// ahead of it. Show also updates the phones still choosing, since a seat may have just gone.
void PhoneRoom::Take(uint64_t connection, Seat& seat, const Table& table)
{
    seat.connection = connection;
    seat.shown.clear();
    JsonMessage joined;
    joined.Set("type", "joined").Set("player", seat.player).Set("secret", seat.secret);
    outgoing.push_back({connection, joined.Text()});
    Show(table);
}

std::optional<PhoneRoom::Action> PhoneRoom::Swipe(const Seat& seat, const JsonMessage& message,
                                                  const Table& table)
{
    const auto x = message.Number("x"), y = message.Number("y"), turn = message.Number("turn");
    // All three numbers must be present. The limit is inclusive, so x from -2 to 2 passes.
    if (!x || !y || !turn || std::abs(*x) > MAX_SWIPE || std::abs(*y) > MAX_SWIPE) {
        Ignored("a swipe out of bounds from " + Log::ForTerminal(seat.player) + "'s phone");
        return std::nullopt;
    }
    // A player missing from the list gives -1, which would equal an active of -1; the second test
    // rules that out.
    if (IndexOf(table.players, seat.player) != table.active || table.active < 0) {
        Ignored("a swipe from " + Log::ForTerminal(seat.player) + "'s phone out of their turn");
        return std::nullopt;
    }
    // The phone echoes the turn number from its last status. With turn 7 open, a swipe still
    // marked 6 was meant for an earlier throw and is dropped.
    if (!table.throwOpen || *turn != table.turn) {
        Ignored("a late swipe from " + Log::ForTerminal(seat.player) + "'s phone");
        return std::nullopt;
    }
    return Action{.kind = Action::Kind::Swipe,
                  .player = seat.player,
                  .x = static_cast<float>(*x),
                  .y = static_cast<float>(*y)};
}

std::optional<PhoneRoom::Action> PhoneRoom::Done(const Seat& seat, const JsonMessage& message,
                                                 const Table& table)
{
    // The first half keeps a player who is not in the list, index -1, from matching a taskFor of
    // -1.
    const bool forThem = table.taskFor >= 0 && IndexOf(table.players, seat.player) == table.taskFor;
    // The phone sends back the task's text, so a press meant for a previous, different task is not
    // taken for this one.
    if (!forThem || message.String("task").value_or("") != table.task) {
        Ignored("a Done from " + Log::ForTerminal(seat.player) +
                "'s phone with no task of theirs open");
        return std::nullopt;
    }
    return Action{.kind = Action::Kind::Done, .player = seat.player};
}

std::optional<PhoneRoom::Action> PhoneRoom::StartClock(const Seat& seat, const JsonMessage& message,
                                                       const Table& table)
{
    const bool forThem = table.taskFor >= 0 && IndexOf(table.players, seat.player) == table.taskFor;
    // Beyond the checks Done makes, the clock must be offered and neither running nor run out, so
    // a second tap on start does nothing once the table shows it running.
    if (!forThem || message.String("task").value_or("") != table.task || !table.clockOffered ||
        table.clockRunning || table.timeUp) {
        Ignored("a clock's start from " + Log::ForTerminal(seat.player) +
                "'s phone with no clock of theirs waiting");
        return std::nullopt;
    }
    return Action{.kind = Action::Kind::StartClock, .player = seat.player};
}

std::optional<PhoneRoom::Action> PhoneRoom::Photo(const Seat& seat, std::string_view data,
                                                  const Table& table)
{
    if (!table.joining) {
        Ignored("a photo from " + Log::ForTerminal(seat.player) + "'s phone during the match");
        return std::nullopt;
    }
    // Tested before the bytes are copied into a vector; the limit is 786432 bytes.
    if (data.size() > MAX_PHOTO_BYTES) {
        Ignored("a photo of " + std::to_string(data.size()) + " bytes");
        return std::nullopt;
    }
    std::vector<uint8_t> png(data.begin(), data.end());
    int width = 0, height = 0;
    std::string why;
    // Bytes that do not read as a PNG, or a picture beyond the side limit, stop here, so the game
    // gets no action for them.
    if (!PngCodec::ReadSize(png, width, height, &why, Bounds::MAX_PHOTO_SIDE)) {
        Ignored("a photo from " + Log::ForTerminal(seat.player) + "'s phone: " + why);
        return std::nullopt;
    }
    return Action{.kind = Action::Kind::Photo, .player = seat.player, .png = std::move(png)};
}

// Builds one phone's whole view of the table. The text doubles as the change marker in Show, so
// any field added here that changes every frame would send a message every frame.
std::string PhoneRoom::Status(const Seat& seat, const Table& table) const
{
    const int me = IndexOf(table.players, seat.player);
    const bool mine = me >= 0 && me == table.active;
    // Later choices win: the end of the match beats the player's own open throw, which beats the
    // general line.
    std::string line = table.joining ? table.waitLine : table.turnLine;
    if (table.over)
        line = table.overLine;
    else if (mine && table.throwOpen)
        line = table.throwLine;
    const bool myTask = me >= 0 && me == table.taskFor;
    JsonMessage clock;
    // Phones without the task get a blank clock, so a ticking second does not alter their status
    // or send them anything.
    clock.Set("offered", myTask && table.clockOffered)
        .Set("running", myTask && table.clockRunning)
        .Set("up", myTask && table.timeUp)
        .Set("seconds", myTask ? table.clockSeconds : 0);
    JsonMessage status;
    status.Set("type", "status")
        .Set("player", seat.player)
        .Set("line", line)
        .Set("throw", mine && table.throwOpen && !table.over)
        .Set("turn", table.turn)
        .Set("task", myTask ? table.task : std::string())
        .Set("button", myTask ? table.taskButton : std::string())
        .Set("clock", clock)
        .Set("over", table.over);
    return status.Text();
}

std::string PhoneRoom::Offer(const Table& table) const
{
    JsonMessage offer;
    offer.Set("type", "seats").Set("free", FreeSeats(table)).Set("newPlayers", table.joining);
    return offer.Text();
}

void PhoneRoom::Show(const Table& table)
{
    // Phones that have not joined yet: which seats are free, and whether a new player may join.
    std::string offer;
    for (Connection& connection : open) {
        if (SeatOf(connection.id)) continue;
        // The offer is the same for every phone without a seat, so it is built once at most, and
        // not at all when everyone has joined.
        if (offer.empty()) offer = Offer(table);
        if (offer == connection.offered) continue;
        connection.offered = offer;
        outgoing.push_back({connection.id, offer});
    }
    for (Seat& seat : seats) {
        if (seat.connection == 0) continue;
        std::string status = Status(seat, table);
        if (status == seat.shown) continue;
        // Copied before the text is moved into the queue on the next line; the other order would
        // remember an empty string.
        seat.shown = status;
        outgoing.push_back({seat.connection, std::move(status)});
    }
}

// The connection stays open, so the phone can try again with another name or colour.
void PhoneRoom::Refuse(uint64_t connection, std::string_view key)
{
    JsonMessage refused;
    refused.Set("type", "refused").Set("why", Phrase(key));
    outgoing.push_back({connection, refused.Text()});
}

std::vector<PhoneRoom::Outgoing> PhoneRoom::TakeOutgoing()
{
    std::vector<Outgoing> taken;
    // The swap leaves the queue empty, so each message is handed out once and in the order it was
    // queued.
    taken.swap(outgoing);
    return taken;
}

int PhoneRoom::phonesIn() const
{
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.connection != 0; }));
}

// Counts seats whose phone is away too, so a dropped phone's name stays reserved for its secret.
bool PhoneRoom::HasPlayer(const std::string& name) const
{
    return std::any_of(seats.begin(), seats.end(), [&](const Seat& s) { return s.player == name; });
}

std::vector<std::string> PhoneRoom::Players() const
{
    std::vector<std::string> names;
    for (const Seat& seat : seats)
        names.push_back(seat.player);
    return names;
}

// With players Ann and Ben and a seat for Ann, only Ben is free, whether or not Ann's phone is
// connected. Order follows the table's list.
std::vector<std::string> PhoneRoom::FreeSeats(const Table& table) const
{
    std::vector<std::string> free;
    for (const std::string& name : table.joining ? table.saved : table.players)
        if (!HasPlayer(name)) free.push_back(name);
    return free;
}

void PhoneRoom::Forget(const std::string& player)
{
    // The close must be queued before the seat is erased, as the seat holds the connection's
    // number.
    for (Seat& seat : seats)
        if (seat.player == player && seat.connection != 0)
            outgoing.push_back({seat.connection, {}, true});
    std::erase_if(seats, [&](const Seat& s) { return s.player == player; });
}

// Secret and connection stay the same. The status contains the name, so the next Show sends the
// phone its new one.
void PhoneRoom::Rename(const std::string& from, const std::string& to)
{
    for (Seat& seat : seats)
        if (seat.player == from) seat.player = to;
}

// The outgoing queue is kept, since it carries the closes queued here, and the greeting stays for
// phones that connect later.
void PhoneRoom::Clear()
{
    for (const Seat& seat : seats)
        if (seat.connection != 0) outgoing.push_back({seat.connection, {}, true});
    seats.clear();
    open.clear();
}
