// The toolkit's showcase: a board with sprites and labels, the lit die, panels, buttons and
// Polish and Russian text, drawn headless and written to showcase.png in the build folder.
//
//   build/<preset>/tests/ui/ui_tests --gtest_filter=Showcase.*   then open
//   build/<preset>/showcase.png
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/CubeRenderer.h"
#include "platform/render/DieFaces.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fstream>

namespace {

// The track repeats these five colours in order, so field 5 has the colour of field 0.
const Color FIELD_COLOURS[] = {{0.98f, 0.78f, 0.25f, 1},
                               {0.45f, 0.82f, 0.55f, 1},
                               {0.36f, 0.67f, 0.98f, 1},
                               {0.96f, 0.47f, 0.55f, 1},
                               {0.72f, 0.55f, 0.95f, 1}};

// A stand-in photo: a face drawn with code, plainly not symmetric, so a mirror shows.
std::shared_ptr<Sprite> Photo()
{
    auto tex = std::make_shared<Texture2D>(64, 64, "photo");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the middle of pixels 0 to 63, which keeps the round face centred.
            float dx = x - 31.5f, dy = y - 31.5f;
            bool face = dx * dx + dy * dy < 30 * 30;
            bool eye =
                (std::hypot(x - 22.0f, y - 40.0f) < 5) || (std::hypot(x - 42.0f, y - 40.0f) < 5);
            // A ring of radius 14 around a point 6 pixels below the centre, cut off at y = 26 so
            // that only its lower half remains. Rows count upwards here: the eyes are at 40 and
            // the fringe lies above 48.
            bool smile = std::fabs(std::hypot(dx, dy + 6) - 14) < 2.5f && y < 26;
            // The fringe stops at x = 40 and leaves the right side of the forehead bare; this is
            // what shows whether the picture is mirrored.
            bool fringe = y > 48 && x < 40;
            // The order of the tests matters: pixels outside the face become transparent first, so
            // the fringe cannot spill past the round outline.
            Color32 c = !face          ? Color32{0, 0, 0, 0}
                        : eye || smile ? Color32{40, 30, 60, 255}
                        : fringe       ? Color32{120, 70, 40, 255}
                                       : Color32{255, 214, 170, 255};
            tex->SetPixel32(x, y, c);
        }
    auto s = Sprite::Create(tex, 64);
    s->SetName("Photo");
    return s;
}

SpriteRenderer* WorldSprite(std::string_view name, Transform* parent, Vector3 at, Vector3 scale,
                            std::shared_ptr<Sprite> sprite, Color c, int order)
{
    GameObject* go = GameObject::Create(name, parent);
    // Position and scale are local, so a sprite placed under a token moves with the token.
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale(scale);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->color = c;
    sr->sortingOrder = order;
    // Returned so that the caller can go on adjusting the object, as the second token does to
    // mirror its photo.
    return sr;
}

