#include "platform/net/PhoneServer.h"
#include "tests/phones/TestPhone.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/resource.h>
#include <thread>

namespace {
constexpr const char* ROOM = "ABC234";

// A bare server on 127.0.0.1, any free port, with the limits a test sets.
struct Server {
    PhoneServer server;
    std::vector<PhoneServer::Event> events;

    explicit Server(PhoneServer::Limits limits = {})
    {
        std::string error;
        const bool started =
            server.Start("127.0.0.1", 0, ROOM,
                         {{"", "text/html", "<p>page</p>"}, {"phone.js", "text/javascript", "1;"}},
                         limits, &error);
        EXPECT_TRUE(started) << error;
    }
    uint16_t port() const { return server.port(); }
    void Drain() { server.Drain(events); }
    // Drains until a predicate on the events holds, or about five seconds passed.
    bool DrainUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 500; ++i) {
            Drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    size_t Count(PhoneServer::Event::Kind kind) const
    {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const auto& e) { return e.kind == kind; }));
    }
    bool Noted(const std::string& part) const
    {
        return std::any_of(events.begin(), events.end(), [&](const auto& e) {
            return e.kind == PhoneServer::Event::Kind::Note &&
                   e.data.find(part) != std::string::npos;
        });
    }
};

// A phone that still works: its message reaches the game. Tries for a few seconds: a server
// at its connection limit takes a new phone once an idle socket's time is up.
bool StillServes(Server& s)
{
    std::unique_ptr<TestPhone> found;
    for (int i = 0; i < 60 && !(found && found->connected()); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        found = std::make_unique<TestPhone>(s.port(), ROOM);
    }
    TestPhone& phone = *found;
    if (!phone.connected()) return false;
    phone.Send("hello");
    return s.DrainUntil([&] {
        return std::any_of(s.events.begin(), s.events.end(), [](const auto& e) {
            return e.kind == PhoneServer::Event::Kind::Text && e.data == "hello";
        });
    });
}
} // namespace

TEST(PhoneServer, ServesThePageOnlyInsideTheRoom)
{
    Server s;
    EXPECT_EQ(HttpGet(s.port(), "/ABC234/"), (std::pair<int, std::string>{200, "<p>page</p>"}));
    EXPECT_EQ(HttpGet(s.port(), "/ABC234").first, 200);
    EXPECT_EQ(HttpGet(s.port(), "/ABC234/phone.js?v=2").second, "1;");
    for (const char* target : {"/", "/abc234/", "/ABC235/", "/ABC234/../ABC234/", "/ABC234/missing",
                               "/ABC234/ws", "//ABC234/", "/ABC234/phone.js/"})
        EXPECT_EQ(HttpGet(s.port(), target).first, 404) << target;
    EXPECT_EQ(HttpGet(s.port(), "/ABC234/", boost::beast::http::verb::post).first, 405);
    TestPhone wrongRoom(s.port(), "ZZZ999");
    EXPECT_FALSE(wrongRoom.connected());
    TestPhone right(s.port(), ROOM);
    EXPECT_TRUE(right.connected());
    EXPECT_TRUE(s.DrainUntil([&] { return s.Count(PhoneServer::Event::Kind::Opened) == 1; }));
}

TEST(PhoneServer, SendsToOnePhoneAndHearsItLeave)
{
    Server s;
    TestPhone a(s.port(), ROOM), b(s.port(), ROOM);
    ASSERT_TRUE(s.DrainUntil([&] { return s.Count(PhoneServer::Event::Kind::Opened) == 2; }));
    const uint64_t first = s.events[0].connection;
    s.server.Send(first, "for you");
    auto arrived = [](TestPhone& p) {
        for (int i = 0; i < 200 && p.received.empty(); ++i) {
            p.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return p.received;
    };
    // Whichever phone was first gets it, and only that one.
    std::vector<std::string> got = arrived(a);
    if (got.empty()) got = arrived(b);
    EXPECT_EQ(got, std::vector<std::string>{"for you"});
    EXPECT_EQ(a.received.size() + b.received.size(), 1u);
    EXPECT_EQ(s.server.phonesConnected(), 2u);
    a.Close();
    b.Close();
    EXPECT_TRUE(s.DrainUntil([&] { return s.Count(PhoneServer::Event::Kind::Closed) == 2; }));
    EXPECT_EQ(s.server.phonesConnected(), 0u);
}

TEST(PhoneServer, BadBytesAndBadFramesCloseOnlyTheirConnection)
{
    Server s;
    namespace asio = boost::asio;
    const std::string junk[] = {
        std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), // a TLS hello
        "GET /ABC234/ HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n",
        "GET /ABC234/ HTTP/9.9 what\r\n\r\n",
        std::string(20000, 'A') + "\r\n\r\n", // a header past the limit
        "\r\n\r\n\r\n",
    };
    for (const std::string& bytes : junk) {
        asio::io_context io;
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"), s.port()});
        boost::system::error_code ec;
        asio::write(raw, asio::buffer(bytes), ec);
        raw.close();
    }
    // Frames no client may send: unmasked, and a text frame that is not UTF-8.
    {
        TestPhone phone(s.port(), ROOM);
        ASSERT_TRUE(phone.connected());
        phone.Send(std::string("\xff\xfe\xfd", 3));
        phone.Poll();
    }
    {
        asio::io_context io;
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"), s.port()});
        const std::string upgrade =
            "GET /ABC234/ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n";
        asio::write(raw, asio::buffer(upgrade));
        char reply[512];
        raw.read_some(asio::buffer(reply));
        const char unmasked[] = {'\x81', '\x02', 'h', 'i'};
        boost::system::error_code ec;
        asio::write(raw, asio::buffer(unmasked, sizeof unmasked), ec);
        raw.close();
    }
    EXPECT_TRUE(StillServes(s));
    for (const auto& e : s.events)
        if (e.kind == PhoneServer::Event::Kind::Text) {
            EXPECT_EQ(e.data, "hello");
        }
}

