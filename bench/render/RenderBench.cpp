// The cost of drawing a board-sized frame: 100 sprites, 60 labels and 3 panels over the board,
// as a ratio to an empty frame (clear only) of the same renderer and size, measured in the
// same run. Also checks that the steady frames rendered no glyphs and uploaded nothing.
//
//   render_bench [--rounds N] [--size WxH]
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Median seconds of one frame over several rounds, so a busy moment of the machine counts less.
double MedianFrame(RenderSystem& render, int rounds, int framesPerRound)
{
    std::vector<double> perFrame;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < framesPerRound; ++i)
            render.DrawFrame();
        perFrame.push_back(std::chrono::duration<double>(Clock::now() - start).count() /
                           framesPerRound);
    }
    std::sort(perFrame.begin(), perFrame.end());
    return perFrame[perFrame.size() / 2];
}

// The board as a match shows it: fields along a track with their tokens, numbers on the fields,
// the ranking and the dice button on the screen canvas.
void BuildBoard()
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 40;
    const Color colours[] = {
        {0.98f, 0.78f, 0.25f, 1}, {0.45f, 0.82f, 0.55f, 1}, {0.36f, 0.67f, 0.98f, 1}};
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Field");
        go->transform().SetPosition({-65.0f + (i % 10) * 14, -32.0f + (i / 10) * 7, 0});
        go->transform().SetLocalScale({6, 6, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = i % 4 == 3 ? ShapeSprites::Circle() : ShapeSprites::RoundedPanel();
        sr->color = colours[i % 3];
        sr->sortingOrder = i % 4 == 3 ? 2 : 1;
    }
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Transform* root = &canvas->transform();
    Image* ranking = UiBuilder::CreatePanel(
        root, "Ranking", {{0, 1}, {0, 1}, {30, -30}, {420, 1020}, {0, 1}}, {1, 1, 1, 0.9f});
    for (int i = 0; i < 40; ++i)
        UiBuilder::CreateText(&ranking->transform(), "Row",
                              {{0, 1}, {1, 1}, {0, -30.0f - 24 * i}, {-40, 24}},
                              std::to_string(i + 1) + ". Gracz Łukasz - " + std::to_string(40 - i),
                              20, UiBuilder::TEXT_DARK, TextAnchor::MiddleLeft);
    Image* message = UiBuilder::CreatePanel(root, "Message",
                                            UiPlacement::At({0.5f, 0.5f}, {200, 100}, {900, 420}),
                                            {0.95f, 0.3f, 0.35f, 0.94f});
    for (int i = 0; i < 19; ++i)
        UiBuilder::CreateText(&message->transform(), "Line",
                              {{0, 1}, {1, 1}, {0, -20.0f - 20 * i}, {-60, 20}},
                              "Съешь же ещё этих мягких булок", 16, Color::white());
    UiBuilder::CreatePanel(root, "Dice", UiPlacement::At({0.5f, 0}, {0, 120}, {560, 140}),
                           {0.2f, 0.6f, 0.95f, 1});
    UiBuilder::CreateText(root, "Dice Text", UiPlacement::At({0.5f, 0}, {0, 120}, {520, 120}),
                          "Łukasz rzuca", 56);
}

bool ParseSize(const char* text, int& w, int& h)
{
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}
} // namespace

int main(int argc, char** argv)
{
    int rounds = 9, width = 1280, height = 720;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--size") && !ParseSize(argv[++i], width, height)) {
            std::fprintf(stderr, "--size: expected WxH\n");
            return 2;
        }
    }
    Log::SetEcho(false);
    Engine engine(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(width, height, error);
    if (!device) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    RenderSystem& render = engine.AddSubsystem<RenderSystem>(std::move(device));

    // Floor: the same renderer and size with nothing to draw.
    MedianFrame(render, 1, 20);
    double empty = MedianFrame(render, rounds, 200);

    BuildBoard();
    engine.RunFrames(3); // first frames lay out, render the labels and upload the textures
    uint64_t glyphs = TextRasterizer::renderCount();
    uint64_t uploads = render.device().uploadCount();
    double board = MedianFrame(render, rounds, 40);
    bool steady =
        TextRasterizer::renderCount() == glyphs && render.device().uploadCount() == uploads;

    std::printf("render_bench: %dx%d software renderer, median of %d rounds\n", width, height,
                rounds);
    std::printf("  empty frame (clear):                  %9.1f us\n", empty * 1e6);
    std::printf("  board frame (100 sprites, 60 labels, 3 panels): %9.1f us, %d draw calls\n",
                board * 1e6, render.drawCallsLastFrame());
    std::printf("  ratio board / empty: %.2f\n", board / empty);
    std::printf("  steady frames rendered no glyphs and uploaded nothing: %s\n",
                steady ? "yes" : "NO");
    return steady ? 0 : 1;
}
