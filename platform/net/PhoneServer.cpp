/*
 * Runs an HTTP and WebSocket server on one network thread and passes events to the game thread
 * through a locked queue. Start binds the listener; a PageSocket answers file requests on an
 * accepted connection until one asks for the WebSocket upgrade, then hands its stream and
 * connection slot to a PhoneSocket. Phones' messages are pushed to the queue, which Drain empties;
 * Send and Close go the other way as tasks posted to the io_context. Pending handlers hold the
 * shared pointers that keep sockets alive, so Stop must end the thread before it destroys Network,
 * which the sockets refer to.
 */
#include "platform/net/PhoneServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <map>
#include <optional>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
class PhoneSocket;
} // namespace

// Everything here but the queue is touched only on the network thread.
struct PhoneServer::Network {
    Network(std::atomic<size_t>& phones) : openPhones(phones) {}
    ~Network() { acceptor.close(); }

    std::string room;
    std::vector<File> files;
    Limits limits;
    std::atomic<size_t>& openPhones;
    size_t socketsOpen = 0;
    bool refusing = false; // at the connection limit: said once until there is room again
    uint64_t nextId = 1;
    std::map<uint64_t, std::weak_ptr<PhoneSocket>> phones;

    std::mutex queueLock;
    std::vector<Event> queue;
    std::function<void()> wake;

    // The lock is let go before wake runs, so a callback that leads to Drain, on this thread or
    // another, doesn't meet a held lock.
    void Push(Event e)
    {
        {
            std::lock_guard<std::mutex> hold(queueLock);
            queue.push_back(std::move(e));
        }
        if (wake) wake();
    }
    void Note(std::string line) { Push({Event::Kind::Note, 0, std::move(line)}); }
    void Accept();
    const File* Find(std::string_view target) const;

    // Declared last, so it goes first: the handlers it still holds die while the rest is here.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
};

namespace {
// Counts an open socket against the limit for as long as some session holds it.
std::shared_ptr<void> TakeSlot(PhoneServer::Network& net)
{
    ++net.socketsOpen;
    // A shared_ptr holding null still runs its deleter when the last copy goes, so the count falls
    // once however many sessions shared the slot. With a limit of 64, dropping from 64 to 63 also
    // lets the refusal be noted again.
    return std::shared_ptr<void>(nullptr, [&net](void*) {
        --net.socketsOpen;
        if (net.socketsOpen < net.limits.maxConnections) net.refusing = false;
    });
}

// A phone's WebSocket: reads its messages at the allowed pace, writes the game's in order.
class PhoneSocket : public std::enable_shared_from_this<PhoneSocket> {
  public:
    PhoneSocket(beast::tcp_stream stream, PhoneServer::Network& n, std::shared_ptr<void> s)
        : ws(std::move(stream)), net(n), slot(std::move(s))
    {
    }
    // Covers a phone dropped without a failing read, as after flooding or when the server stops;
    // Gone does nothing the second time.
    ~PhoneSocket() { Gone(); }

