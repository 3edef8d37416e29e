// Whole evenings, headless: friends enter themselves on the setup screen (names in Polish and
// Russian too, a colour, a test-pattern photo), play a match to the end by pressing the dice
// button and swiping the die, and come back; or leave a match halfway and continue it. Every
// press and swipe goes through the real input path.
#include "SetupScreenFixture.h"

#include "app/RandomSwipe.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "match/SavedMatch.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/File.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/MatchMenu.h"
#include "services/ColorPicker.h"
#include "services/MessagePanel.h"
#include "services/PickerController.h"

namespace {

class SetupFlowTest : public SetupScreenFixture {
  protected:
    void SetUp() override
    {
        SetupScreenFixture::SetUp();
        Open();
    }

    // The button the game waits for: a question first (declined), then a message.
    Button* DialogButton()
    {
        Overseer* overseer = Overseer::instance;
        if (!overseer) return nullptr;
        auto shown = [](MessagePanel* p) { return p && p->gameObject().activeInHierarchy(); };
        if (MessagePanel* confirm = overseer->confirmPanel; shown(confirm))
            return confirm->declineButton;
        if (MessagePanel* message = overseer->messagePanel; shown(message))
            return message->acceptButton;
        if (Podium* podium = Podium::InScene(); podium && podium->isShown())
            return podium->menuButton;
        return nullptr;
    }

    // A die waiting for its swipe.
    Dice* ReadyDie()
    {
        GameController* controller = GameController::InScene();
        Dice* die = controller ? controller->dice.get() : nullptr;
        return die && die->isActiveAndEnabled() && !die->isMoving() && !die->thrown ? die : nullptr;
    }

    // A swipe across the table, starting where no button or panel is.
    void Swipe()
    {
        RandomSwipe swipe = RandomSwipe::Make(rng, Screen::width(), Screen::height());
        for (int attempt = 0; attempt < 20 && OverUi(swipe.from); ++attempt)
            swipe = RandomSwipe::Make(rng, Screen::width(), Screen::height());
        input->scripted().MouseMove(swipe.from);
        input->scripted().MouseDown(swipe.from);
        Run();
        for (int f = 1; f < swipe.frames; ++f) {
            input->scripted().MouseMove(swipe.PointAt(f));
            Run();
        }
        input->scripted().MouseUp(swipe.to);
        Run();
        ++throws;
    }

    static bool OverUi(Vector2 p)
    {
        for (const RaycastResult& hit : EventSystem::RaycastAll(p))
            if (hit.layer == GameObject::LAYER_UI) return true;
        return false;
    }