TEST(PhoneServer, AMessageOverTheLimitCutsThePhoneOff)
{
    PhoneServer::Limits limits;
    limits.maxMessageBytes = 4096;
    Server s(limits);
    TestPhone phone(s.port(), ROOM);
    ASSERT_TRUE(phone.connected());
    phone.Send(std::string(4097, 'x'), true);
    // The phone answers the server's closing frame as a browser would.
    EXPECT_TRUE(s.DrainUntil([&] {
        phone.Poll();
        return s.Count(PhoneServer::Event::Kind::Closed) == 1;
    }));
    EXPECT_TRUE(s.Noted("over 4096 bytes"));
    EXPECT_EQ(s.Count(PhoneServer::Event::Kind::Binary), 0u);
    EXPECT_TRUE(StillServes(s));
}

TEST(PhoneServer, AFloodIsHeldToThePaceAndThenCutOff)
{
    PhoneServer::Limits limits;
    limits.messagesPerSecond = 10;
    limits.burstMessages = 20;
    limits.droppedBeforeClose = 100;
    Server s(limits);
    TestPhone phone(s.port(), ROOM);
    ASSERT_TRUE(phone.connected());
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 400 && phone.open; ++i)
        phone.Send("{}");
    EXPECT_TRUE(s.DrainUntil([&] { return s.Count(PhoneServer::Event::Kind::Closed) == 1; }));
    // Until the server cut it off: a busy machine may read the flood later than it was sent.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The burst, and what the pace allowed while the flood lasted; never the flood.
    EXPECT_LE(s.Count(PhoneServer::Event::Kind::Text), 20 + static_cast<size_t>(seconds * 10) + 2);
    EXPECT_GE(s.Count(PhoneServer::Event::Kind::Text), 20u);
    EXPECT_TRUE(s.Noted("too fast"));
    EXPECT_TRUE(s.Noted("kept flooding"));
    EXPECT_TRUE(StillServes(s));
}

TEST(PhoneServer, AThousandConnectsLeaveItServing)
{
    PhoneServer::Limits limits;
    limits.maxConnections = 32;
    limits.requestSeconds = 0.5;
    // Both ends of the held sockets live in this process: as many descriptors as allowed, and a
    // thousand held where the limit leaves room for them (a hundred kept for the rest).
    rlimit files{};
    size_t hold = 1000;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        if (files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            setrlimit(RLIMIT_NOFILE, &files);
        }
        getrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < hold + 100)
            hold = files.rlim_cur > 200 ? static_cast<size_t>(files.rlim_cur) - 100 : 100;
    }
    Server s(limits);
    namespace asio = boost::asio;
    asio::io_context io;
    // Sockets opened at once and held: the first 32 take every place...
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> held;
    for (size_t i = 0; i < hold; ++i) {
        auto socket = std::make_unique<asio::ip::tcp::socket>(io);
        boost::system::error_code ec;
        socket->connect({asio::ip::make_address("127.0.0.1"), s.port()}, ec);
        if (!ec) held.push_back(std::move(socket));
    }
    EXPECT_GT(held.size(), hold * 9 / 10);
    EXPECT_TRUE(s.DrainUntil([&] { return s.Noted("more are refused"); }));
    // ...until they idle past the time a request may take, and the server has room again.
    EXPECT_TRUE(StillServes(s));
    held.clear();
    // A thousand that connect and leave at once.
    for (int i = 0; i < 1000; ++i) {
        asio::ip::tcp::socket socket(io);
        boost::system::error_code ec;
        socket.connect({asio::ip::make_address("127.0.0.1"), s.port()}, ec);
    }
    EXPECT_TRUE(StillServes(s));
}

TEST(PhoneServer, StopsWithPhonesConnectedAndStartsAgain)
{
    Server s;
    TestPhone phone(s.port(), ROOM);
    ASSERT_TRUE(phone.connected());
    s.server.Stop();
    EXPECT_FALSE(s.server.running());
    EXPECT_EQ(HttpGet(s.port(), "/ABC234/").first, 0);
    std::string error;
    ASSERT_TRUE(s.server.Start("127.0.0.1", 0, ROOM, {}, {}, &error)) << error;
    EXPECT_TRUE(StillServes(s));
    // A port already taken is a clear error, not a crash.
    PhoneServer second;
    EXPECT_FALSE(second.Start("127.0.0.1", s.port(), ROOM, {}, {}, &error));
    EXPECT_FALSE(error.empty());
}