    void Accept(const http::request<http::empty_body>& request)
    {
        // The HTTP request's deadline is still set on the stream; the WebSocket's own timeouts
        // take over from here.
        beast::get_lowest_layer(ws).expires_never();
        // Pinged while quiet, so a phone that waits a long while for its turn stays connected
        // and one that vanished without a word is let go after the idle time.
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        ws.read_message_max(net.limits.maxMessageBytes);
        tokens = net.limits.burstMessages;
        refilled = std::chrono::steady_clock::now();
        ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            // id stays 0 until the handshake succeeds, so a failed one gives no Opened or Closed
            // event.
            if (!ec) self->Opened();
        });
    }

    // Texts wait in outbox because a WebSocket stream allows one write at a time. The text under
    // way counts towards maxQueuedSends, as it stays in outbox until its write ends.
    void Send(std::string text)
    {
        if (closing) return;
        if (outbox.size() >= net.limits.maxQueuedSends) {
            net.Note("A phone reads too slowly: its connection is closed");
            CloseNow();
            return;
        }
        outbox.push_back(std::move(text));
        if (!writing) WriteNext();
    }

    // A write under way is let finish, but texts queued behind it are not sent. Later calls to
    // Send are ignored.
    void Close()
    {
        if (closing) return;
        closing = true;
        if (writing) return; // closes once the write under way ends
        ws.async_close(websocket::close_code::normal,
                       [self = shared_from_this()](beast::error_code) {});
    }

    // Cuts the TCP connection without a closing handshake. A pending read then fails, and Received
    // reports the phone gone.
    void CloseNow()
    {
        closing = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

  private:
    void Opened()
    {
        id = net.nextId++;
        net.phones[id] = weak_from_this();
        ++net.openPhones;
        net.Push({PhoneServer::Event::Kind::Opened, id, {}});
        Read();
    }

    void Read()
    {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
            self->Received(ec);
        });
    }

    void Received(beast::error_code ec)
    {
        if (ec) {
            if (ec == websocket::error::message_too_big)
                net.Note("A phone sent a message over " +
                         std::to_string(net.limits.maxMessageBytes) + " bytes: it is cut off");
            Gone();
            return;
        }
        const bool text = ws.got_text();
        std::string data = beast::buffers_to_string(buffer.data());
        // Emptied before the next read, which would otherwise append the new message to this one.
        buffer.consume(buffer.size());
        if (!WithinPace()) {
            // The note is written for the first dropped message alone, since dropped is not set
            // back; it counts over the connection's whole life.
            if (++dropped == 1) net.Note("A phone sends too fast: messages over the pace dropped");
            if (dropped >= net.limits.droppedBeforeClose) {
                net.Note("A phone kept flooding: its connection is closed");
                CloseNow();
                return;
            }
        } else {
            net.Push({text ? PhoneServer::Event::Kind::Text : PhoneServer::Event::Kind::Binary, id,
                      std::move(data)});
        }
        Read();
    }

    // A token bucket: messagesPerSecond steady, burstMessages at once.
    bool WithinPace()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - refilled).count();
        refilled = now;
        // With the default limits, half a second of silence adds 0.5 * 20 = 10 tokens, and the
        // total is capped at 40. A dropped message costs none, but refilled has moved on, so no
        // time is counted twice.
        tokens =
            std::min(net.limits.burstMessages, tokens + seconds * net.limits.messagesPerSecond);
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }

    void WriteNext()
    {
        writing = true;
        ws.text(true);
        // The buffer points into outbox.front(), so the text must stay there until the handler
        // runs; a deque's push_back leaves it in place.
        ws.async_write(asio::buffer(outbox.front()),
                       [self = shared_from_this()](beast::error_code ec, size_t) {
                           self->outbox.pop_front();
                           self->writing = false;
                           if (ec) return;
                           if (self->closing) {
                               // Close returns at once while closing is set, so it is cleared to
                               // let Close start the handshake now that nothing is being written.
                               self->closing = false;
                               self->Close();
                           } else if (!self->outbox.empty()) {
                               self->WriteNext();
                           }
                       });
    }

    // Reached from a failed read and from the destructor. Setting id back to 0 makes a second call
    // do nothing, so the count falls and Closed is sent once.
    void Gone()
    {
        if (id == 0) return;
        net.phones.erase(id);
        --net.openPhones;
        net.Push({PhoneServer::Event::Kind::Closed, id, {}});
        id = 0;
    }

    websocket::stream<beast::tcp_stream> ws;
    PhoneServer::Network& net;
    std::shared_ptr<void> slot;
    beast::flat_buffer buffer;
    uint64_t id = 0; // 0 until the handshake ends, and again once closed
    std::deque<std::string> outbox;
    bool writing = false;
    bool closing = false;
    double tokens = 0;
    std::chrono::steady_clock::time_point refilled;
    size_t dropped = 0;
};

// One socket's HTTP requests: the room's files, or the upgrade to a phone's WebSocket.
class PageSocket : public std::enable_shared_from_this<PageSocket> {
  public:
    PageSocket(tcp::socket socket, PhoneServer::Network& n)
        : stream(std::move(socket)), net(n), slot(TakeSlot(n))
    {
    }

    void Read()
    {
        // A parser serves one message, so each request on a kept-alive connection gets a new one.
        parser.emplace();
        parser->header_limit(static_cast<uint32_t>(net.limits.maxRequestBytes));
        // A request that announces a body fails in the read and is not answered.
        parser->body_limit(0);
        // Covers the wait for the next request too, so an idle kept-alive connection ends after
        // requestSeconds.
        stream.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(net.limits.requestSeconds)));
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (!ec) self->Answer();
                         });
    }

  private:
    void Answer()
    {
        http::request<http::empty_body> request = parser->release();
        if (websocket::is_upgrade(request)) {
            if (request.target() == "/" + net.room + "/ws") {
                // The stream moves and the slot is copied: the connection counts as one through
                // the change, and this PageSocket ends with its last handler.
                auto phone = std::make_shared<PhoneSocket>(std::move(stream), net, slot);
                phone->Accept(request);
                return;
            }
            Reply(request, http::status::not_found, "text/plain", "No such room\n");
            return;
        }
        if (request.method() != http::verb::get && request.method() != http::verb::head) {
            Reply(request, http::status::method_not_allowed, "text/plain", "Not allowed\n");
            return;
        }
        if (const PhoneServer::File* file = net.Find(request.target()))
            Reply(request, http::status::ok, file->contentType, file->body);
        else
            Reply(request, http::status::not_found, "text/plain", "No such room\n");
    }

    void Reply(const http::request<http::empty_body>& request, http::status status,
               const std::string& type, const std::string& body)
    {
        auto response =
            std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::server, "Ombrelune");
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        response->set("X-Content-Type-Options", "nosniff");
        response->set("Content-Security-Policy",
                      "default-src 'self'; img-src 'self' blob: data:; connect-src 'self'");
        response->keep_alive(request.keep_alive());
        if (request.method() != http::verb::head) response->body() = body;
        response->prepare_payload();
        http::async_write(
            stream, *response, [self = shared_from_this(), response](beast::error_code ec, size_t) {
                if (!ec && response->keep_alive()) {
                    self->Read();
                } else {
                    beast::error_code ignored;
                    self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                }
            });
    }

    beast::tcp_stream stream;
    PhoneServer::Network& net;
    std::shared_ptr<void> slot;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::empty_body>> parser;
};
} // namespace

