// The die on the real table content: swipes that throw and swipes that don't, reading the face
// toward the camera, the void throw, and hard throws against the walls.
#include "BoardViewFixture.h"

#include "match/Dice.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/DieFaces.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/MainCanvas.h"
#include "services/AppContext.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/Popup.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Keeps where the die was at the start of each physics step until its number is read: the
// step that reads it also starts the glide back, so afterwards this is where it came to rest.
class RestingPlace final : public Component {
  public:
    Ref<Dice> die;
    Vector3 position;
    int ExecutionOrder() const override { return -1; } // before the die
  private:
    void FixedUpdate() override
    {
        if (die && die->thrown) position = die->transform().position();
    }
};

class DiceTest : public BoardViewTest {
  protected:
    // The die's scene: the table (unless asked otherwise), the camera and the die; with the
    // app object and the main canvas when the popup is wanted.
    void Build(bool table = true, bool services = false)
    {
        SceneManager::Register("DiceTest", [=, this] {
            GameObject* app = services ? AppObject::Create() : nullptr;
            if (services) {
                MainCanvas::Create();
                UiBuilder::CreateEventSystem();
            }
            DiceTable::ConfigurePhysics();
            if (table) DiceTable::CreateTable();
            camera = DiceTable::CreateBoardCamera();
            die = DiceTable::CreateDie();
            if (app) static_cast<GameContext&>(die->context) = AppContext::Of(*app);
            resting = GameObject::Create("Probe")->AddComponent<RestingPlace>();
        });
        engine->LoadSceneNow("DiceTest");
        Frame();
    }

    // Runs frames while busy() holds, at most `limit`; true when it stopped holding.
    bool RunWhile(const std::function<bool()>& busy, int limit = 3000)
    {
        for (int i = 0; i < limit && busy(); ++i)
            Frame();
        return !busy();
    }

    // The match's roll: enable the die and let it glide to the throwing spot.
    void BringIn()
    {
        die->SetEnabled(true);
        ASSERT_TRUE(die->isMoving());
        ASSERT_TRUE(RunWhile([&] { return die->isMoving(); }));
    }

    // A press, a drag over a few frames and a release.
    void Swipe(Vector2 from, Vector2 to, int frames = 5)
    {
        script().MouseDown(from);
        Frame();
        for (int f = 1; f < frames; ++f) {
            script().MouseMove(Vector2::Lerp(from, to, static_cast<float>(f) / frames));
            Frame();
        }
        script().MouseUp(to);
        Frame();
    }

    bool Settle()
    {
        resting->die = die;
        return RunWhile([&] { return die->thrown; });
    }

    Dice* die = nullptr;
    RestingPlace* resting = nullptr;
};

TEST_F(DiceTest, StartsDormantAtItsParkingSpot)
{
    Build();
    EXPECT_FALSE(die->enabled());
    EXPECT_TRUE(die->rigid->isKinematic());
    EXPECT_EQ(die->diceStartPos, DiceTable::PARKING_SPOT);
    EXPECT_EQ(die->startPos, Vector2(0, 0));
    EXPECT_EQ(die->sides.size(), 6u);
}

TEST_F(DiceTest, GlidesInWithTheCameraAndWaitsUnsnappedNearTheThrowingSpot)
{
    Build();
    die->SetEnabled(true);
    EXPECT_TRUE(die->isMoving());
    EXPECT_TRUE(die->rigid->isKinematic());
    EXPECT_FALSE(camera->isEnabled) << "the camera travels to the origin";
    ASSERT_TRUE(RunWhile([&] { return die->isMoving(); }));
    Vector3 p = die->transform().position();
    EXPECT_LE(Vector3::Distance(p, die->throwingSpot()), 1.0f);
    EXPECT_GT(Vector3::Distance(p, die->throwingSpot()), 0.0f);
    EXPECT_FALSE(die->rigid->isKinematic());
    EXPECT_FALSE(die->thrown);
}

