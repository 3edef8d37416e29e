/*
 * Plays clips through the SDL mixer and watches when their voices start and stop. Clips are built
 * in memory by Wav() or cut from a real sound file, and AudioClip decides whether one streams as
 * music or plays as a short sound. Play answers a voice, which IsPlaying and Stop then take. Each
 * test gets its own mixer from the fixture, and waiting happens in real time.
 */
#include "platform/media/SdlMixerAudio.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Builds a mono WAV file with 16-bit samples. Each sample takes two bytes: 0.2 seconds at 22050 a
// second is 4410 samples, so 8820 bytes of data.
std::vector<uint8_t> Wav(float seconds, int rate = 22050)
{
    uint32_t data = uint32_t(seconds * rate) * 2;
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // Writes the lowest n bytes of a number, smallest first, as WAV files store them.
    auto put = [&](uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    // The size of all that follows this field: 36 bytes of headers and the samples.
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    // The cast to 16 bits wraps: sample 109 is 65400, and sample 110 would be 66000 and becomes
    // 464.
    for (uint32_t i = 0; i < data / 2; ++i)
        put(uint16_t(i * 600), 2); // a saw tooth
    return b;
}

// The real mixer on SDL's dummy device, which plays in real time and outputs nowhere.
class SdlMixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        // Must come before Open, as SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = SdlMixerAudio::Open(error);
        if (!audio) GTEST_SKIP() << "no dummy audio driver: " << error;
    }
    void TearDown() override
    {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // Returns as soon as the voice stops, so the seconds are a ceiling and not a fixed delay. True
    // means it was still playing at the end.
    bool PlayingAfterWaitingUpTo(AudioBackend::Voice v, float seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end && audio->IsPlaying(v))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return audio->IsPlaying(v);
    }
    std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, ShortSoundPlaysThroughAndStops)
{
    auto clip = AudioClip::FromBytes(Wav(0.2f), "click");
    ASSERT_TRUE(clip && !clip->streams());
    auto v = audio->Play(clip, false, 0.5f);
    ASSERT_NE(v, AudioBackend::NO_VOICE);
    EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_FALSE(PlayingAfterWaitingUpTo(v, 10));

    auto looped = audio->Play(clip, true, 1);
    EXPECT_TRUE(PlayingAfterWaitingUpTo(looped, 0.5f)); // still going after more than its length
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));
}

TEST_F(SdlMixerAudioTest, MusicStreamsAndANewTuneReplacesTheOld)
{
    auto tune = AudioClip::FromBytes(Wav(12), "tune");
    ASSERT_TRUE(tune && tune->streams());
    auto first = audio->Play(tune, true, 0.8f);
    ASSERT_NE(first, AudioBackend::NO_VOICE);
    EXPECT_TRUE(audio->IsPlaying(first));
    auto second = audio->Play(tune, true, 0.8f);
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(second);
    EXPECT_FALSE(audio->IsPlaying(second));
}

// A sound file cut short gives no length in its header: it is still a sound, decoded as one,
// and a failure names it a sound.
TEST_F(SdlMixerAudioTest, ACutSoundIsASoundNotMusic)
{
    auto whole = AudioClip::Load(std::string(OMBRELUNE_BUILD_DATA) + "/sounds/click.ogg");
    ASSERT_TRUE(whole);
    const auto bytes = whole->bytes();
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 3));
    std::string error;
    auto clip = AudioClip::FromBytes(cut, "click", &error);
    // A decoder may turn down a file this short, which leaves nothing to test.
    if (!clip) GTEST_SKIP() << "the cut file is refused at once: " << error;
    EXPECT_FALSE(clip->streams());
    Log::Clear();
    audio->Play(clip, false, 1);
    EXPECT_FALSE(Log::Contains("Music 'click'"));
    // A mark makes a clip stream even at half a second.
    auto tune = AudioClip::FromBytes(Wav(0.5f), "theme");
    tune->MarkAsMusic();
    EXPECT_TRUE(tune->streams());
}

} // namespace
