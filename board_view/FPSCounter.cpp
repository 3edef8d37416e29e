#include "board_view/FPSCounter.h"

#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {
const StaticState::Registration resetSwitch{[] { FPSCounter::showInBoardScenes = false; }};
} // namespace

void FPSCounter::Start()
{
    fpsText = GetComponent<Text>();
    frames = 0;
    timer = 0;
    lowest = 60;
    highest = 0;
    if (fpsText) fpsText->text.clear();
}

void FPSCounter::Update()
{
    timer += Time::deltaTime();
    // A period never ends on no time at all: the rate would be a division by zero.
    if (timer >= frequency && timer > 0) Publish();
    ++frames;
}

void FPSCounter::Publish()
{
    fps = std::nearbyint(static_cast<float>(frames) / timer); // halves go to the even neighbour
    frames = 0;
    timer = 0;
    int rate = static_cast<int>(fps);
    label = "FPS: " + std::to_string(rate);
    if (Time::time() > WARM_UP_SECONDS) {
        if (rate < lowest) lowest = rate;
        if (rate > highest) highest = rate;
        label += " L: " + std::to_string(lowest) + " H: " + std::to_string(highest) +
                 " A: " + std::to_string((lowest + highest) / 2);
    }
    if (fpsText && fpsText->text != label) fpsText->text = label;
}
