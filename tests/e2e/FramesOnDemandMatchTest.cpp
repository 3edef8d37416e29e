// Drawing frames on demand changes nothing about how a match plays: the bot plays the same
// seeded match twice through the real program, once drawing every frame and once drawing only
// the frames that changed, and every frame's world, game time and picture agree (pictures to
// the rounding of a composed see-through edge).
#include "app/GameApp.h"
#include "match/GameData.h"
#include "match/MatchRecord.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "services/Overseer.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FRAMES = 1800;      // a few turns: presses, throws, walks, fields
constexpr int PICTURE_EVERY = 25; // frames between compared pictures

uint64_t Mix(uint64_t h, uint64_t v)
{
    return (h ^ v) * 1099511628211ull;
}

uint64_t Mix(uint64_t h, float v)
{
    return Mix(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(v)));
}

// Every object of the scene with its switch and pose, and the game clock.
uint64_t WorldState()
{
    uint64_t h = Mix(14695981039346656037ull, std::bit_cast<uint64_t>(Time::time()));
    for (GameObject* go : GameObject::AllInHierarchyOrder()) {
        for (char c : go->name())
            h = Mix(h, static_cast<uint64_t>(c));
        h = Mix(h, static_cast<uint64_t>(go->activeSelf()));
        const Transform& t = go->transform();
        for (float v :
             {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().y,
              t.rotation().z, t.rotation().w, t.localScale().x, t.localScale().y})
            h = Mix(h, v);
    }
    return h;
}

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const std::vector<Color32>& a, const std::vector<Color32>& b)
{
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int d : {a[i].r - b[i].r, a[i].g - b[i].g, a[i].b - b[i].b})
            largest = std::max(largest, d < 0 ? -d : d);
    return largest;
}

struct Played {
    std::vector<uint64_t> states;
    std::vector<std::vector<Color32>> pictures;
    std::string saved; // the saved match at the end
    int leftOut = 0;
};

Played PlaySeededMatch(bool onDemand)
{
    TempFolder data;
    Log::SetEcho(false);
    Log::Clear();
    AppOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    options.width = 320; // the bot's swipe is in pixels: in a smaller frame it throws too weakly
    options.height = 180;
    options.dataDir = data.path().string();
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.lang = "English";
    options.camera = "none";
    options.autoplay = true;
    options.seed = 5;
    options.matches = 1;
    options.newMatch = true;
    options.players = "Ann,Bob";
    options.screenshot = (data.path() / "shot.png").string(); // the run draws
    GameApp app(options);
    Played out;
    EXPECT_EQ(app.Open(), 0);
    auto* render = app.engine().GetSubsystem<RenderSystem>();
    EXPECT_TRUE(render);
    if (!render) return out;
    render->SetFramesOnDemand(onDemand);
    // A new match picks random colours: both runs take the same ones.
    GameData& record = *MatchRecord::instance->gameData;
    for (size_t i = 0; i < record.playerName.size(); ++i) {
        record.red[i] = 0.9f;
        record.green[i] = 0.3f + 0.3f * static_cast<float>(i);
        record.blue[i] = 0.2f;
    }
    Texture2D picture(1, 1);
    for (int frame = 0; frame < FRAMES && !app.engine().quitRequested(); ++frame) {
        app.engine().RunFrame();
        out.states.push_back(WorldState());
        if (frame % PICTURE_EVERY == 0 && render->LastFrame(picture))
            out.pictures.emplace_back(picture.pixels().begin(), picture.pixels().end());
    }
    out.leftOut = render->framesLeftOut();
    Overseer::FlushSaves(); // the last turn's save may still be on the writer's thread
    std::ifstream file(data.path() / "GameData.dat", std::ios::binary);
    out.saved.assign(std::istreambuf_iterator<char>(file), {});
    return out;
}

TEST(FramesOnDemandMatch, ASeededMatchPlaysAndShowsTheSameWithAndWithout)
{
    Played every = PlaySeededMatch(false), onDemand = PlaySeededMatch(true);
    ASSERT_EQ(every.states.size(), onDemand.states.size());
    for (size_t i = 0; i < every.states.size(); ++i)
        ASSERT_EQ(every.states[i], onDemand.states[i]) << "frame " << i;
    ASSERT_EQ(every.pictures.size(), onDemand.pictures.size());
    // Frames on demand compose what stayed from cached pictures, where see-through drawing
    // stacked in a picture may round a few levels apart (a wrong blend is tens of levels off).
    for (size_t i = 0; i < every.pictures.size(); ++i)
        ASSERT_LE(LargestDifference(every.pictures[i], onDemand.pictures[i]), 4)
            << "picture at frame " << i * PICTURE_EVERY;
    EXPECT_FALSE(every.saved.empty());
    EXPECT_TRUE(every.saved == onDemand.saved) << "the same match on file";
    EXPECT_EQ(every.leftOut, 0);
    EXPECT_GT(onDemand.leftOut, 0) << "some frames showed nothing new";
}

} // namespace