TEST_F(DiceTest, OnlySwipesOfTheMinimumLengthThrow)
{
    struct Case {
        Vector2 from, to;
        bool throws;
    };
    const Case cases[] = {
        {{300, 300}, {399, 300}, false}, // 99 px
        {{300, 300}, {400, 300}, true},  // exactly 100 px
        {{500, 400}, {440, 320}, true},  // 100 px on a slant
        {{500, 400}, {500, 401}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.to - c.from).magnitude() << " px");
        Build();
        BringIn();
        Vector3 waited = die->transform().position();
        Swipe(c.from, c.to);
        EXPECT_EQ(die->thrown, c.throws);
        EXPECT_EQ(die->startPos, Vector2(0, 0)) << "the press is forgotten either way";
        if (!c.throws) {
            // Too short: the die shakes toward the flick and settles back where it waited, and
            // then the next proper swipe throws.
            EXPECT_TRUE(die->nudging);
            ASSERT_TRUE(RunWhile([&] { return die->nudging; }));
            EXPECT_LT(Vector3::Distance(die->transform().position(), waited), 0.01f);
            Swipe({300, 300}, {600, 300});
            EXPECT_TRUE(die->thrown);
        }
    }
}

TEST_F(DiceTest, APressAtPixelZeroNeverThrows)
{
    Build();
    BringIn();
    Swipe({0, 0}, {400, 300});
    EXPECT_FALSE(die->thrown);
}

TEST_F(DiceTest, APressAndReleaseInOneFrameMeasureNothing)
{
    Build();
    BringIn();
    script().MouseDown({200, 200});
    script().MouseUp({600, 500});
    Frame();
    EXPECT_FALSE(die->thrown);
}

TEST_F(DiceTest, APressMadeWhileGlidingIsNotRecorded)
{
    Build();
    die->SetEnabled(true);
    script().MouseDown({200, 200});
    Frame();
    ASSERT_TRUE(RunWhile([&] { return die->isMoving(); }));
    EXPECT_EQ(die->startPos, Vector2(0, 0));
    script().MouseUp({700, 500});
    Frame();
    EXPECT_FALSE(die->thrown);
}

TEST_F(DiceTest, TheFirstTouchActsAsTheMouseButton)
{
    Input::SetTouchSupported(true);
    Build();
    BringIn();
    script().TouchDown(3, {300, 300});
    Frame();
    script().TouchMove(3, {450, 350});
    Frame();
    script().TouchUp(3, {600, 400});
    Frame();
    EXPECT_TRUE(die->thrown);
}

TEST_F(DiceTest, SettledThrowReadsTheFaceTowardTheCameraAndGlidesBackToPark)
{
    Build();
    BringIn();
    Swipe({400, 300}, {700, 420});
    ASSERT_TRUE(die->thrown);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(die->scoreGet);
    EXPECT_LT(die->timer, 3.0f);

    // It came to rest on the table, and the number read is the face turned to the camera: the
    // glide back does not turn the die, so that face still points along -depth.
    EXPECT_NEAR(resting->position.z, -DiceTable::DIE_EDGE / 2, 0.1f);
    ASSERT_GE(die->lastResult, 1);
    Vector3 top =
        die->sides[die->lastResult - 1]->transform().position() - die->transform().position();
    EXPECT_GT(Vector3::Dot(top.normalized(), {0, 0, -1}), 0.98f);

    // Gliding out: moving all the way, switched off only once within 1 of the parking spot.
    EXPECT_TRUE(die->isMoving());
    EXPECT_TRUE(die->rigid->isKinematic());
    while (die->enabled()) {
        ASSERT_TRUE(die->isMoving());
        Frame();
    }
    EXPECT_FALSE(die->isMoving());
    EXPECT_LE(Vector3::Distance(die->transform().position(), die->diceStartPos), 1.0f);
    EXPECT_TRUE(die->rigid->isKinematic());
}

// Dark, separate blobs of the picture inside a circle: the pips a player sees there.
int PipsSeen(const Texture2D& shot, Vector2 centre, float radius)
{
    auto inside = [&](int x, int y) {
        return Vector2::Distance({x + 0.5f, y + 0.5f}, centre) <= radius && x >= 0 && y >= 0 &&
               x < shot.width() && y < shot.height();
    };
    auto dark = [&](int x, int y) { return inside(x, y) && shot.GetPixel32(x, y).g < 120; };
    std::vector<char> seen(static_cast<size_t>(shot.width() * shot.height()), 0);
    int blobs = 0;
    for (int y = static_cast<int>(centre.y - radius); y <= centre.y + radius; ++y)
        for (int x = static_cast<int>(centre.x - radius); x <= centre.x + radius; ++x) {
            if (!dark(x, y) || seen[static_cast<size_t>(y * shot.width() + x)]) continue;
            ++blobs;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<size_t>(y * shot.width() + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (!dark(nx, ny) || seen[static_cast<size_t>(ny * shot.width() + nx)])
                        continue;
                    seen[static_cast<size_t>(ny * shot.width() + nx)] = 1;
                    stack.push_back({nx, ny});
                }
            }
        }
    return blobs;
}

