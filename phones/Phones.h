// The phones at the table, for the whole run: the server (off until joining is opened), the
// room of joined phones, and the queue between them that the frame drains. Scenes reach it
// through the engine (Phones::Of) and hand it their table each frame; the network never waits
// on the game, nor the game on the network.
#pragma once

#include "phones/PhoneRoom.h"
#include "platform/core/EngineSubsystem.h"
#include "platform/net/PhoneServer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Phones final : public EngineSubsystem {
  public:
    static constexpr uint16_t DEFAULT_PORT = 8026;
    // Letters of a room code: no 0/O, 1/I/L to be told apart on a TV across the room.
    static constexpr const char* ROOM_LETTERS = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    static constexpr size_t ROOM_LENGTH = 6;
    // The page's files in the data folder.
    static constexpr const char* PAGE_FOLDER = "phones";

    struct Settings {
        uint16_t port = DEFAULT_PORT; // 0: any free port (tests)
        std::string listenAddress = "0.0.0.0";
        std::string shownAddress; // empty: the default route's interface address
        PhoneServer::Limits limits;
    };

    explicit Phones(Settings settings);
    ~Phones() override;

    // The engine's phones; null where the game has none (a browser, most tests).
    static Phones* Of();

    // Starts listening with a fresh room code; false, with the reason logged and kept in
    // lastError, when the port can't be had. Open already: nothing changes.
    bool Open();
    // Stops listening and forgets every phone.
    void Close();
    bool isOpen() const { return server.running(); }
    // http://<address>:<port>/<room>/ while open; "" otherwise.
    const std::string& address() const { return link; }
    const std::string& lastError() const { return error; }
    int phonesIn() const { return room.phonesIn(); }
    PhoneRoom& seats() { return room; }
    uint16_t port() const { return server.port(); }

    // The scene's table, to check what comes in and tell the phones; set every frame by the
    // scene's adapter while phones may be in.
    void SetTable(const PhoneRoom::Table& now) { table = now; }
    // What the phones asked since the last call, already checked against the table.
    std::vector<PhoneRoom::Action> TakeActions();

    // Frame loop: messages in at the start, replies and news out at the end.
    bool BeginFrame() override;
    void EndFrame() override;
    FrameNeed NextFrameNeed() const override;

  private:
    std::vector<PhoneServer::File> PageFiles() const;
    static std::string NewRoomCode();
    void Greet();

    Settings settings;
    PhoneServer server;
    PhoneRoom room;
    PhoneRoom::Table table;
    std::vector<PhoneServer::Event> events; // reused every frame
    std::vector<PhoneRoom::Action> actions;
    std::string link;
    std::string error;
    std::string greetedJoin; // the page's "Join" as the last greeting said it: its language
};
