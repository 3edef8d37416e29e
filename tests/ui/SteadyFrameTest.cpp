// Counts heap allocations of this program to check that drawing a steady frame makes none.
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/system/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Every plain form is replaced, so whatever one form allocates another frees consistently.
namespace {
void* Counted(std::size_t size) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

// The replaced operators pair malloc with free on purpose; GCC sees only the inlined halves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Counted(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

TEST(SteadyFrame, DrawingABoardFrameAllocatesAndRendersNothingNew)
{
    UiScene s(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 40;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Field");
        go->transform().SetPosition({-60.0f + (i % 10) * 12, -30.0f + (i / 10) * 6, 0});
        go->transform().SetLocalScale({5, 5, 1});
        go->AddComponent<SpriteRenderer>()->sprite =
            i % 2 ? ShapeSprites::Circle() : ShapeSprites::RoundedPanel();
    }
    Image* panel = UiBuilder::CreatePanel(s.root(), "Ranking", {{0, 0}, {0, 1}, {200, 0}, {400, 0}},
                                          {1, 1, 1, 0.8f});
    for (int i = 0; i < 60; ++i)
        UiBuilder::CreateText(
            &panel->transform(), "Row", {{0, 1}, {1, 1}, {0, -20.0f - 16 * i}, {0, 16}},
            std::to_string(i + 1) + ". Gracz Łukasz - " + std::to_string(i), 14, Color::black());
    UiBuilder::CreateButton(s.root(), "Dice", UiPlacement::At({0.5f, 0}, {0, 100}, {500, 140}),
                            "Rzuć kostką");
    s.Frame(3);
    uint64_t renders = TextRasterizer::renderCount();
    uint64_t uploads = s.render->device().uploadCount();

    counting = true;
    auto* probe = new std::string(100, 'x');
    counting = false;
    delete probe;
    ASSERT_GT(allocations.load(), 0) << "the counter sees allocations";

    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i)
        s.render->DrawFrame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "drawing a steady frame allocates nothing";
    // The whole frame while the game waits for a press: the event system hit-tests the pointer,
    // the dice button pulses, the scroll view keeps its content in place.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i)
        s.Frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "a whole steady frame allocates nothing";
    EXPECT_EQ(TextRasterizer::renderCount(), renders) << "and renders no glyphs";
    EXPECT_EQ(s.render->device().uploadCount(), uploads) << "and uploads no texture";
}

} // namespace