// What the game counts is what the drawn die shows: after real throws in several directions,
// the face drawn toward the camera has as many pips as the number read.
TEST_F(DiceTest, TheNumberReadIsThePipsDrawnOnTop)
{
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(1280, 720, error);
    ASSERT_TRUE(device) << error;
    auto& render = engine->AddSubsystem<RenderSystem>(std::move(device));
    const std::pair<Vector2, Vector2> swipes[] = {
        {{400, 300}, {700, 420}}, {{700, 300}, {300, 360}}, {{640, 200}, {660, 600}},
        {{500, 500}, {900, 150}}, {{800, 600}, {420, 260}}, {{300, 650}, {820, 380}},
    };
    std::set<int> numbers;
    for (const auto& [from, to] : swipes) {
        Build();
        BringIn();
        Swipe(from, to);
        ASSERT_TRUE(die->thrown);
        ASSERT_TRUE(Settle());
        ASSERT_GE(die->lastResult, 1);
        Texture2D shot(1, 1);
        ASSERT_TRUE(render.LastFrame(shot));
        const Transform& t = die->transform();
        const Vector3 centre = Camera::main()->WorldToScreenPoint(t.position());
        const Vector3 edge =
            Camera::main()->WorldToScreenPoint(t.position() + Vector3{t.lossyScale().x / 2, 0, 0});
        const float half = std::abs(edge.x - centre.x);
        ASSERT_GT(half, 10) << "the die is drawn large enough to count";
        // The pips sit within 0.45 of an edge from the face's centre, whichever way it is turned.
        EXPECT_EQ(PipsSeen(shot, {centre.x, centre.y}, 0.92f * half), die->lastResult)
            << "swipe from " << from.x << "," << from.y;
        numbers.insert(die->lastResult);
    }
    EXPECT_GE(numbers.size(), 2u) << "the throws came to rest on more than one face";
}

// Between the die lying still and its number being read the physics waits for it to sleep: a
// short beat in which the face about to be read lights up, so the screen never stands still.
TEST_F(DiceTest, TheFaceAboutToBeReadLightsUpFromTheSettleUntilParked)
{
    Build();
    BringIn();
    const CubeRenderer& cube = *die->GetComponent<CubeRenderer>();
    Swipe({400, 300}, {700, 420});
    ASSERT_TRUE(die->thrown);
    float lastGlow = 0;
    int litFrames = 0, face = -1;
    while (!die->scoreGet) {
        Frame();
        ASSERT_LT(Time::time(), 30) << "the throw never settled";
        if (die->scoreGet) break;
        if (!die->settling) {
            EXPECT_EQ(cube.highlight, 0) << "lit while still rolling";
        } else {
            ++litFrames;
            EXPECT_GT(cube.highlight, 0) << "lit as soon as it lies still";
            // The die lies still, the glow does not: no frame looks like the last.
            EXPECT_NE(cube.highlight, lastGlow) << "frame " << litFrames << " of the beat";
            face = cube.highlightFace;
        }
        lastGlow = cube.highlight;
    }
    ASSERT_GE(die->lastResult, 1);
    EXPECT_GT(litFrames, 0) << "the beat before the number is read";
    EXPECT_LT(litFrames * FRAME, 0.6f) << "a short beat";
    EXPECT_EQ(face, DieFaces::FaceShowing(die->lastResult)) << "the face read was the one lit";
    // Lit on the way back, dark once parked.
    while (die->enabled()) {
        Frame();
        if (die->enabled()) {
            EXPECT_EQ(cube.highlightFace, DieFaces::FaceShowing(die->lastResult));
            EXPECT_EQ(cube.highlight, 1);
        }
    }
    EXPECT_EQ(cube.highlight, 0);
}

