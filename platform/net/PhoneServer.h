// The phones' end of the network: one page and its files over HTTP and the game's messages
// over a WebSocket, served on a thread of its own. The game thread only swaps queues with it
// (Drain, Send), so a slow or hostile phone can never hold up a frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PhoneServer {
  public:
    struct Limits {
        size_t maxConnections = 64;               // sockets open at once, pages and phones
        size_t maxMessageBytes = size_t{1} << 20; // one WebSocket message (a photo is the largest)
        size_t maxRequestBytes = 8192;            // one HTTP request's header
        double messagesPerSecond = 20;            // a phone's steady pace
        double burstMessages = 40;                // what it may send at once above that pace
        size_t droppedBeforeClose = 100; // messages over the pace before the phone is cut off
        size_t maxQueuedSends = 64;      // messages waiting for a slow phone before it is cut off
        double requestSeconds = 10;      // to send an HTTP request, so idle sockets go
    };
    // A file served under the room's folder: "/<room>/<name>"; the name "" is the page.
    struct File {
        std::string name;
        std::string contentType;
        std::string body;
    };
    struct Event {
        enum class Kind { Opened, Text, Binary, Closed, Note };
        Kind kind;
        uint64_t connection = 0; // 0 for a note
        std::string data;        // the message; a note's line for the log
    };

    PhoneServer();
    ~PhoneServer();
    PhoneServer(const PhoneServer&) = delete;
    PhoneServer& operator=(const PhoneServer&) = delete;

    // Listens on address:port (port 0: any free one) for the room; false with the reason when
    // the port can't be had. A server already running is stopped first.
    bool Start(const std::string& address, uint16_t port, const std::string& room,
               std::vector<File> files, Limits limits, std::string* error);
    // Closes every connection and the listener; joins the network thread.
    void Stop();
    bool running() const { return isRunning; }
    uint16_t port() const { return boundPort; }
    // WebSocket connections open now (pages being fetched not counted).
    size_t phonesConnected() const { return openSockets.load(); }

    // Called on the network thread whenever an event is queued: wakes a sleeping game loop.
    void SetWake(std::function<void()> wake);
    // Moves every queued event into out (appended), oldest first. Never blocks for long.
    void Drain(std::vector<Event>& out);
    // Queues a text message to one connection; nothing happens for one that is gone.
    void Send(uint64_t connection, std::string text);
    void Close(uint64_t connection);

    struct Network; // the thread's side, in the source file

  private:
    std::unique_ptr<Network> net;
    std::thread thread;
    std::function<void()> wakeCall; // handed to each start's network
    bool isRunning = false;
    uint16_t boundPort = 0;
    std::atomic<size_t> openSockets{0};
};
