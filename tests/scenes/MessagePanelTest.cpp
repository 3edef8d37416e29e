// The message panel's player form (colour, name, the photo's centred square, the blank
// picture) and its reset, which drops only the actions code added.
#include "services/MessagePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogSet.h"

#include <gtest/gtest.h>

namespace {

// The name matters as much as the size: the tests here expect a sprite named "Blank" to be hidden
// and one named "Photo" to be shown. The pixels are never filled, since no test reads them.
std::shared_ptr<Sprite> Picture(int w, int h, const char* name)
{
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(w, h));
    sprite->SetName(name);
    return sprite;
}

// Every test gets a fresh engine and a freshly built panel, already switched on, so nothing shown
// or added in one test reaches the next.
class PlayerPanel : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        {
            // The inner braces end the build scope before SetActive below, so the panel is
            // switched on outside it.
            Engine::BuildScope scope;
            Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
            Transform& dialogs =
                UiBuilder::CreateRect(&canvas->transform(), "Dialogs", UiPlacement::Stretch())
                    ->transform();
            panel = DialogSet::BuildPlayerMessage(dialogs);
        }
        panel->gameObject().SetActive(true);
    }

    // The image on the panel's own object, not panel->image, which holds the photo: one can be
    // invisible while the other keeps its colour.
    Color Background() const { return panel->GetComponent<Image>()->color; }

    // Declared before panel so that it is built first and destroyed last; the Ref never outlives
    // the engine.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60.0f}};
    Ref<MessagePanel> panel;
};

TEST_F(PlayerPanel, FindsItsPartsWhenFirstShown)
{
    ASSERT_TRUE(panel->image);
    EXPECT_EQ(panel->image->gameObject().name(), "Image");
    // Both names lead to one object, which is why later tests check the picture through either.
    EXPECT_EQ(panel->image.get(), panel->playerImage.get());
    ASSERT_TRUE(panel->buttonText);
    EXPECT_TRUE(panel->buttonText->transform().IsChildOf(panel->acceptButton->transform()));
    EXPECT_TRUE(panel->rect);
}

struct CropCase {
    int width, height;
    Rect shown;
};

// "Photo640x480": a test name, and what a failure prints.
void PrintTo(const CropCase& c, std::ostream* os)
{
    *os << "Photo" << c.width << "x" << c.height;
}

// Inherits SetUp from PlayerPanel, so each crop case also starts with its own panel.
class PhotoCrop : public PlayerPanel, public ::testing::WithParamInterface<CropCase> {};

TEST_P(PhotoCrop, ShowsTheCentredSquareOfThePhoto)
{
    const CropCase c = GetParam();
    auto photo = Picture(c.width, c.height, "Photo");
    panel->ShowMessage("Sing a song", "Ania", {0.9f, 0.2f, 0.3f, 0.5f}, photo, "Done!");
    Sprite* shown = panel->playerImage->sprite.get();
    ASSERT_NE(shown, nullptr);
    // The crop is a new region over the same texture; no pixels are copied.
    EXPECT_EQ(shown->texture(), photo->texture());
    EXPECT_EQ(shown->rect(), c.shown);
    EXPECT_EQ(shown->pivot(), (Vector2{0.5f, 0.5f}));
    // The photo is opaque although the player's colour was passed with alpha 0.5.
    EXPECT_EQ(panel->playerImage->color.a, 1);
}

// The expected offset is half the width less half the height: 640x480 gives 320 - 240 = 80, and 80
// off each side leaves 480. For 101x100 the integer halves give 50 - 50 = 0, so nothing is trimmed
// and the odd pixel stays in the width of 101.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PhotoCrop,
    ::testing::Values(CropCase{640, 480, {80, 0, 480, 480}},
                      CropCase{101, 100, {0, 0, 101, 100}}, // both halves drop to 50
                      CropCase{256, 256, {0, 0, 256, 256}},
                      // Taller than wide: its centred square, not a region
                      // left of the picture.
                      CropCase{480, 640, {0, 80, 480, 480}}),
    ::testing::PrintToStringParamName());

TEST_F(PlayerPanel, PlayerFormTakesColourNameMessageAndLabel)
{
    panel->ShowMessage("Sing a song", "Ania", {0.9f, 0.2f, 0.3f, 0.5f}, Picture(64, 64, "Photo"),
                       "Done!");
    EXPECT_EQ(panel->message->text, "Sing a song");
    EXPECT_EQ(panel->playerName->text, "Ania");
    EXPECT_EQ(panel->buttonText->text, "Done!");
    EXPECT_EQ(Background(), panel->Backdrop({0.9f, 0.2f, 0.3f, 0.5f}));
    // The alpha comes from the panel, not from the 0.5 in the colour passed in.
    EXPECT_FLOAT_EQ(Background().a, 0.941f);
    EXPECT_FALSE(panel->initialDisc->gameObject().activeSelf()) << "the photo shows instead";

    // The four-argument form leaves the label alone.
    panel->ShowMessage("Dance", "Ola", Color::green(), Picture(64, 64, "Photo"));
    EXPECT_EQ(panel->buttonText->text, "Done!");
    EXPECT_EQ(panel->playerName->text, "Ola");
}