const PhoneServer::File* PhoneServer::Network::Find(std::string_view target) const
{
    const std::string folder = "/" + room + "/";
    if (target == "/" + room) return Find(folder); // the address as typed, without its slash
    if (target.substr(0, folder.size()) != folder) return nullptr;
    std::string_view name = target.substr(folder.size());
    // For room "abc", "/abc/app.js?v=2" leaves the name "app.js", and "/abc/" leaves "", the page.
    // Names are compared whole with the list, so nothing is read from disk.
    if (const size_t query = name.find('?'); query != std::string_view::npos)
        name = name.substr(0, query);
    for (const File& file : files)
        if (file.name == name) return &file;
    return nullptr;
}

void PhoneServer::Network::Accept()
{
    // One accept is pending at a time; its handler starts the next. An abort, as from closing the
    // acceptor, ends the chain.
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of file descriptors, most likely: try again shortly rather than spin.
            acceptPause.expires_after(std::chrono::milliseconds(100));
            acceptPause.async_wait([this](beast::error_code waited) {
                if (!waited) Accept();
            });
            return;
        }
        {
            if (socketsOpen >= limits.maxConnections) {
                if (!refusing)
                    Note("Phones: " + std::to_string(limits.maxConnections) +
                         " connections are open; more are refused");
                refusing = true;
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                std::make_shared<PageSocket>(std::move(socket), *this)->Read();
            }
        }
        Accept();
    });
}

PhoneServer::PhoneServer() = default;

PhoneServer::~PhoneServer()
{
    Stop();
}

// Takes effect at the next Start, which copies it into the new Network; a running server keeps the
// one it had.
void PhoneServer::SetWake(std::function<void()> wake)
{
    wakeCall = std::move(wake);
}

bool PhoneServer::Start(const std::string& address, uint16_t port, const std::string& room,
                        std::vector<File> files, Limits limits, std::string* error)
{
    Stop();
    auto fresh = std::make_unique<Network>(openSockets);
    fresh->room = room;
    fresh->files = std::move(files);
    fresh->limits = limits;
    fresh->wake = wakeCall;
    beast::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    tcp::endpoint at{ip, port};
    if (!ec) fresh->acceptor.open(at.protocol(), ec);
    if (!ec) fresh->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) fresh->acceptor.bind(at, ec);
    if (!ec) fresh->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (error) *error = address + ":" + std::to_string(port) + ": " + ec.message();
        return false;
    }
    // Asked of the socket, so that port 0 gives the port the system picked.
    boundPort = fresh->acceptor.local_endpoint().port();
    net = std::move(fresh);
    // Must come before the thread starts: run returns at once when the io_context has nothing to
    // wait for.
    net->Accept();
    thread = std::thread([n = net.get()] { n->io.run(); });
    isRunning = true;
    return true;
}

void PhoneServer::Stop()
{
    if (!net) return;
    // Pending handlers don't run after this; they are destroyed with io in net.reset(). The join
    // comes first so that no handler is using Network then, and the count is cleared afterwards
    // because phones dying there lower it. Events not yet drained are lost.
    net->io.stop();
    if (thread.joinable()) thread.join();
    net.reset();
    openSockets = 0;
    isRunning = false;
    boundPort = 0;
}

void PhoneServer::Drain(std::vector<Event>& out)
{
    if (!net) return;
    std::lock_guard<std::mutex> hold(net->queueLock);
    for (Event& e : net->queue)
        out.push_back(std::move(e));
    net->queue.clear();
}

void PhoneServer::Send(uint64_t connection, std::string text)
{
    if (!net) return;
    // The raw pointer holds because the task is destroyed together with Network's io at the
    // latest. The phone may close before the task runs, hence the lookup inside it.
    asio::post(net->io, [n = net.get(), connection, text = std::move(text)]() mutable {
        auto found = n->phones.find(connection);
        if (found == n->phones.end()) return;
        if (auto phone = found->second.lock()) phone->Send(std::move(text));
    });
}

// Runs after the Sends posted before it, though texts still waiting in outbox behind a write are
// given up.
void PhoneServer::Close(uint64_t connection)
{
    if (!net) return;
    asio::post(net->io, [n = net.get(), connection] {
        auto found = n->phones.find(connection);
        if (found == n->phones.end()) return;
        if (auto phone = found->second.lock()) phone->Close();
    });
}
