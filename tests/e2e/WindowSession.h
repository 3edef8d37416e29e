// The real program in a real window on a private X server (Xvfb), driven with the real mouse
// and keyboard (xdotool). Targets are found by what is shown: the program keeps its widget
// dump (--ui-dump) up to date, and the session waits for a widget by its path and clicks its
// centre. Failures say which widget never showed and what the screen held instead.
#pragma once

#include "app/UiDumpFile.h"
#include "match/GameData.h"
#include "match/SavedMatch.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

inline bool HaveTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What one --ui-dump file says.
struct UiDump {
    std::string scene;
    std::vector<UiSnapshot::Widget> widgets;
    std::string text; // as read, for failure messages

    static UiDump Parse(const std::string& json)
    {
        UiDump dump;
        dump.text = json;
        static const std::string STRING = R"re("((?:[^"\\]|\\.)*)")re";
        static const std::regex scene("\"scene\": " + STRING);
        static const std::regex widget(
            "\\{\"name\": " + STRING + ", \"path\": " + STRING + ", \"label\": " + STRING +
            R"re(, "x": (-?\d+), "y": (-?\d+), "width": (\d+), "height": (\d+), "enabled": (true|false), "onTop": (true|false), "focused": (true|false)(?:, "press": \{"x": (-?\d+), "y": (-?\d+), "width": (\d+), "height": (\d+)\})?\})re");
        std::smatch m;
        if (std::regex_search(json, m, scene)) dump.scene = Unescape(m[1]);
        std::istringstream lines(json);
        for (std::string line; std::getline(lines, line);) {
            if (!std::regex_search(line, m, widget)) continue;
            UiSnapshot::Widget w;
            w.name = Unescape(m[1]);
            w.path = Unescape(m[2]);
            w.label = Unescape(m[3]);
            w.window = {std::stof(m[4]), std::stof(m[5]), std::stof(m[6]), std::stof(m[7])};
            w.enabled = m[8] == "true";
            w.onTop = m[9] == "true";
            w.focused = m[10] == "true";
            w.press = m[11].matched ? Rect{std::stof(m[11]), std::stof(m[12]), std::stof(m[13]),
                                           std::stof(m[14])}
                                    : w.window;
            dump.widgets.push_back(std::move(w));
        }
        return dump;
    }

    // The first widget whose path ends with pathEnd (a whole name: "Row[1]/Name", "StartGame").
    const UiSnapshot::Widget* Find(const std::string& pathEnd) const
    {
        for (const auto& w : widgets)
            if (w.path == pathEnd ||
                (w.path.size() > pathEnd.size() && w.path.ends_with("/" + pathEnd)))
                return &w;
        return nullptr;
    }

  private:
    static std::string Unescape(const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                char c = s[++i];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                out += s[i];
            }
        }
        return out;
    }
};

class WindowSession {
  public:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    static bool Available() { return HaveTool("Xvfb") && HaveTool("xdotool"); }