TEST_F(PlayerPanel, TheBlankPictureKeepsTheFrameHidden)
{
    auto earlier = Picture(64, 64, "Photo");
    panel->ShowMessage("One", "Ania", Color::red(), earlier, "OK");
    // Holding the shared pointer keeps the earlier sprite alive, so the comparison below cannot be
    // met by a new sprite at a reused address.
    std::shared_ptr<Sprite> shownBefore = panel->playerImage->sprite;

    panel->ShowMessage("Two", "Bartek", Color::blue(), Picture(32, 32, "Blank"), "OK");
    EXPECT_EQ(panel->image->color.a, 0);
    EXPECT_EQ(panel->playerImage->sprite, shownBefore); // the picture itself is not touched
    EXPECT_EQ(panel->playerName->text, "Bartek");
    EXPECT_EQ(Background(), panel->Backdrop(Color::blue()));

    // No picture at all reads as the blank one; both show the initial disc.
    panel->ShowMessage("Three", "Łucja", Color::blue(), nullptr, "OK");
    EXPECT_EQ(panel->image->color.a, 0);
    ASSERT_TRUE(panel->initialDisc->gameObject().activeSelf());
    // "Ł" takes two bytes in UTF-8, so the initial has to be a whole character, not the first byte
    // of the name.
    EXPECT_EQ(panel->initialLetter->text, "Ł");
    // The disc takes the player's colour as it is, while the background takes the tint.
    EXPECT_EQ(panel->initialDisc->color, Color::blue());
}

// The backdrop is a soft tint: lighter than the colour, of the same hue, never the raw colour.
TEST_F(PlayerPanel, TheBackdropIsASoftTintOfThePlayersColour)
{
    for (Color c : {Color::red(), Color{0.1f, 0.1f, 0.4f, 1}, Color{0.9f, 0.8f, 0.1f, 1}}) {
        Color tint = panel->Backdrop(c);
        // Alpha is set to 1 first; otherwise the panel's opacity alone would make the two colours
        // differ.
        EXPECT_NE((Color{tint.r, tint.g, tint.b, 1}), c);
        // Not strictly greater, because a channel already at 1, like red's, has no room to rise.
        EXPECT_GE(tint.r, c.r);
        EXPECT_GE(tint.g, c.g);
        EXPECT_GE(tint.b, c.b);
        // The strongest channel stays the strongest.
        EXPECT_EQ(tint.r >= tint.g && tint.r >= tint.b, c.r >= c.g && c.r >= c.b);
        EXPECT_FLOAT_EQ(tint.a, panel->opacity);
    }
}

TEST_F(PlayerPanel, SwitchingOffDropsOnlyTheActionsCodeAdded)
{
    int scene = 0, added = 0;
    panel->acceptButton->onClick.AddPersistentListener([&] { ++scene; });
    panel->AddAction([&] { ++added; });
    // Adding 10 instead of 1 tells the two actions apart: a total of 11 means each ran exactly
    // once.
    panel->AddAction([&] { added += 10; });
    panel->ShowMessage("Go", "Ania", Color::red(), Picture(64, 64, "Photo"), "OK");
    panel->acceptButton->Press();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(added, 11);

    // Switching off is what triggers the reset: the picture turns transparent, the name empties
    // and the added actions go.
    panel->gameObject().SetActive(false);
    EXPECT_EQ(panel->image->color.a, 0);
    EXPECT_EQ(panel->playerName->text, "");

    panel->gameObject().SetActive(true);
    panel->acceptButton->Press();
    EXPECT_EQ(scene, 2);  // the scene's action stays
    EXPECT_EQ(added, 11); // the earlier opening's actions do not fire again
}

// The second action resets the panel while the click is still working through its actions. The
// third must run all the same, and the list must be empty once the press is over.
TEST_F(PlayerPanel, AnActionThatClosesThePanelLetsTheRestRun)
{
    std::vector<int> order;
    panel->AddAction([&] { order.push_back(1); });
    panel->AddAction([&] {
        order.push_back(2);
        panel->gameObject().SetActive(false);
    });
    panel->AddAction([&] { order.push_back(3); });
    panel->acceptButton->Press();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(panel->acceptButton->onClick.listenerCount(), 0);
}

} // namespace
