// The window on either renderer: Xvfb's OpenGL is Mesa's llvmpipe, so the game picks its
// software renderer there, drawing only what changed; forced onto the GPU renderer it draws
// whole frames. Worked the same way, the two show the same screen, and what the software one
// shows after many partial frames is what a whole frame shows.
#include "tests/e2e/WindowSession.h"

#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

Texture2D ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Texture2D picture(1, 1, "shot");
    std::string error;
    EXPECT_TRUE(PngCodec::Decode(bytes, picture, &error)) << file << ": " << error;
    return picture;
}

// How far two pictures of a screen are apart: the share of pixels where a channel differs by
// more than `by`.
double ShareApart(const Texture2D& a, const Texture2D& b, int by)
{
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    size_t apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b})
                if (d > by || d < -by) {
                    ++apart;
                    break;
                }
        }
    return static_cast<double>(apart) / (static_cast<double>(a.width()) * a.height());
}

void Resize(WindowSession& window, const std::string& renderer);

struct Played {
    std::string log;
    Texture2D shown{1, 1}; // what the window showed last
};

// Where the widget at pathEnd is in the window, once it shows (empty when it never does).
Rect Place(WindowSession& window, const std::string& pathEnd)
{
    auto w = window.WaitFor(pathEnd);
    return w ? w->window : Rect{};
}

// The setup screen worked with the mouse and keys: a board, a mode, the music off, the language
// there and back, a question over the screen and away again (each a small change on screen,
// the language all of it); then, when asked, the window resized, fullscreen and back.
Played Play(const std::string& renderer, bool resize)
{
    Played played;
    WindowSession window("renderer-" + renderer);
    EXPECT_TRUE(window.serverRunning()) << "Xvfb did not start";
    const std::filesystem::path shot = window.dataFolder() / "shown.png";
    window.Launch("--lang English --camera none --renderer " + renderer + " --screenshot '" +
                  shot.string() + "'");
    for (const char* button : {"Boards/Family", "Modes/ModeEveryone", "TopBar/Mute",
                               "TopBar/Polish", "TopBar/English", "Boards/Quick"})
        EXPECT_TRUE(window.Click(button)) << renderer;
    window.Keys("Escape"); // the question whether to leave
    EXPECT_TRUE(window.ClickUntilGone("No")) << renderer;
    if (resize) Resize(window, renderer);
    EXPECT_TRUE(window.WaitFor("AddPlayer"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the presses' easing ends
    EXPECT_EQ(window.Quit(), 0) << window.Log();
    played.log = window.Log();
    played.shown = ReadPng(shot);
    return played;
}

void Resize(WindowSession& window, const std::string& renderer)
{
    const Rect before = Place(window, "AddPlayer");
    window.Resize(1000, 600);
    EXPECT_TRUE(window.Poll(10,
                            [&](const UiDump& d) {
                                const UiSnapshot::Widget* w = d.Find("AddPlayer");
                                return w && w->window.x != before.x;
                            }))
        << renderer << ": the screen was not laid out again at the new size";
    const Rect resized = Place(window, "AddPlayer");
    for (int press = 0; press < 2; ++press) {
        window.Keys("F11");
        EXPECT_TRUE(window.Poll(10,
                                [&](const UiDump& d) {
                                    const UiSnapshot::Widget* w = d.Find("AddPlayer");
                                    return w && (w->window.x != resized.x) == (press == 0);
                                }))
            << renderer << ": F11 press " << press;
    }
}

// Filtering and blending differ a little between the two renderers; a stale area does not.
void ExpectTheSameOnBoth(bool resize)
{
    Played software = Play("software", resize), gpu = Play("gpu", resize);
    EXPECT_NE(software.log.find("on the window's surface"), std::string::npos) << software.log;
    EXPECT_EQ(gpu.log.find("on the window's surface"), std::string::npos) << gpu.log;
    ASSERT_EQ(software.shown.width(), resize ? 1000 : WindowSession::WIDTH);
    ASSERT_EQ(software.shown.height(), resize ? 600 : WindowSession::HEIGHT);
    EXPECT_LT(ShareApart(software.shown, gpu.shown, 24), 0.0005);
    EXPECT_LT(ShareApart(software.shown, gpu.shown, 4), 0.01);
}

TEST(RendererWindow, BothRenderersShowTheSameScreenAfterManyPartialFrames)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    ExpectTheSameOnBoth(false);
}

TEST(RendererWindow, BothRenderersShowTheSameScreenAfterAResizeAndFullscreenAndBack)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    ExpectTheSameOnBoth(true);
}

// Xvfb has no GPU: the game sees that its OpenGL runs in software and draws on the surface.
TEST(RendererWindow, WithoutAGpuTheSoftwareRendererIsChosen)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("renderer-auto");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--lang English --camera none");
    EXPECT_TRUE(window.WaitFor("AddPlayer"));
    EXPECT_EQ(window.Quit(), 0);
    EXPECT_NE(window.Log().find("llvmpipe"), std::string::npos) << window.Log();
    EXPECT_NE(window.Log().find("on the window's surface"), std::string::npos) << window.Log();
}

} // namespace
