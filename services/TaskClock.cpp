#include "services/TaskClock.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundEffects.h"

#include <algorithm>
#include <cmath>

void TaskClock::Offer(int seconds)
{
    // Clears a previous clock first, so zero or negative seconds leave the panel without one.
    Hide();
    if (seconds <= 0) return;
    total = seconds;
    left = static_cast<float>(seconds);
    if (GameObject* shown = face.get()) shown->SetActive(true);
    if (startButton) startButton->gameObject().SetActive(true);
    ShowTime();
}

void TaskClock::Begin()
{
    if (!offered() || isRunning || over) return;
    isRunning = true;
    if (startButton) startButton->gameObject().SetActive(false);
    StartTask(Countdown());
    if (begun) begun();
}

void TaskClock::Resume(float secondsLeft)
{
    if (!offered() || isRunning || over) return;
    left = std::clamp(secondsLeft, 0.0f, static_cast<float>(total));
    if (left > 0) {
        Begin();
        return;
    }
    over = true;
    if (startButton) startButton->gameObject().SetActive(false);
    if (timeUpText) timeUpText->gameObject().SetActive(true);
    ShowTime();
}

void TaskClock::Hide()
{
    begun = nullptr;
    counted = nullptr;
    total = 0;
    left = 0;
    isRunning = false;
    over = false;
    ticked = 0;
    if (GameObject* shown = face.get()) shown->SetActive(false);
    if (startButton) startButton->gameObject().SetActive(false);
    if (timeUpText) timeUpText->gameObject().SetActive(false);
}

FrameTask TaskClock::Countdown()
{
    // Game time, so a paused or slow frame never eats the players' seconds.
    while (isRunning && left > 0) {
        co_await NextFrame();
        if (Held()) continue;
        const float before = left;
        left = std::max(0.0f, left - Time::deltaTime());
        ShowTime();
        // Crossing 3, 2 and 1 seconds left: the last seconds are heard.
        for (int k = TICKING; k >= 1; --k)
            if (before > static_cast<float>(k) && left <= static_cast<float>(k)) Tick();
        if (counted && std::ceil(before) != std::ceil(left)) counted(left);
    }
    if (!isRunning) co_return;
    isRunning = false;
    over = true;
    if (timeUpText) timeUpText->gameObject().SetActive(true);
    if (chime && SoundEffects::soundsOn()) {
        chime->SetVolume(SoundEffects::volume());
        chime->Play();
    }
}

bool TaskClock::Held() const
{
    // The match's menu ("Paused"), its settings or how to play over the task: nobody is doing
    // the task meanwhile, so its seconds wait for the players to come back to it.
    const Dialog* own = gameObject().GetComponent<Dialog>();
    const Dialog* top = DialogStack::Top();
    return own && top && top != own;
}

void TaskClock::Tick()
{
    ++ticked;
    if (AudioSource* sound = tick.get(); sound && SoundEffects::soundsOn()) {
        sound->SetVolume(SoundEffects::volume());
        sound->Play();
    }
}

void TaskClock::ShowTime()
{
    // Rounds up, so 0.2 seconds left still reads 1.
    if (secondsText) secondsText->text = std::to_string(static_cast<int>(std::ceil(left)));
    Ring();
}

void TaskClock::Ring()
{
    // A dot goes out as soon as its share of the time has begun to run.
    const size_t count = dots.size();
    const float share = total > 0 ? left / static_cast<float>(total) : 0;
    // With 10 dots and 30 seconds, 28 left gives ceil(9.33) = 10 lit and 27 left gives 9; the 1e-4
    // keeps a rounding error just above 9 from lighting a tenth.
    const size_t lit = static_cast<size_t>(std::ceil(share * static_cast<float>(count) - 1e-4f));
    for (size_t i = 0; i < count; ++i)
        if (Image* dot = dots[i].get()) dot->color = i < lit ? dotOn : dotOff;
}