    explicit WindowSession(const std::string& name, int screenWidth = WIDTH,
                           int screenHeight = HEIGHT)
        : width(screenWidth), height(screenHeight),
          dir(std::filesystem::temp_directory_path() /
              ("ombrelune-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        StartServer();
    }

    ~WindowSession()
    {
        if (game > 0) Quit();
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        std::filesystem::remove_all(dir);
    }

    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    bool serverRunning() const { return !display.empty(); }
    // The program's data folder (saved match, the players' own boards).
    const std::filesystem::path& dataFolder() const { return dir; }

    // Starts the program in a window of the session's size with its own data folder.
    void Launch(const std::string& args)
    {
        std::string command =
            "exec env DISPLAY=" + display + " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" '" +
            std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune' --data-dir '" + dir.string() +
            "' --ui-dump '" + DumpPath() + "' --size " + std::to_string(width) + "x" +
            std::to_string(height) + " " + args + " >'" + (dir / "game.log").string() + "' 2>&1";
        game = Spawn(command);
    }

    // Ends the program as closing its window would; its exit code, or -1 when it crashed.
    int Quit()
    {
        if (game <= 0) return -1;
        ::kill(game, SIGTERM);
        int status = 0;
        ::waitpid(game, &status, 0);
        game = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    UiDump Dump() const
    {
        std::stringstream text;
        text << std::ifstream(DumpPath()).rdbuf();
        return UiDump::Parse(text.str());
    }

    // Waits until the scene shows a widget at pathEnd that is switched on, not covered and
    // at rest (the same place in two dumps a rewrite apart, so a panel sliding in is not
    // clicked on the way), and enabled unless told otherwise; fails the test naming it when it
    // never does.
    std::optional<UiSnapshot::Widget> WaitFor(const std::string& pathEnd, bool enabled = true,
                                              double seconds = 30)
    {
        auto ready = [&](const UiDump& d) -> std::optional<UiSnapshot::Widget> {
            const UiSnapshot::Widget* w = d.Find(pathEnd);
            if (w && w->onTop && w->enabled == enabled) return *w;
            return std::nullopt;
        };
        std::optional<UiSnapshot::Widget> found;
        Poll(seconds, [&](const UiDump& d) {
            auto now = ready(d);
            if (!now) return false;
            std::this_thread::sleep_for(UiDumpFile::INTERVAL + std::chrono::milliseconds(100));
            auto later = ready(Dump());
            if (later && SamePlace(*later, *now)) found = later;
            return found.has_value();
        });
        if (!found)
            ADD_FAILURE() << "no widget '" << pathEnd << "' " << (enabled ? "enabled" : "disabled")
                          << ", on top and at rest within " << seconds << " s; the screen showed:\n"
                          << Dump().text << "\nthe game said:\n"
                          << Log();
        return found;
    }

    // Waits until no widget at pathEnd shows (a dialog closed); fails the test when one still
    // does.
    bool WaitGone(const std::string& pathEnd, double seconds = 30)
    {
        if (Poll(seconds, [&](const UiDump& d) { return !d.Find(pathEnd); })) return true;
        ADD_FAILURE() << "'" << pathEnd << "' still shows after " << seconds << " s:\n"
                      << Dump().text << "\nthe game said:\n"
                      << Log();
        return false;
    }

    // Waits until the dump satisfies the condition; false when it never did.
    template <class Condition> bool Poll(double seconds, Condition holds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (holds(Dump())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return holds(Dump());
    }

    void Click(const UiSnapshot::Widget& w)
    {
        Vector2 c = w.centre();
        Xdotool("mousemove " + Point(c) + " click 1");
    }
    // Clicks the widget once it shows; false (with a failure) when it never did.
    bool Click(const std::string& pathEnd)
    {
        auto w = WaitFor(pathEnd);
        if (w) Click(*w);
        return w.has_value();
    }
    // Clicks a button that closes its dialog until the dialog has gone, as a player presses
    // again when a press was not taken; false (with a failure) when it never went.
    bool ClickUntilGone(const std::string& pathEnd, int presses = 3)
    {
        for (int i = 0; i < presses; ++i) {
            if (!Click(pathEnd)) return false;
            if (Poll(10, [&](const UiDump& d) { return !d.Find(pathEnd); })) return true;
        }
        return WaitGone(pathEnd, 1);
    }

    // Clicks the text field, waits until it has the focus, types and waits until it shows the
    // text; false (with a failure) when any step never happened.
    bool TypeInto(const std::string& pathEnd, const std::string& text)
    {
        if (!Click(pathEnd)) return false;
        auto has = [&](auto test) {
            return Poll(10, [&](const UiDump& d) {
                const UiSnapshot::Widget* w = d.Find(pathEnd);
                return w && test(*w);
            });
        };
        if (!has([](const UiSnapshot::Widget& w) { return w.focused; })) {
            ADD_FAILURE() << "'" << pathEnd << "' never took the focus:\n" << Dump().text;
            return false;
        }
        Xdotool("type '" + text + "'");
        if (!has([&](const UiSnapshot::Widget& w) { return w.label == text; })) {
            ADD_FAILURE() << "'" << pathEnd << "' does not show '" << text << "':\n" << Dump().text;
            return false;
        }
        return true;
    }
    // Keys as xdotool names them ("Tab", "shift+Tab", "Return"), one after another.
    void Keys(const std::string& keys) { Xdotool("key --delay 60 " + keys); }
    // The window made that size, as a player drags its corner.
    void Resize(int width, int height)
    {
        Xdotool("search --sync --name Ombrelune windowsize " + std::to_string(width) + " " +
                std::to_string(height));
    }
    // Text typed on the keyboard, wherever the typing goes.
    void Type(const std::string& text) { Xdotool("type '" + text + "'"); }
    // The path of the widget with the focus, or "" when none has it.
    static std::string FocusedPath(const UiDump& d)
    {
        for (const auto& w : d.widgets)
            if (w.focused) return w.path;
        return {};
    }
    // Presses Tab until the widget at pathEnd has the focus, waiting for each step to show;
    // false (with a failure) when it never did.
    bool TabTo(const std::string& pathEnd, int presses = 30)
    {
        auto at = [&](const std::string& path) {
            return path == pathEnd || path.ends_with("/" + pathEnd);
        };
        for (int i = 0; i < presses; ++i) {
            const std::string before = FocusedPath(Dump());
            if (at(before)) return true;
            Keys("Tab");
            Poll(3, [&](const UiDump& d) { return FocusedPath(d) != before; });
        }
        if (at(FocusedPath(Dump()))) return true;
        ADD_FAILURE() << "Tab never reached '" << pathEnd << "':\n" << Dump().text;
        return false;
    }
    // A press, a move in steps and a release: a swipe of the finger or mouse.
    void Drag(Vector2 from, Vector2 to, int steps = 8)
    {
        std::string moves;
        for (int i = 1; i <= steps; ++i)
            moves += " mousemove " + Point(from + (to - from) * (static_cast<float>(i) / steps)) +
                     " sleep 0.03";
        Xdotool("mousemove " + Point(from) + " mousedown 1" + moves + " mouseup 1");
    }

    // Waits for the program to end on its own: its exit code, or -1 when it still runs after
    // that many seconds (or crashed).
    int WaitForExit(double seconds)
    {
        if (game <= 0) return -1;
        int status = 0;
        const bool ended =
            Poll(seconds, [&](const UiDump&) { return ::waitpid(game, &status, WNOHANG) == game; });
        if (!ended) return -1;
        game = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Log() const
    {
        std::stringstream text;
        text << std::ifstream(dir / "game.log").rdbuf();
        return text.str();
    }
    std::optional<GameData> Saved() const
    {
        return SavedMatch::Load((dir / "GameData.dat").string());
    }

  private:
    // A pulsing button breathes about its centre: at rest is where the centre stays.
    static bool SamePlace(const UiSnapshot::Widget& a, const UiSnapshot::Widget& b)
    {
        auto near = [](float p, float q, float by) { return std::abs(p - q) <= by; };
        return near(a.centre().x, b.centre().x, 2) && near(a.centre().y, b.centre().y, 2) &&
               near(a.window.width, b.window.width, 0.1f * b.window.width) &&
               near(a.window.height, b.window.height, 0.1f * b.window.height);
    }
    std::string DumpPath() const { return (dir / "ui.json").string(); }

    static std::string Point(Vector2 p)
    {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }

    void Xdotool(const std::string& commands)
    {
        std::system(("DISPLAY=" + display + " xdotool " + commands).c_str());
    }

    static pid_t Spawn(const std::string& command)
    {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // Xvfb picks a free display and writes its number to a file we read back.
    void StartServer()
    {
        const std::string numberFile = (dir / "display").string();
        server =
            Spawn("exec Xvfb -displayfd 3 -screen 0 " + std::to_string(width) + "x" +
                  std::to_string(height) + "x24 -nolisten tcp 3>'" + numberFile + "' 2>/dev/null");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            std::string number;
            std::ifstream(numberFile) >> number;
            if (!number.empty()) {
                display = ":" + number;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    int width, height;
    std::filesystem::path dir;
    std::string display;
    pid_t server = -1;
    pid_t game = -1;
};
