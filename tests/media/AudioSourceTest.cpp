/*
 * Checks how sounds are read from bytes and how a source plays them when no device is used. The
 * first helpers build tiny WAV and Ogg files in memory, so the clip tests know the exact length,
 * rate and channels to expect. The source tests then advance an engine by fixed frames of 0.1 s,
 * which makes playing time a matter of counting frames. The log is shared by the tests, so the
 * fixture empties it before it opens the audio system.
 */
#include "platform/media/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/SilentAudio.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the lowest bytes of v, least significant first, as both file formats store numbers: 16
// in two bytes becomes 16, 0.
void PutLE(Bytes& b, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A mono 16-bit WAV of the given length, with a chunk before "fmt " that readers must skip.
Bytes Wav(float seconds, int rate = 8000)
{
    // Two bytes for each sample: 1.5 s at 8000 Hz is 12000 samples, or 24000 bytes.
    uint32_t data = uint32_t(seconds * rate) * 2;
    Bytes b{'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows it: "WAVE" (4), the LIST chunk with its padding (12), the
    // format chunk (8 + 16) and the data chunk (8 + data). For 24000 bytes of data that is 24048.
    PutLE(b, 4 + 12 + 8 + 16 + 8 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    // The size says 3 though four bytes follow: padding isn't counted, so a reader that forgets to
    // round up looks for "fmt " one byte too early.
    PutLE(b, 3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0}); // odd size, padded
    b.insert(b.end(), {'f', 'm', 't', ' '});
    PutLE(b, 16, 4);
    PutLE(b, 1, 2);        // PCM
    PutLE(b, 1, 2);        // mono
    PutLE(b, rate, 4);     // sample rate
    PutLE(b, rate * 2, 4); // bytes per second
    PutLE(b, 2, 2);        // block align
    PutLE(b, 16, 2);       // bits
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLE(b, data, 4);
    b.resize(b.size() + data, 0);
    return b;
}

// One Ogg page with the given body and granule position.
void OggPage(Bytes& b, const Bytes& body, uint64_t granule)
{
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0});
    PutLE(b, granule, 8);
    PutLE(b, 1, 4); // stream serial
    PutLE(b, 0, 4); // page number
    PutLE(b, 0, 4); // checksum (not checked here)
    // One segment, with its length in a single byte. Bodies must stay below 255 bytes, because a
    // segment of 255 means that the packet goes on.
    b.push_back(1);
    b.push_back(uint8_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// Builds just enough of a stereo Vorbis stream to be measured: an identification header, then
// filler pages. The length lies in the granule positions, which count samples, so the last valid
// one divided by the rate gives the seconds: 4189500 / 44100 = 95.
Bytes OggVorbis(int rate, uint64_t samples)
{
    Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    PutLE(id, rate, 4);
    id.resize(30, 0);
    Bytes b;
    OggPage(b, id, 0);
    OggPage(b, Bytes(40, 7), samples / 2);
    OggPage(b, Bytes(40, 7), samples);
    // An all-ones granule position carries no time. A reader that takes the last page as it stands
    // would get a wrong length, so it must fall back to the page before.
    OggPage(b, Bytes(10, 7), ~uint64_t{0}); // no packet ends on this page
    return b;
}

TEST(AudioClip, ReadsLengthRateAndChannelsFromTheHeader)
{
    auto wav = AudioClip::FromBytes(Wav(1.5f), "beep");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format(), AudioClip::Format::Wav);
    EXPECT_NEAR(wav->length(), 1.5f, 1e-4f);
    EXPECT_EQ(wav->frequency(), 8000);
    EXPECT_EQ(wav->channels(), 1);
    EXPECT_FALSE(wav->streams());

    auto ogg = AudioClip::FromBytes(OggVorbis(44100, 44100 * 95), "theme");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->format(), AudioClip::Format::OggVorbis);
    EXPECT_NEAR(ogg->length(), 95, 1e-3f);
    EXPECT_EQ(ogg->channels(), 2);
    EXPECT_TRUE(ogg->streams());
}

TEST(AudioClip, RefusesWhatIsNotASound)
{
    Bytes cut = Wav(1);
    // The first two chunks take 24 bytes, so 30 bytes end after "fmt " and half of its size field.
    cut.resize(30);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"wav cut in the format", cut},
        {"ogg of another codec",
         [] {
             Bytes b;
             // The page itself is well formed, so the refusal has to come from the packet inside
             // it.
             OggPage(b, Bytes{0x80, 't', 'h', 'e', 'o', 'r', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
             return b;
         }()},
        {"ogg page cut short", Bytes{'O', 'g', 'g', 'S', 0, 2, 0}},
    };
    for (const auto& [what, bytes] : cases) {
        // Fresh for each case, so a message left by an earlier one can't hide a missing one.
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes(bytes, what, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::Load("/no/such/music.ogg", &error));
    EXPECT_FALSE(error.empty());
}

class SilentAudioTest : public ::testing::Test {
  protected:
    SilentAudioTest()
    {
        Log::SetEcho(false);
        // The engine member is already built when this body runs. Clearing here leaves only what
        // opening the audio system logs, which the one-line check depends on.
        Log::Clear();
        engine.AdoptSubsystem(AudioSystem::Open(true));
    }

    // Returns a source that isn't playing yet; the clip is set after the component has been added.
    AudioSource* Source(float seconds, bool loop)
    {
        auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
        source->clip = AudioClip::FromBytes(Wav(seconds), "music");
        source->loop = loop;
        return source;
    }

    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.1f}};
};

TEST_F(SilentAudioTest, HeadlessAudioIsSilentWithOneLogLine)
{
    EXPECT_TRUE(engine.GetSubsystem<AudioSystem>()->isSilent());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Contains("silent"));
}

TEST_F(SilentAudioTest, LoopedClipPlaysUntilStopped)
{
    AudioSource* source = Source(1.5f, true);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(40); // four seconds: well past the clip's end
    EXPECT_TRUE(source->isPlaying());
    // 4 s is two full rounds of 1.5 s and 1 s more, so the time must wrap instead of growing on.
    EXPECT_LT(source->time(), 1.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(SilentAudioTest, SinglePlayEndsWithItsClip)
{
    AudioSource* source = Source(1.5f, false);
    source->Play();
    engine.RunFrames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    // 16 frames make 1.6 s, just past the clip's 1.5 s.
    engine.RunFrames(6);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // from the beginning again
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0, 1e-6f);
}

TEST_F(SilentAudioTest, SwitchingTheObjectOffStopsAndPlayOnAwakeStartsAgain)
{
    AudioSource* source = Source(3, true);
    source->playOnAwake = true;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Switching off the component alone stops the sound too, while its object stays active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, VolumeIsClampedAndPlayWithoutAClipDoesNothing)
{
    AudioSource* source = Source(1, true);
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1);
    EXPECT_EQ(source->volume(), 0.0f);
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("has no clip", LogLevel::Warning));
}

// No audio system is added to this engine, so Backend() has to supply a silent one that still
// keeps time: 11 frames are 1.1 s, past the end of the 1 s clip.
TEST(AudioSource, WithoutAnAudioSystemPlaysSilently)
{
    Log::SetEcho(false);
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.1f}};
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = AudioClip::FromBytes(Wav(1), "music");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(AudioSystem::Backend().isSilent());
    engine.RunFrames(11);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
