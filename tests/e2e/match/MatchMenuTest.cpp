// The in-match menu: Back, a pad's B or the menu button open it over the match; Resume,
// Settings (and back to the menu), How to play (and back) and Leave, each reached with the
// keyboard's arrows and Enter and with the pad's cross and A; leaving keeps the match saved for
// Continue, as its last turn left it.
#include "MatchApp.h"

#include "match/SavedMatch.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/MatchMenu.h"
#include "scenes/PhonesPanel.h"
#include "scenes/SettingsDialog.h"

namespace {

std::string Top()
{
    Dialog* top = DialogStack::Top();
    return top ? top->gameObject().name() : std::string();
}

std::string Focused()
{
    FocusNavigator* keys = FocusNavigator::current();
    Selectable* at = keys ? keys->focused() : nullptr;
    return at ? at->gameObject().name() : std::string();
}

// How a player works the menu: by keys or by pad.
struct Hands {
    const char* name;
    std::function<void(MatchApp&)> back, down, press;
};

void Key(MatchApp& app, KeyCode key)
{
    app.input().KeyDown(key);
    app.Frames(1);
    app.input().KeyUp(key);
    app.Frames(1);
}

void Pad(MatchApp& app, PadButton button)
{
    app.input().PadButtonDown(button);
    app.Frames(1);
    app.input().PadButtonUp(button);
    app.Frames(1);
}

const Hands KEYS{"keys", [](MatchApp& a) { Key(a, KeyCode::Escape); },
                 [](MatchApp& a) { Key(a, KeyCode::Down); },
                 [](MatchApp& a) { Key(a, KeyCode::Return); }};
const Hands PAD{"pad", [](MatchApp& a) { Pad(a, PadButton::B); },
                [](MatchApp& a) { Pad(a, PadButton::DpadDown); },
                [](MatchApp& a) { Pad(a, PadButton::A); }};

class MatchMenuTest : public testing::TestWithParam<Hands> {
  protected:
    void SetUp() override
    {
        app.input().PadAdded(0);
        app.Frames(2);
    }
    // From the menu's first button, down `steps` times, then a press.
    void Choose(int steps)
    {
        const Hands& hands = GetParam();
        ASSERT_EQ(Top(), MatchMenu::NAME);
        ASSERT_EQ(Focused(), MatchMenu::RESUME) << "the menu opens on Resume";
        for (int i = 0; i < steps; ++i)
            hands.down(app);
        hands.press(app);
    }
    TempFolder data;
    MatchApp app{data, {.players = "Ann,Bob", .width = 1280, .height = 720}};
};

TEST_P(MatchMenuTest, EveryChoiceIsReachedAndComesBackToTheMatchOrTheMenu)
{
    const Hands& hands = GetParam();
    hands.back(app);
    Choose(0);
    EXPECT_EQ(Top(), "") << "Resume: back to the match";
    EXPECT_TRUE(MatchApp::diceButton().interactable);

    hands.back(app);
    Choose(1);
    EXPECT_EQ(Top(), SettingsDialog::NAME);
    hands.back(app);
    EXPECT_EQ(Top(), MatchMenu::NAME) << "closing the settings comes back to the menu";

    hands.back(app);
    hands.back(app);
    Choose(2);
    EXPECT_EQ(Top(), HowToPlayCard::NAME);
    hands.press(app); // its button, which has the focus
    EXPECT_EQ(Top(), MatchMenu::NAME);
    hands.back(app);
    EXPECT_EQ(Top(), "");
#if OMBRELUNE_PHONES
    // Phones join a match under way: their panel over the menu, and Back comes back to it.
    hands.back(app);
    Choose(3);
    EXPECT_EQ(Top(), PhonesPanel::PANEL);
    hands.back(app);
    EXPECT_EQ(Top(), MatchMenu::NAME);
#endif
}

TEST_P(MatchMenuTest, LeavingKeepsTheMatchSavedForContinue)
{
    app.Throw(3);
    if (app.UntilTurnEndsOrMessage()) app.Confirm();
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    const int annsField = MatchApp::FieldOf(0);
    ASSERT_GT(annsField, 0);
    Overseer::FlushSaves();

    GetParam().back(app);
    Choose(OMBRELUNE_PHONES ? 4 : 3); // Leave, the last row
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveScene().buildIndex == 0; }));
    Overseer::FlushSaves();
    auto saved = SavedMatch::Load((data.path() / "GameData.dat").string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->fieldNR[0], annsField);
    EXPECT_EQ(saved->activePlayer, 1) << "Bob's turn waits";
}

// A pad's Start opens the menu and closes it again, as the pause button of a console game.
TEST(MatchMenuPad, StartOpensAndClosesIt)
{
    TempFolder data;
    MatchApp app{data, {.players = "Ann,Bob", .width = 1280, .height = 720}};
    app.input().PadAdded(0);
    app.Frames(2);
    Pad(app, PadButton::Start);
    EXPECT_EQ(Top(), MatchMenu::NAME);
    Pad(app, PadButton::Start);
    EXPECT_EQ(Top(), "");
}

INSTANTIATE_TEST_SUITE_P(ByKeysAndByPad, MatchMenuTest, testing::Values(KEYS, PAD),
                         [](const testing::TestParamInfo<Hands>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