TEST_F(DiceTest, ReadsTheMarkerNearestTheCameraLowerIndexOnTiesAndNothingAtDepthZero)
{
    struct Case {
        std::array<float, 6> depths;
        int expected;
    };
    const Case cases[] = {
        {{-1, -2, -9, -3, -4, -5}, 3},
        {{-5, -5, -1, -1, -1, -1}, 1}, // a tie goes to the lower index
        {{-1, -1, -7, -2, -7, -2}, 3},
        {{0, 0, 0, 0, 0, 0}, 0}, // depth 0 never counts
        {{3, 1, 0, 2, 4, 5}, 0},
        {{0, 0, -0.01f, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        Build();
        // Markers that stay where they are put, whatever the die does.
        for (int i = 0; i < 6; ++i) {
            GameObject* marker = GameObject::Create("Marker");
            marker->transform().SetPosition({10.0f * i, 0, c.depths[i]});
            die->sides[i] = marker;
        }
        BringIn();
        Swipe({400, 300}, {600, 300});
        ASSERT_TRUE(Settle());
        EXPECT_EQ(die->lastResult, c.expected);
        // No face toward the camera is no throw: the die comes back to be thrown again.
        EXPECT_EQ(die->scoreGet, c.expected != 0);
        if (c.expected == 0) {
            EXPECT_TRUE(die->isMoving() && die->enabled());
        }
    }
}

TEST_F(DiceTest, ThrowStillSpinningAfterEightSecondsIsVoidAndTriedAgain)
{
    Log::Clear();
    Build(/*table=*/false, /*services=*/true); // no table: the die falls and tumbles for ever
    BringIn();
    Swipe({400, 300}, {700, 400});
    ASSERT_TRUE(die->thrown);

    double released = Time::time();
    ASSERT_TRUE(RunWhile([&] { return die->thrown; }, 1000));
    float physicsSeconds = static_cast<float>(Time::time() - released);
    EXPECT_NEAR(physicsSeconds, 8.0f, 0.1f);
    EXPECT_FALSE(die->scoreGet);
    EXPECT_EQ(die->lastResult, 0) << "no number was read";

    // The popup asks to throw again, and the die glides back in for the same player.
    Popup* popup = Overseer::instance->popup;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    ASSERT_NE(popup->message.get(), nullptr);
    EXPECT_EQ(popup->message->text, Lang::instance->getString("RepeatThrow"));
    EXPECT_NE(popup->message->text, "ERROR");
    EXPECT_EQ(popup->showTime, 1.0f);
    EXPECT_TRUE(die->isMoving());
    EXPECT_TRUE(die->enabled());
    ASSERT_TRUE(RunWhile([&] { return die->isMoving(); }));
    EXPECT_LE(Vector3::Distance(die->transform().position(), die->throwingSpot()), 1.0f);
    Swipe({400, 300}, {700, 400});
    EXPECT_TRUE(die->thrown);
}

TEST_F(DiceTest, HardSwipesStayInsideTheWalls)
{
    Build();
    for (int i = 0; i < 8; ++i) {
        float angle = i * 0.785398f + 0.3f;
        Vector2 from{640, 360};
        Vector2 to = from + Vector2{std::cos(angle), std::sin(angle)} * 5000; // far off the screen
        BringIn();
        Swipe(from, to, 3);
        ASSERT_TRUE(die->thrown);
        resting->die = die;
        // Every step of the flight the die's centre stays between the walls, the table and the lid.
        float worst = -1000;
        while (die->thrown) {
            Frame();
            Vector3 p = die->transform().position();
            worst = std::max({worst, std::fabs(p.x) - DiceTable::WALL_HALF_WIDTH,
                              std::fabs(p.y) - DiceTable::WALL_HALF_HEIGHT, p.z,
                              DiceTable::LID_DEPTH - p.z});
        }
        EXPECT_LT(worst, 0.0f) << "direction " << i;
        ASSERT_TRUE(die->scoreGet) << "direction " << i;
        EXPECT_NEAR(resting->position.z, -DiceTable::DIE_EDGE / 2, 0.1f) << "resting on the table";
        ASSERT_TRUE(RunWhile([&] { return die->enabled(); }));
    }
}

} // namespace
