// A phone's message must wake a game loop that rests while nothing moves.
#include "platform/input/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Wake, TheWindowSystemsWakerEndsAWaitFromAnotherThread)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        SdlEventPump pump(nullptr);
        std::function<void()> wake = pump.Waker();
        ASSERT_TRUE(wake);
        pump.Pump(); // nothing waiting before the test begins
        const auto began = std::chrono::steady_clock::now();
        std::thread network([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            wake();
        });
        // Far longer than the loop ever rests: a wait that runs out means no wake came.
        const double longest = 60;
        pump.Wait(longest);
        network.join();
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_LT(waited, longest / 2);
        EXPECT_TRUE(pump.Pump()) << "the wake is no request to quit";
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
