// The same seed replays the same game, frame by frame and not only in its result: two headless
// autoplay runs agree on a hash of where the die, every token and the camera are, every 60
// frames, through the menu, the whole match and the way back.
#include "app/GameApp.h"
#include "match/Dice.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int HASH_EVERY = 60;
constexpr int MAX_FRAMES = 20000; // one match of two players takes a few thousand

// FNV-1a over the exact bits: a difference in the last place of one coordinate shows.
class StateHash {
  public:
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(&bits, sizeof bits);
    }
    void Add(const Transform& t)
    {
        Vector3 p = t.position(), s = t.lossyScale();
        Quaternion r = t.rotation();
        for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
            Add(f);
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    uint64_t value = 14695981039346656037ull;
};

uint64_t HashOfTheTable()
{
    StateHash hash;
    hash.Add(SceneManager::GetActiveScene().name);
    if (Camera* camera = Camera::main()) {
        hash.Add(camera->transform());
        hash.Add(camera->orthographicSize);
    }
    if (GameController* controller = GameController::InScene()) {
        if (Dice* die = controller->dice.get()) hash.Add(die->transform());
        for (const Ref<Player>& token : controller->players)
            if (token) hash.Add(token->transform());
    }
    return hash.value;
}

struct AutoplayRun {
    std::vector<uint64_t> hashes; // one per HASH_EVERY frames
    int frames = 0;
    bool quit = false; // the bot played its match and ended the program
};

AutoplayRun Autoplay(long long seed)
{
    Log::SetEcho(false);
    TempFolder data;
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.matches = 1;
    options.newMatch = true;
    options.players = "Ann,Bob";
    options.dataDir = data.path().string();
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.camera = "none";
    options.lang = "English";
    GameApp app(options);
    AutoplayRun run;
    if (app.Open() != 0) return run;
    Engine& engine = app.engine();
    while (!engine.quitRequested() && run.frames < MAX_FRAMES) {
        engine.RunFrame();
        if (++run.frames % HASH_EVERY == 0) run.hashes.push_back(HashOfTheTable());
    }
    run.quit = engine.quitRequested();
    return run;
}

// The first frame-block where two runs part, or -1.
int FirstDifference(const AutoplayRun& a, const AutoplayRun& b)
{
    size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < n; ++i)
        if (a.hashes[i] != b.hashes[i]) return static_cast<int>(i);
    return a.hashes.size() == b.hashes.size() ? -1 : static_cast<int>(n);
}

TEST(AutoplayDeterminism, TheSameSeedGivesTheSameTableEverySixtyFrames)
{
    AutoplayRun first = Autoplay(11), second = Autoplay(11);
    ASSERT_TRUE(first.quit) << "the match did not end within " << MAX_FRAMES << " frames";
    ASSERT_GT(first.hashes.size(), 10u);
    int parted = FirstDifference(first, second);
    EXPECT_EQ(parted, -1) << "the runs part by frame " << (parted + 1) * HASH_EVERY;
    EXPECT_EQ(second.frames, first.frames);

    AutoplayRun other = Autoplay(12);
    EXPECT_NE(FirstDifference(first, other), -1) << "another seed, and the hash saw nothing";
}

} // namespace