void BuildBoard()
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    // Half the height of the view in world units: 720 pixels cover 18 units, or 40 pixels a unit,
    // and the width shows 32 units. The track, from -13 to 13, fits inside.
    camera->orthographicSize = 9;
    camera->backgroundColor = {0.16f, 0.2f, 0.34f, 1};

    // A winding track of fields, each with its number on a world canvas.
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < 14; ++i) {
        // Runs from 0 at the first field to 1 at the last; the float divisor prevents integer
        // division. The fields are 2 units apart across, and 6 radians make nearly one full wave.
        float t = i / 13.0f;
        Vector3 at{-13 + 26 * t, 1.8f * std::sin(t * 6.0f) + 0.3f, 0};
        // Shadows have order 0, fields 1 and numbers 2 along the whole track, so a shadow cannot
        // cover a neighbouring field. The offset puts it to the lower right and slightly behind.
        WorldSprite("Shadow", &board->transform(), at + Vector3{0.15f, -0.25f, 0.1f},
                    {2.3f, 2.3f, 1}, ShapeSprites::SoftShadow(), {0, 0, 0, 0.8f}, 0);
        WorldSprite("Field (" + std::to_string(i) + ")", &board->transform(), at, {1.8f, 1.8f, 1},
                    ShapeSprites::RoundedPanel(), FIELD_COLOURS[i % 5], 1);
        Canvas* label = UiBuilder::CreateWorldCanvas("Number", {2, 2}, &board->transform());
        label->transform().SetLocalPosition(at);
        label->sortingOrder = 2;
        label->transform().SetLocalScale({0.01f, 0.01f, 1}); // canvas units of a hundredth
        // 180 units at a scale of 0.01 make 1.8 world units, the same as the field's scale, so the
        // number is laid out over its field. Change the two together.
        label->GetComponent<RectTransform>()->SetSizeDelta({180, 180});
        UiBuilder::CreateText(&label->transform(), "Text", UiPlacement::Stretch(),
                              i == 0 ? "Start" : std::to_string(i), i == 0 ? 44 : 80, {1, 1, 1, 1});
    }
    // Two tokens: a photo on a coloured base; the second mirrored as a front camera shows it.
    Color bases[] = {{0.95f, 0.3f, 0.35f, 1}, {0.2f, 0.75f, 0.95f, 1}};
    for (int p = 0; p < 2; ++p) {
        GameObject* token = GameObject::Create("Token", &board->transform());
        token->transform().SetLocalPosition({-9.0f + 1.1f * p, 1.9f + 0.3f * p, -0.5f});
        // Orders 5 and 6 keep both tokens above the track, with the photo over its base.
        WorldSprite("Base", &token->transform(), {}, {1.6f, 1.6f, 1}, ShapeSprites::Circle(),
                    bases[p], 5);
        SpriteRenderer* photo = WorldSprite("Photo", &token->transform(), {0, 0, -0.01f},
                                            {1.3f, 1.3f, 1}, Photo(), Color::white(), 6);
        // A half turn about the vertical axis swaps left and right, so the fringe ends up on the
        // other side.
        if (p == 1) photo->transform().SetLocalEulerAngles({0, 180, 0});
    }
    // The die, tumbled, lit from the upper left.
    GameObject* die = GameObject::Create("Dice");
    // The screenshot test looks for the die at these same coordinates, so a move here must be
    // repeated there.
    die->transform().SetPosition({0, -5.2f, -2});
    die->transform().SetLocalScale({3, 3, 3});
    // Tilted about all three axes so that several faces, each at its own angle to the light, are
    // visible at once.
    die->transform().SetRotation(Quaternion::Euler(-28, 38, 12));
    DieFaces::Dress(*die->AddComponent<CubeRenderer>());
}

