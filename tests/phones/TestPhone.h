// A phone for tests: a WebSocket client over loopback that never blocks the test's thread for
// long. Poll() hands over what arrived; the game (or a bare server) runs on its own threads.
#pragma once

#include "platform/net/JsonMessage.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TestPhone {
  public:
    using tcp = boost::asio::ip::tcp;

    // Connects and upgrades at /<room>/ws; connected() says whether the handshake passed.
    TestPhone(uint16_t port, const std::string& room)
    {
        boost::beast::error_code ec;
        auto& socket = boost::beast::get_lowest_layer(ws);
        socket.expires_after(std::chrono::seconds(5));
        socket.connect(tcp::endpoint{boost::asio::ip::make_address("127.0.0.1"), port}, ec);
        if (ec) return;
        ws.handshake("127.0.0.1", "/" + room + "/ws", ec);
        if (ec) return;
        socket.expires_never();
        ws.read_message_max(8u << 20);
        open = true;
        ReadNext();
    }

    bool connected() const { return open; }
    void Send(const std::string& text, bool binary = false)
    {
        ws.binary(binary);
        boost::beast::error_code ec;
        ws.write(boost::asio::buffer(text), ec);
        if (ec) open = false;
    }
    void Send(const JsonMessage& m) { Send(m.Text()); }
    void Close()
    {
        boost::beast::error_code ec;
        boost::beast::get_lowest_layer(ws).socket().close(ec);
        open = false;
    }

    // Runs the client's ready work; returns at once.
    void Poll()
    {
        io.restart();
        io.poll();
    }
    // Polls, running `step` between polls, until a message of that type came (the latest of
    // them is returned; what came after it, of other types, stays in `received`) or the time
    // is up.
    std::optional<JsonMessage> WaitFor(const std::string& type, const std::function<void()>& step,
                                       double seconds = 5)
    {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Poll();
            for (auto m = received.rbegin(); m != received.rend(); ++m) {
                auto parsed = JsonMessage::Parse(*m);
                if (parsed && parsed->String("type") == type) {
                    received.erase(received.begin(), m.base());
                    return parsed;
                }
            }
            if (!open) return std::nullopt;
            step();
        }
        return std::nullopt;
    }

    std::vector<std::string> received;
    bool open = false;

  private:
    void ReadNext()
    {
        ws.async_read(buffer, [this](boost::beast::error_code ec, size_t) {
            if (ec) {
                open = false;
                return;
            }
            received.push_back(boost::beast::buffers_to_string(buffer.data()));
            buffer.consume(buffer.size());
            ReadNext();
        });
    }

    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws{io};
    boost::beast::flat_buffer buffer;
};

// One HTTP request over a fresh connection: the status and the body; 0 when none came.
inline std::pair<int, std::string>
HttpGet(uint16_t port, const std::string& target,
        boost::beast::http::verb verb = boost::beast::http::verb::get)
{
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    boost::beast::error_code ec;
    stream.expires_after(std::chrono::seconds(5));
    stream.connect(boost::asio::ip::tcp::endpoint{boost::asio::ip::make_address("127.0.0.1"), port},
                   ec);
    if (ec) return {0, {}};
    http::request<http::string_body> request{verb, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.prepare_payload();
    http::write(stream, request, ec);
    if (ec) return {0, {}};
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, ec);
    if (ec) return {0, {}};
    return {static_cast<int>(response.result_int()), response.body()};
}