    // Plays turns until done() holds: answers the dialogs, presses the dice button and swipes
    // the die, as the players at the table would.
    template <class Condition> bool PlayUntil(Condition done, int maxFrames)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            if (Button* button = DialogButton(); button && button->IsInteractable()) {
                Click(button->gameObject());
                continue;
            }
            if (ReadyDie()) {
                Swipe();
                continue;
            }
            GameController* controller = GameController::InScene();
            Button* dice = controller ? controller->diceButton.get() : nullptr;
            if (dice && dice->IsInteractable() && dice->gameObject().activeInHierarchy()) {
                Click(dice->gameObject());
                continue;
            }
            Run();
        }
        return done();
    }

    // Opens the picker on a row, drags across the square and closes it; returns the colour.
    Color PickColourOnSquare(size_t row, Vector2 at)
    {
        Click(InRow(row, "Colour"));
        PickerController* picker = Overseer::instance->colorPicker;
        EXPECT_TRUE(picker && picker->gameObject().activeSelf());
        RectTransform& square = *RectTransform::Of(picker->picker->gameObject());
        square.ForceUpdateRectTransforms();
        const Vector2 from = square.transform().TransformPoint(Vector3(Vector2{5, 5})).xy();
        const Vector2 to = square.transform().TransformPoint(Vector3(at)).xy();
        input->scripted().MouseMove(from);
        Run();
        input->scripted().MouseDown(from);
        Run();
        input->scripted().MouseMove(to);
        Run();
        input->scripted().MouseUp(to);
        Run();
        Click(picker->transform().Find("Done")->gameObject());
        EXPECT_FALSE(picker->gameObject().activeSelf());
        return InRow(row, "Colour").GetComponent<Image>()->color;
    }

    void TakePhoto(size_t row)
    {
        GameObject& panel = InRow(row, SetupScreen::PHOTO_PANEL);
        Click(InRow(row, "Camera"));
        ASSERT_TRUE(panel.activeSelf());
        Run(); // the panel moves over the canvas before its first frame
        Click(panel.transform().Find("Card/Shutter")->gameObject());
        // 3-2-1, then the photo waits to be kept.
        GameObject& keep = panel.transform().Find("Card/Keep")->gameObject();
        ASSERT_TRUE(RunUntil([&] { return keep.activeInHierarchy(); }, 600));
        Click(keep);
        ASSERT_TRUE(RunUntil([&] { return !panel.activeSelf(); }, 60));
    }

    GameController& Controller() { return *GameController::InScene(); }
    Player& Token(size_t i) { return *Controller().players.at(i); }
    std::shared_ptr<Sprite> TokenPicture(size_t i)
    {
        return Token(i)
            .transform()
            .Find(Player::PHOTO_CHILD)
            ->gameObject()
            .GetComponent<SpriteRenderer>()
            ->sprite;
    }
    bool OnBoard() { return ActiveScene() == GameData::DEFAULT_MAP && GameController::InScene(); }

    int throws = 0;
    RandomSource rng{2026};
};

TEST_F(SetupFlowTest, FriendsSetUpPlayToTheEndAndComeBack)
{
    AddRow("Ann");
    AddRow("Zażółć");
    AddRow("Дмитрий");
    const Color annColour = PickColourOnSquare(0, {300, 280});
    TakePhoto(1);
    Player& rowPlayer = *Row(1).GetComponent<Player>();
    ASSERT_TRUE(rowPlayer.hasPhoto());
    EXPECT_EQ(InRow(1, "Photo").GetComponent<Image>()->sprite, rowPlayer.photo);

    Click(Named(SetupScreen::START_GAME));
    ASSERT_TRUE(RunUntil([&] { return OnBoard(); }, 10));
    Run();

    // The tokens are the rows, in list order, with their colour and photo.
    ASSERT_EQ(Controller().players.size(), 3u);
    EXPECT_EQ(Token(0).playerName, "Ann");
    EXPECT_EQ(Token(1).playerName, "Zażółć");
    EXPECT_EQ(Token(2).playerName, "Дмитрий");
    const Color tokenColour = Token(0).GetColor();
    EXPECT_NEAR(tokenColour.r, annColour.r, 1e-5f);
    EXPECT_NEAR(tokenColour.g, annColour.g, 1e-5f);
    EXPECT_NEAR(tokenColour.b, annColour.b, 1e-5f);
    ASSERT_NE(TokenPicture(1), nullptr);
    EXPECT_EQ(TokenPicture(1)->name(), Player::PHOTO_SPRITE_NAME);
    // Kept at the most any screen draws it at; the saved photo keeps the camera's 480 pixels.
    EXPECT_EQ(TokenPicture(1)->texture()->width(), Player::LARGEST_PHOTO_SIDE);
    EXPECT_EQ(TokenPicture(0)->name(), Player::BLANK_SPRITE_NAME);
    // The board saved the match as it began, photo included.
    auto saved = SavedMatch::LoadForContinue();
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(saved->photo[1].has_value());
    EXPECT_FALSE(saved->photo[0].has_value());
    Texture2D savedPhoto(1, 1);
    ASSERT_TRUE(PngCodec::Decode(*saved->photo[1], savedPhoto));
    EXPECT_EQ(savedPhoto.width(), 480);

    // Play on until the winner's message sends everyone back to the menu. Whenever the
    // message panel speaks to the player with the photo, it shows that photo.
    bool photoShownInMessage = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            MessagePanel* message =
                Overseer::instance ? Overseer::instance->messagePanel.get() : nullptr;
            if (message && message->gameObject().activeInHierarchy() && message->playerName &&
                message->playerName->text == "Zażółć" && message->playerImage) {
                EXPECT_EQ(message->playerImage->sprite->texture(), TokenPicture(1)->texture());
                EXPECT_FLOAT_EQ(message->playerImage->color.a, 1);
                photoShownInMessage = true;
            }
            return ActiveScene() == GameScenes::CUSTOMIZE_GAME;
        },
        60 * 60 * 60))
        << "the match did not end";
    EXPECT_GT(throws, 6);
    EXPECT_TRUE(photoShownInMessage);

    // Back on a fresh setup screen: the match is over, so there is nothing to continue; the
    // same friends are there for the next one, colour and photo too.
    Run(2);
    EXPECT_FALSE(File::Exists(SavePath()));
    EXPECT_FALSE(ButtonNamed(SetupScreen::CONTINUE).interactable);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Row(0).GetComponent<Player>()->playerName, "Ann");
    EXPECT_EQ(Row(1).GetComponent<Player>()->playerName, "Zażółć");
    EXPECT_EQ(Row(2).GetComponent<Player>()->playerName, "Дмитрий");
    EXPECT_NEAR(Row(0).GetComponent<Player>()->GetColor().r, annColour.r, 1e-5f);
    EXPECT_TRUE(Row(1).GetComponent<Player>()->hasPhoto());
    EXPECT_FALSE(Row(0).GetComponent<Player>()->hasPhoto());
}