void BuildUi(UiScene& s)
{
    // Positions and sizes below are in canvas units; on this 1280 x 720 screen one unit is two
    // thirds of a pixel.
    Transform* root = s.root();
    // Ranking in the upper left.
    Image* ranking = UiBuilder::CreatePanel(
        root, "Ranking", {{0, 1}, {0, 1}, {40, -40}, {520, 300}, {0, 1}}, {1, 1, 1, 0.92f});
    UiBuilder::CreateText(&ranking->transform(), "Title",
                          {{0, 1}, {1, 1}, {0, -20}, {-40, 60}, {0.5f, 1}}, "Ranking", 40,
                          UiBuilder::TEXT_DARK)
        ->fontStyle = FontStyle::Bold;
    const char* rows[] = {"1. Łucja - 12", "2. Дмитрий - 9", "3. Zażółć gęślą jaźń - 4",
                          "4. Ёжик - 0"};
    Color rowColours[] = {{0.85f, 0.2f, 0.3f, 1},
                          {0.1f, 0.5f, 0.8f, 1},
                          {0.2f, 0.6f, 0.3f, 1},
                          {0.5f, 0.3f, 0.7f, 1}};
    // Each row hangs from the panel's top edge, its centre 50 units below the one before: 95, 145,
    // 195 and 245 in a panel 300 high. The float literal also matters, since a computed int would
    // be a narrowing conversion inside the braces.
    for (int i = 0; i < 4; ++i)
        UiBuilder::CreateText(&ranking->transform(), "Row",
                              {{0, 1}, {1, 1}, {0, -95.0f - 50 * i}, {-60, 50}}, rows[i], 32,
                              rowColours[i], TextAnchor::MiddleLeft);

    // The player's task in the middle.
    Image* message = UiBuilder::CreatePanel(root, "Message Panel",
                                            {{1, 1}, {1, 1}, {-40, -40}, {840, 340}, {1, 1}},
                                            {0.95f, 0.3f, 0.35f, 0.94f});
    UiBuilder::CreateText(&message->transform(), "Name",
                          {{0, 1}, {1, 1}, {0, -30}, {-80, 70}, {0.5f, 1}}, "Łucja", 56,
                          Color::white())
        ->fontStyle = FontStyle::Bold;
    // Stretched over the panel less 70 across and 210 down, leaving 770 x 130 between the name and
    // the button.
    Text* task = UiBuilder::CreateText(&message->transform(), "Message",
                                       {{0, 0}, {1, 1}, {0, 15}, {-70, -210}},
                                       "Съешь же ещё этих мягких французских булок, да выпей чаю — "
                                       "a potem zaśpiewaj piosenkę!",
                                       40, Color::white());
    // The long text in two scripts may take a size from 20 to 44 to fit its box instead of staying
    // at the 40 given above.
    task->resizeTextForBestFit = true;
    task->resizeTextMinSize = 20;
    task->resizeTextMaxSize = 44;
    UiBuilder::CreateButton(&message->transform(), "Done",
                            UiPlacement::At({0.5f, 0}, {0, 62}, {340, 92}), "Gotowe!",
                            {0.2f, 0.72f, 0.45f, 1});

    // The dice button, pulsing, at the bottom.
    Button* dice = UiBuilder::CreateButton(root, "Dice Button",
                                           UiPlacement::At({0.5f, 0}, {-500, 100}, {520, 130}),
                                           "Łucja rzuca", {0.95f, 0.3f, 0.35f, 1}, 56);
    auto* pulse = dice->gameObject().AddComponent<Animator>();
    // True from the start, so the transition out of "Idle" needs no further trigger. The condition
    // refers to this flag, while the transition's target is the state of the same name.
    pulse->AddBool("Pulse", true);
    pulse->AddState(AnimationClip::Still("Idle"));
    // Swings the button's scale between 1 and 1.08, which keeps part of the canvas changing; the
    // layer cache test depends on that.
    pulse->AddState(AnimationClip::ScalePulse("Pulse", 1.0f, 1.0f, 1.08f));
    pulse->AddTransition("Idle", "Pulse", {AnimatorCondition::If("Pulse")});

    // Setup widgets: a name field, a hue slider and a disabled button.
    Image* setup = UiBuilder::CreatePanel(
        root, "Setup", {{1, 0}, {1, 0}, {-40, 40}, {640, 330}, {1, 0}}, {0.97f, 0.97f, 1, 0.95f});
    InputField* name =
        UiBuilder::CreateInputField(&setup->transform(), "Name",
                                    UiPlacement::At({0.5f, 1}, {0, -70}, {560, 90}), "Imię gracza");
    name->SetText("Gżegżółka");
    Slider* hue = UiBuilder::CreateSlider(&setup->transform(), "Hue",
                                          UiPlacement::At({0.5f, 1}, {0, -160}, {560, 44}));
    hue->SetValue(0.62f);
    Button* cont = UiBuilder::CreateButton(&setup->transform(), "Continue",
                                           UiPlacement::At({0.5f, 0}, {0, 70}, {420, 90}),
                                           "Продолжить", {0.36f, 0.5f, 0.95f, 1}, 40);
    // Shows the disabled look in the picture, next to the enabled buttons.
    cont->interactable = false;
    (void)s;
}

