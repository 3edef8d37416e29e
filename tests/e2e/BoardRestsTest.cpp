// A board waiting for its throw is a still picture: once the turn's banner has gone and the ring
// has done its breaths, frame after frame shows the same, and nothing of the scene moves. At a
// phone's size in device pixels too (a browser on a phone draws at twice its page's size), with
// a touch screen or without: a layout that flips between two answers would never rest.
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// 480 frames of 1/60 s are 8 s. Banner and breaths take 1.5 + 4.2 = 5.7 s even one after the
// other, so over 2 s are to spare.
constexpr int WAIT_FRAMES = 8 * 60; // the banner's 1.5 s and the ring's 3 breaths of 1.4 s
constexpr int WATCHED_FRAMES = 60;

// Climbs from the object to its root and puts each parent's name in front, as in
// "Root/Panel/Label". A root gives just its own name.
std::string PathOf(const GameObject& go)
{
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// What each object shows: its switch, pose, layout, colour, fade and words.
std::map<std::string, std::string> SceneState()
{
    // Values are compared as text. The stream writes six significant digits, so a drift smaller
    // than that doesn't count as a change.
    std::map<std::string, std::string> state;
    for (GameObject* go : GameObject::AllInHierarchyOrder()) {
        std::ostringstream s;
        const Transform& t = go->transform();
        s << go->activeSelf() << " p" << t.position().x << "," << t.position().y << ","
          << t.position().z << " r" << t.rotation().x << "," << t.rotation().y << ","
          << t.rotation().z << "," << t.rotation().w << " s" << t.localScale().x << ","
          << t.localScale().y;
        // Layout, colour, words and fade are added only for objects that have the component, so
        // gaining or losing one changes the text too.
        if (RectTransform* rect = RectTransform::Of(*go))
            s << " a" << rect->anchoredPosition().x << "," << rect->anchoredPosition().y << " d"
              << rect->sizeDelta().x << "," << rect->sizeDelta().y;
        if (auto* graphic = go->GetComponent<Graphic>())
            s << " c" << graphic->color.r << "," << graphic->color.g << "," << graphic->color.b
              << "," << graphic->color.a;
        // The size really used is noted beside the words, so a text whose fitted size flips
        // between two values is caught though its words stay the same.
        if (auto* text = go->GetComponent<Text>())
            s << " t'" << text->text << "' " << text->fontSizeUsed();
        if (auto* group = go->GetComponent<CanvasGroup>()) s << " g" << group->alpha;
        std::string key = PathOf(*go);
        // Siblings may share a name; the second becomes "Row+", the third "Row++". The keys match
        // from frame to frame as long as the hierarchy order does.
        while (state.count(key))
            key += "+";
        state[key] = s.str();
    }
    return state;
}

struct Look {
    const char* name;
    int width, height;
    bool touch;
    const char* board;
};

class BoardRests : public testing::TestWithParam<Look> {};

TEST_P(BoardRests, WhileTheBoardWaitsNothingIsDrawnAgain)
{
    const Look& look = GetParam();
    // Declared before the app, so it is destroyed after it and the data folder outlives everything
    // that uses it.
    TempFolder data;
    Log::SetEcho(false);
    AppOptions options;
    options.headless = true;
    // A fixed frame length ties the frame counts to game time, however fast the machine runs.
    options.fixedDt = 1.0f / 60;
    options.width = look.width;
    options.height = look.height;
    options.sizeGiven = true;
    options.dataDir = data.path().string();
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.lang = "English";
    options.camera = "none";
    options.newMatch = true;
    options.players = "Zoë,Bob";
    options.board = look.board;
    options.screenshot = (data.path() / "shot.png").string(); // the run draws
    GameApp app(options);
    ASSERT_EQ(app.Open(), 0);
    auto* render = app.engine().GetSubsystem<RenderSystem>();
    ASSERT_TRUE(render);
    // The renderer may now leave out a frame that would look the same; the counts below rest on
    // this.
    render->SetFramesOnDemand(true);
    for (int frame = 0; frame < WAIT_FRAMES; ++frame) {
        // Set again before each frame, here and in the watched loop, so every frame starts from
        // the touch setting of this case.
        Input::SetTouchSupported(look.touch);
        app.engine().RunFrame();
    }
    // Frames may already have been left out during the wait, so only the growth from here on is
    // counted.
    const int leftOut = render->framesLeftOut();
    std::map<std::string, std::string> before = SceneState();
    int drawn = 0;
    std::string changed;
    for (int frame = 0; frame < WATCHED_FRAMES; ++frame) {
        Input::SetTouchSupported(look.touch);
        app.engine().RunFrame();
        std::map<std::string, std::string> now = SceneState();
        if (render->drewLastFrame()) ++drawn;
        // Each frame is compared with the one just before it, so a layout that flips there and
        // back is reported at each flip, where a look at the first and last frame alone could miss
        // it.
        for (const auto& [path, was] : before)
            if (auto it = now.find(path); it == now.end() || it->second != was)
                if (changed.size() < 4000)
                    changed += path + ": " + was + " -> " +
                               (it == now.end() ? std::string("gone") : it->second) + "\n";
        before = std::move(now);
    }
    EXPECT_EQ(drawn, 0) << "frames drawn again while the board waits; what changed:\n" << changed;
    EXPECT_EQ(render->framesLeftOut() - leftOut, WATCHED_FRAMES);
    // Checked apart from the drawing: a change that the renderer failed to notice would pass the
    // two counts above and fail here.
    EXPECT_EQ(changed, "");
}

// The large phone is the small one at twice the pixels: 2 x 390 = 780 and 2 x 844 = 1688. Each
// name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Looks, BoardRests,
                         testing::Values(Look{"Phone780x1688Touch", 780, 1688, true, "Standard"},
                                         Look{"Phone780x1688", 780, 1688, false, "Standard"},
                                         Look{"Phone390x844Touch", 390, 844, true, "Standard"},
                                         Look{"Laptop1280x720", 1280, 720, false, "Standard"},
                                         Look{"Quick780x1688Touch", 780, 1688, true, "Quick"}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
