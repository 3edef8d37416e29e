#include "board_view/FPSCounter.h"

#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
const StaticState::Registration resetSwitch{[] { FPSCounter::showInBoardScenes = false; }};
} // namespace

void FPSCounter::Start()
{
    fpsText = GetComponent<Text>();
    frames = ownFrames = 0;
    timer = sinceDrawn = longestGap = 0;
    drawnBefore = false;
    lastDrawnCount = -1;
    lowest = 0;
    label.clear();
    if (fpsText) fpsText->text.clear();
}

void FPSCounter::Update()
{
    const float dt = Time::deltaTime();
    timer += dt;
    sinceDrawn += dt;
    for (int n = FramesDrawnSinceLastLook(); n > 0; --n)
        CountDrawnFrame();
    // A period never ends on no time at all: the rate would be a division by zero.
    if (timer >= frequency && timer > 0) Publish();
}

int FPSCounter::FramesDrawnSinceLastLook()
{
    const RenderSystem* render = RenderSystem::current();
    if (!render) return 1;
    const int drawn = render->framesDrawn();
    const int fresh = lastDrawnCount < 0 ? 0 : drawn - lastDrawnCount;
    lastDrawnCount = drawn;
    return fresh;
}

void FPSCounter::CountDrawnFrame()
{
    ++frames;
    if (drawnBefore) longestGap = std::max(longestGap, sinceDrawn);
    drawnBefore = true;
    sinceDrawn = 0;
}

void FPSCounter::Publish()
{
    const int drawn = std::max(0, frames - ownFrames);
    fps = drawn > 0 ? std::nearbyint(static_cast<float>(frames) / timer) : 0; // halves to even
    const float gap = longestGap;
    frames = ownFrames = 0;
    timer = longestGap = 0;
    if (drawn == 0) {
        // The loop sleeps between the few frames it wakes for: there is no rate to speak of.
        lowest = 0;
        drawnBefore = false; // the gap across the rest is no frame of a busy period
        Show(RESTING);
        return;
    }
    const int rate = static_cast<int>(fps);
    std::string text = "FPS: " + std::to_string(rate);
    if (Time::time() > WARM_UP_SECONDS) {
        // Each period its own: a stutter shows in the second it happened, and only there.
        lowest = gap > 0 ? std::min(rate, static_cast<int>(std::nearbyint(1 / gap))) : rate;
        text += " L: " + std::to_string(lowest);
    }
    Show(std::move(text));
}

void FPSCounter::Show(std::string text)
{
    if (text == label) return;
    label = std::move(text);
    if (fpsText) fpsText->text = label;
    // A new label is drawn once whether anything else moves or not.
    if (RenderSystem::current()) ownFrames = 1;
}