TEST(Showcase, HeadlessScreenshotOfSpritesCubePanelsAndLabels)
{
    UiScene s(1280, 720);
    BuildBoard();
    BuildUi(s);
    s.Frame(20);
    Texture2D shot = s.Shot();
    std::vector<uint8_t> png = PngCodec::Encode(shot);
    // Stops here when encoding gives nothing, before an empty file replaces the picture.
    ASSERT_FALSE(png.empty());
    std::string path = std::string(OMBRELUNE_BINARY_DIR) + "/showcase.png";
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. The temporary
    // stream closes at the end of the statement, so the file is complete by then.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());

    // The die's faces are lit differently: at least two clearly different ivory shades near it.
    Camera* cam = Camera::main();
    Vector3 die = cam->WorldToScreenPoint({0, -5.2f, -2});
    int bright = 0, dim = 0;
    // Samples a grid of 21 x 21 points, 4 pixels apart, around the die's centre. Across it spans
    // 600 to 680, between the dice button, which ends near 494 at its widest, and the setup panel,
    // which starts near 827.
    for (int y = -40; y <= 40; y += 4)
        for (int x = -40; x <= 40; x += 4) {
            Color32 p = shot.GetPixel32(static_cast<int>(die.x) + x, static_cast<int>(die.y) + y);
            // Ivory is red and green nearly equal with less blue. The dark blue background fails
            // the first test, its red being only about 41.
            bool ivory = p.r > 80 && std::abs(p.r - p.g) < 20 && p.b < p.r;
            // Values from 190 to 200 count for neither side, so one shade close to the limit
            // cannot pass for two.
            if (ivory && p.r > 200) ++bright;
            if (ivory && p.r < 190) ++dim;
        }
    EXPECT_GT(bright, 5);
    EXPECT_GT(dim, 5);
    // The background shows where nothing is drawn.
    Color32 open = shot.GetPixel32(560, 470);
    // The point lies between the ranking panel, which ends near x = 373, and the message panel,
    // which starts near 693, and above the track. Moving any of them over it breaks this check.
    EXPECT_TRUE(Near(open, Color32::From(cam->backgroundColor))) << Describe(open);
}

} // namespace

namespace {

// The pulsing dice button changes every frame: the board and the rest of the canvas come from
// cached pictures, and the frame still looks like one drawn in full.
TEST(Showcase, ComposedFromCachedLayersItLooksTheSame)
{
    UiScene s(1280, 720);
    BuildBoard();
    BuildUi(s);
    // Switched on before the frames run, since the cached layers are built up while they are
    // drawn.
    s.render->SetFramesOnDemand(true);
    s.Frame(20);
    // Without these two the comparison below could pass without a composed picture being involved.
    ASSERT_TRUE(s.render->layerCacheInUse());
    ASSERT_TRUE(s.render->drewLastFrame());
    EXPECT_GE(s.render->layersReusedLastFrame(), 1) << "the board and the canvas under the button";
    // The track alone has 14 shadows, 14 fields and 14 numbers, 42 objects, so the limit lies
    // below even that part of the scene.
    EXPECT_LT(s.render->commandsDrawnLastFrame(), 40);
    Texture2D composed = s.Shot();
    // Draws again without running another frame in between, so the pulse stays at the same scale
    // and the two pictures show the same moment. The composed shot has to be taken first.
    s.render->DrawFrame();
    FrameDifference d = CompareFrames(composed, s.Shot());
    // A difference of up to 2 is allowed, as blending through cached pictures can round
    // differently.
    EXPECT_LE(d.largest, 2) << "at " << d.x << "," << d.y;
}

} // namespace