TEST_F(SetupFlowTest, LeaveMidMatchAndContinue)
{
    AddRow("Ann");
    AddRow("Bob");
    TakePhoto(0);
    Click(Named("ModeEveryone"));
    Click(Named(SetupScreen::START_GAME));
    ASSERT_TRUE(RunUntil([&] { return OnBoard(); }, 10));

    // A few turns, then the back key and the menu's Leave while the record on file is whole.
    ASSERT_TRUE(PlayUntil(
        [&] {
            GameController* c = GameController::InScene();
            return throws >= 3 && c && c->diceButton && c->diceButton->IsInteractable() &&
                   !DialogButton();
        },
        60 * 60 * 10));
    const GameData before = *SavedMatch::LoadForContinue();
    ASSERT_GT(before.fieldNR[0] + before.fieldNR[1], 0);
    input->scripted().KeyDown(KeyCode::Escape);
    Run();
    input->scripted().KeyUp(KeyCode::Escape);
    Run();
    ASSERT_TRUE(DialogStack::Find(MatchMenu::NAME)) << "Back opens the in-match menu";
    GameObject* leave = GameObject::Find(MatchMenu::LEAVE);
    ASSERT_NE(leave, nullptr);
    leave->GetComponent<Button>()->Press();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == GameScenes::CUSTOMIZE_GAME; }, 10));
    Run();
    // The players are still on the list.
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Row(1).GetComponent<Player>()->playerName, "Bob");

    // The saved match waits on the menu; continuing brings back the same match.
    Button& resume = ButtonNamed(SetupScreen::CONTINUE);
    ASSERT_TRUE(resume.interactable);
    Click(resume.gameObject());
    ASSERT_TRUE(RunUntil([&] { return OnBoard(); }, 10));
    Run();
    ASSERT_EQ(Controller().players.size(), 2u);
    EXPECT_EQ(Controller().activePlayer(), before.activePlayer);
    EXPECT_EQ(Controller().gameData->gameMode, 1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Token(i).playerName, before.playerName[i]);
        ASSERT_TRUE(Token(i).field);
        EXPECT_EQ(Token(i).field->number, before.fieldNR[i]) << i;
    }
    EXPECT_EQ(TokenPicture(0)->name(), Player::PHOTO_SPRITE_NAME);
    EXPECT_EQ(TokenPicture(0)->texture()->width(), Player::LARGEST_PHOTO_SIDE);
    EXPECT_EQ(TokenPicture(1)->name(), Player::BLANK_SPRITE_NAME);
}

} // namespace
