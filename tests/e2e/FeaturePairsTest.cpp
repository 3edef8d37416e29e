// The table of feature pairs that players meet, in the real program headless: every dialog of
// each scene × Back, a language switch, a window resize, F11 and fingers on a phone; every text
// field × typing; house tasks × remembered players × a saved match × Continue; the language
// picked × a window closed mid-match × --continue; Enter through the names × the start's
// question. Each row says what must hold: the top dialog acts and nothing under it reacts, the
// texts are in the new language, nothing is lost. A dialog added to the game gets a row here.
#include "tests/e2e/FingerReach.h"
#include "tests/e2e/match/MatchApp.h"

#include "match/GameData.h"
#include "match/Podium.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/system/DataFolderLock.h"
#include "platform/system/File.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/BoardArrangement.h"
#include "scenes/BoardPages.h"
#include "scenes/BoardProblemsNotice.h"
#include "scenes/GameOverCelebration.h"
#include "scenes/GameScenes.h"
#include "scenes/HandOverBanner.h"
#include "scenes/HouseTasksDialog.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/MatchMenu.h"
#include "scenes/PaletteSwatches.h"
#include "scenes/PhonesPanel.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupScreen.h"
#include "services/AudioManager.h"
#include "services/ComposedText.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/SoundEffects.h"
#include "services/TaskClock.h"
#include "services/TranslatedText.h"
#include "setup/GameSettings.h"
#include "setup/HouseTasks.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

namespace {

// ---------------------------------------------------------------- the player's hands

class Hands {
  public:
    explicit Hands(MatchApp& app) : app(app) {}

    void Key(KeyCode key)
    {
        app.input().KeyDown(key);
        app.Frames(1);
        app.input().KeyUp(key);
        app.Frames(2);
    }
    // As a keyboard sends it: a key press for the space bar beside the text it types.
    void TypeKeys(const std::string& text)
    {
        for (char c : text) {
            if (c == ' ') app.input().KeyDown(KeyCode::Space);
            app.input().Type(std::string(1, c));
            app.Frames(1);
            if (c == ' ') app.input().KeyUp(KeyCode::Space);
        }
        app.Frames(1);
    }
    static const UiSnapshot::Widget* Shown(const std::string& pathEnd)
    {
        static UiSnapshot::Widget found;
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            if (w.path == pathEnd || w.path.ends_with("/" + pathEnd)) {
                found = w;
                return &found;
            }
        return nullptr;
    }
    // Clicks the widget whose path ends so, where the screen shows it; fails when it is covered.
    void Click(const std::string& pathEnd)
    {
        const UiSnapshot::Widget* w = Shown(pathEnd);
        ASSERT_NE(w, nullptr) << pathEnd << " is not on screen";
        ASSERT_TRUE(w->onTop) << pathEnd << " is covered";
        const Vector2 at{w->centre().x, static_cast<float>(Screen::height()) - w->centre().y};
        app.input().MouseMove(at);
        app.input().MouseDown(at);
        app.Frames(1);
        app.input().MouseUp(at);
        app.Frames(2);
    }

  private:
    MatchApp& app;
};

// ---------------------------------------------------------------- every dialog

enum class Scene { Setup, Board };
enum class OnBack { Closes, AnswersNo, StaysAndAsksAbove };

struct DialogCase {
    const char* name; // the row's name, and the dialog's object
    Scene scene;
    OnBack back;
    // Opens it as a player would.
    std::function<void(MatchApp&, Hands&)> open;
    // Another copy of the game holds the data folder: this one is read-only and says so.
    bool secondCopy = false;
    // The phrase its question reads, when it is one; it must follow a language switch.
    const char* phrase = nullptr;
    const char* row = nullptr;      // the row's name where several rows open one dialog
    const char* board = "Standard"; // the board of a match's rows
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << (c.scene == Scene::Setup ? "Setup_" : "Board_") << (c.secondCopy ? "SecondCopy" : "")
        << (c.row ? c.row : c.name);
}

void AddAnn(MatchApp&, Hands& hands)
{
    hands.Click(SetupScreen::ADD_PLAYER);
    hands.TypeKeys("Ann");
}

void LandOnATask(MatchApp& app, Hands&)
{
    app.Throw(2);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
}

// On the Family board: Bob stands on field 15, Ann on 12; Ann lands on the swap field 13 and
// is offered to trade places with Bob.
void LandOnASwap(MatchApp& app, Hands&)
{
    MatchApp::PutOn(1, 15);
    MatchApp::PutOn(0, 12);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(1);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilySwap"));
}

// On the Family board: Ann lands on the rest field 18.
void LandOnARest(MatchApp& app, Hands&)
{
    MatchApp::PutOn(0, 12);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(6);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilyRest"));
}

const DialogCase DIALOGS[] = {
    {"SettingsPanel", Scene::Setup, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click("TopBar/Settings"); }},
    {HouseTasksDialog::PANEL, Scene::Setup, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click(HouseTasksDialog::OPEN); }},
    {"ColorPicker", Scene::Setup, OnBack::Closes,
     [](MatchApp& app, Hands& h) {
         AddAnn(app, h);
         h.Click("PlayerRow/Colour");
     }},
    {SetupScreen::PHOTO_PANEL, Scene::Setup, OnBack::Closes,
     [](MatchApp& app, Hands& h) {
         AddAnn(app, h);
         h.Click("PlayerRow/Camera");
     }},
    {BoardProblemsNotice::PANEL, Scene::Setup, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click(BoardProblemsNotice::BUTTON); }},
#if OMBRELUNE_PHONES
    {PhonesPanel::PANEL, Scene::Setup, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click(PhonesPanel::OPEN); }},
#endif
    {"ConfirmPanel", Scene::Setup, OnBack::AnswersNo,
     [](MatchApp& app, Hands& h) {
         AddAnn(app, h);
         h.Click(SetupScreen::START_GAME); // a saved match waits: replace it?
     },
     false, "SaveOverwrite"},
    {"ConfirmPanel", Scene::Setup, OnBack::AnswersNo, [](MatchApp&, Hands&) {}, true,
     "DataFolderTaken"},
    {"ConfirmPanel", Scene::Board, OnBack::AnswersNo, [](MatchApp&, Hands&) {}, true,
     "DataFolderTaken"},
    {"QuitPanel", Scene::Setup, OnBack::AnswersNo,
     [](MatchApp&, Hands& h) { h.Key(KeyCode::Escape); }},
    {"SettingsPanel", Scene::Board, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click("TopBar/Settings"); }},
    {"MessagePanel", Scene::Board, OnBack::StaysAndAsksAbove, LandOnATask},
    {"MessagePanel", Scene::Board, OnBack::StaysAndAsksAbove, LandOnASwap, false, nullptr,
     "SwapMessage", "Family"},
    {"MessagePanel", Scene::Board, OnBack::StaysAndAsksAbove, LandOnARest, false, nullptr,
     "RestMessage", "Family"},
    {"MatchMenu", Scene::Board, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Key(KeyCode::Escape); }},
    {"SettingsPanel", Scene::Board, OnBack::Closes,
     [](MatchApp&, Hands& h) {
         h.Key(KeyCode::Escape);
         h.Click("MatchMenu/Card/Settings");
     },
     false, nullptr, "SettingsFromTheMatchMenu"},
    {HowToPlayCard::NAME, Scene::Setup, OnBack::Closes,
     [](MatchApp&, Hands& h) { h.Click("TopBar/HowToPlayButton"); }},
    {HowToPlayCard::NAME, Scene::Board, OnBack::Closes,
     [](MatchApp&, Hands& h) {
         h.Key(KeyCode::Escape);
         h.Click("MatchMenu/Card/HowToPlay");
     },
     false, nullptr, "HowToPlayFromTheMatchMenu"},
#if OMBRELUNE_PHONES
    {PhonesPanel::PANEL, Scene::Board, OnBack::Closes,
     [](MatchApp&, Hands& h) {
         h.Key(KeyCode::Escape);
         h.Click("MatchMenu/Card/Phones");
     },
     false, nullptr, "PhonesFromTheMatchMenu"},
#endif
    // The second player's colour: the palette's swatches, the first player's marked taken.
    {"ColorPicker", Scene::Setup, OnBack::Closes,
     [](MatchApp& app, Hands& h) {
         AddAnn(app, h);
         h.Click(SetupScreen::ADD_PLAYER);
         h.TypeKeys("Bob");
         h.Click("PlayerRow[1]/Colour");
         app.Frames(1);
         GameObject* swatches = GameObject::Find(PaletteSwatches::NAME);
         ASSERT_NE(swatches, nullptr);
         int taken = 0;
         for (const Text* mark : swatches->GetComponentsInChildren<Text>())
             taken += mark->gameObject().name() == PaletteSwatches::TAKEN_MARK;
         EXPECT_EQ(taken, 1) << "Ann's colour is marked taken";
     },
     false, nullptr, "SwatchesWithOneTaken"},
};

class DialogPairs : public testing::TestWithParam<DialogCase> {
  protected:
    void SetUp() override
    {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        const DialogCase& c = GetParam();
        // A saved match to be asked about, and a board of the players' own that breaks a rule.
        std::filesystem::create_directories(data.path() / "boards");
        std::ofstream(data.path() / "boards" / "broken.xml")
            << NumberBoard("Broken", 2, [](int n) -> std::string {
                   return n == 2 ? "<field number=\"2\" x=\"1\" y=\"0\" kind=\"task\"/>" : "";
               });
        {
            MatchApp first(data, {.players = "Zoe,Kuba", .width = 1280, .height = 720});
            first.Frames(2);
            Overseer::FlushSaves();
        }
        // Only the saved match: the list starts empty, as the rows below expect.
        std::filesystem::remove(data.path() / "Players.dat");
        if (c.secondCopy) {
            ASSERT_EQ(otherCopy.Take(data.path().string()), DataFolderLock::State::Held);
        }
        MatchApp::Flags flags{.width = 1280, .height = 720, .camera = "test-pattern"};
        if (c.scene == Scene::Board) {
            flags.players = "Ann,Bob";
            flags.board = c.board;
        }
        app = std::make_unique<MatchApp>(data, flags);
        ASSERT_EQ(app->exitCode, 0);
        hands = std::make_unique<Hands>(*app);
        app->Frames(2);
        c.open(*app, *hands);
        app->Frames(2);
        ASSERT_TRUE(IsOpen()) << c.name << " did not open";
        ASSERT_EQ(DialogStack::Top(), TheDialog()) << "it opened on top";
    }

    // The dialog of the row while it is open; null otherwise.
    Dialog* TheDialog() const { return DialogStack::Find(GetParam().name); }
    bool IsOpen() const { return TheDialog() != nullptr; }
    std::string Scene() const { return SceneManager::GetActiveScene().name; }

    // Every label of the dialog made from a phrase reads that phrase in the current language.
    void ExpectItsTextsInTheLanguage(const GameObject& root)
    {
        int phrases = 0;
        for (TranslatedText* t : root.GetComponentsInChildren<TranslatedText>()) {
            const Text* label = t->GetComponent<Text>();
            if (!label || t->phraseName.empty()) continue;
            EXPECT_EQ(label->text, Lang::Phrase(t->phraseName)) << t->gameObject().name();
            ++phrases;
        }
        for (ComposedText* t : root.GetComponentsInChildren<ComposedText>()) {
            const Text* label = t->GetComponent<Text>();
            if (!label || !t->compose) continue;
            EXPECT_EQ(label->text, t->compose()) << t->gameObject().name();
            ++phrases;
        }
        EXPECT_GT(phrases, 0) << "a dialog with no text of the dictionary";
    }

    // Every widget of the dialog is in the window and nothing covers it but the top bar's
    // buttons, which it must not touch.
    void ExpectItWhollyShown(const std::string& size)
    {
        const std::string root = UiSnapshot::PathOf(TheDialog()->gameObject());
        std::vector<UiSnapshot::Widget> bar, own;
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets()) {
            if (w.path.starts_with(root + "/")) own.push_back(w);
            if (w.path.starts_with("Canvas/TopBar/")) bar.push_back(w);
        }
        ASSERT_FALSE(own.empty()) << size;
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        for (const UiSnapshot::Widget& w : own) {
            // A backdrop that catches presses around the dialog lies under everything.
            if (w.window.width >= width - 1 && w.window.height >= height - 1) continue;
            EXPECT_TRUE(w.onTop) << size << ": " << w.path << " is covered";
            EXPECT_TRUE(w.window.x >= -0.5f && w.window.y >= -0.5f &&
                        w.window.xMax() <= width + 0.5f && w.window.yMax() <= height + 0.5f)
                << size << ": " << w.path << " leaves the window";
            for (const UiSnapshot::Widget& b : bar)
                EXPECT_FALSE(w.window.xMax() > b.window.x && b.window.xMax() > w.window.x &&
                             w.window.yMax() > b.window.y && b.window.yMax() > w.window.y)
                    << size << ": " << w.path << " lies under " << b.path;
        }
    }

    TempFolder data;
    DataFolderLock otherCopy; // held for a row played by a second copy of the game
    std::unique_ptr<MatchApp> app;
    std::unique_ptr<Hands> hands;
};

// Back acts on the top dialog only: it closes, answers No, or (a task) stays while the question
// about leaving opens above it, visibly.
TEST_P(DialogPairs, BackActsOnTheTopDialogOnly)
{
    const DialogCase& c = GetParam();
    const std::string scene = Scene();
    const size_t openBefore = DialogStack::Open().size();
    hands->Key(KeyCode::Escape);
    EXPECT_EQ(Scene(), scene) << "Back left the scene";
    EXPECT_TRUE(File::Exists(data / "GameData.dat")) << "Back lost the saved match";
    switch (c.back) {
    case OnBack::Closes:
    case OnBack::AnswersNo:
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(DialogStack::Open().size(), openBefore - 1) << "Back opened something else";
        break;
    case OnBack::StaysAndAsksAbove: {
        EXPECT_TRUE(IsOpen());
        Dialog* top = DialogStack::Top();
        ASSERT_NE(top, nullptr);
        // On a board, Back opens the match's menu; it resumes on Back.
        EXPECT_EQ(top->gameObject().name(), "MatchMenu");
        const UiSnapshot::Widget* resume = Hands::Shown("MatchMenu/Card/Resume");
        ASSERT_NE(resume, nullptr);
        EXPECT_TRUE(resume->onTop) << "the menu opened beneath the message";
        hands->Key(KeyCode::Escape); // resumes
        EXPECT_EQ(DialogStack::Top(), TheDialog());
        break;
    }
    }
}

// The language buttons are in reach over the dialog, and the dialog reads in the new language.
TEST_P(DialogPairs, TheLanguageSwitchesOverItAndItReadsInTheNewLanguage)
{
    hands->Click("TopBar/Polish");
    EXPECT_EQ(Lang::instance->languageSet, "Polish");
    ASSERT_TRUE(IsOpen()) << "the switch closed the dialog";
    EXPECT_EQ(DialogStack::Top(), TheDialog());
    ExpectItsTextsInTheLanguage(TheDialog()->gameObject());
    if (const char* phrase = GetParam().phrase) {
        const MessagePanel* question = TheDialog()->GetComponent<MessagePanel>();
        ASSERT_TRUE(question && question->message);
        EXPECT_EQ(question->message->text, Lang::Phrase(phrase));
    }
}

// Any window shape keeps the dialog open, whole, in the window and clear of the top bar.
TEST_P(DialogPairs, AResizeKeepsItOpenWholeAndInTheWindow)
{
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1920, 1080}, Size{800, 600}, Size{2560, 1080}, Size{1280, 400},
                   Size{720, 1280}, Size{480, 640}}) {
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
        Screen::SetSize(s.w, s.h);
        app->Frames(3);
        Screen::SetVisible(true);
        ASSERT_TRUE(IsOpen()) << name;
        EXPECT_EQ(DialogStack::Top(), TheDialog()) << name;
        ExpectItWhollyShown(name);
    }
}

// Where fingers press, on phones upright and sideways and on a tablet: the dialog stays whole
// and clear of the (larger) top bar, and every button a press reaches fits a finger, none over
// another's.
TEST_P(DialogPairs, FingersOnAPhoneOrATabletPressEveryButtonWell)
{
    Input::NoteFingerPresses();
    struct Size {
        int w, h;
    };
    for (Size s : {Size{390, 844}, Size{844, 390}, Size{820, 1180}}) {
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
        Screen::SetSize(s.w, s.h);
        app->Frames(3);
        Screen::SetVisible(true);
        ASSERT_TRUE(IsOpen()) << name;
        ExpectItWhollyShown(name);
        const auto widgets = UiSnapshot::VisibleWidgets();
        EXPECT_EQ(FingerFaults(widgets), "") << name << ":\n" << UiSnapshot::ToJson("", widgets);
    }
}

// F11 reaches the game as a key and a new window size: the dialog stays on top, and nothing
// else opens or comes back (the coach line of a first turn included).
TEST_P(DialogPairs, FullscreenKeepsItOnTopAndOpensNothing)
{
    const size_t open = DialogStack::Open().size();
    const bool coach = GameController::InScene() && GameController::InScene()->coachLine &&
                       GameController::InScene()->coachLine->activeInHierarchy();
    for (Vector2 size : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
        app->input().KeyDown(KeyCode::F11);
        app->Frames(1);
        app->input().KeyUp(KeyCode::F11);
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        app->Frames(3);
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(DialogStack::Top(), TheDialog());
        EXPECT_EQ(DialogStack::Open().size(), open);
        if (GameController::InScene() && GameController::InScene()->coachLine) {
            EXPECT_EQ(GameController::InScene()->coachLine->activeInHierarchy(), coach);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogPairs, testing::ValuesIn(DIALOGS),
                         testing::PrintToStringParamName());

// The "Game over!" banner hangs between the top bar and the podium's title in every window
// shape: a short window makes the podium smaller rather than hide the winner's line.
TEST(PodiumPairs, TheBannerStaysBetweenTheTopBarAndTheWinnersLineInEveryShape)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(NumberBoard("Tiny", 2), Record({"Ann", "Bob"}));
    app.Throw(2);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::podium() != nullptr; }));
    // The banner at rest, its pop and rocking over.
    app.Frames(static_cast<int>(
        (GameOverCelebration::POP_SECONDS + GameOverCelebration::CELEBRATE_SECONDS) * 60 + 10));
    auto corners = [](const GameObject& go) {
        std::array<Vector3, 4> c;
        RectTransform::Of(go)->GetWorldCorners(c.data());
        return c; // lower-left, upper-left, upper-right, lower-right; y up
    };
    GameObject* banner = GameObject::Find(GameOverCelebration::BANNER);
    GameObject* bar = GameObject::Find(SceneControls::NAME);
    ASSERT_TRUE(banner && bar);
    for (Vector2 size : {Vector2{2560, 1080}, Vector2{1280, 720}, Vector2{800, 600},
                         Vector2{720, 1280}, Vector2{1280, 400}}) {
        Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        app.Frames(3);
        Screen::SetVisible(true);
        const GameObject& title = MatchApp::podium()->title->gameObject();
        const std::string shape = std::to_string(static_cast<int>(size.x)) + "x" +
                                  std::to_string(static_cast<int>(size.y));
        EXPECT_LT(corners(*banner)[1].y, corners(*bar)[0].y) << shape << ": under the bar";
        EXPECT_GT(corners(*banner)[0].y, corners(title)[1].y) << shape << ": over the title";
    }
}

// The hand-over banner of a turn: any window shape keeps it whole in the window, Back opens
// the match's menu over it, and a language switch (a tap, which also sends it away) recomposes
// its line.
TEST(HandOverPairs, ResizeBackAndLanguageWhileTheBannerShows)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    Hands hands(app);
    app.Frames(3);
    GameObject* banner = GameObject::Find(HandOverBanner::NAME);
    ASSERT_NE(banner, nullptr);
    ASSERT_GT(CanvasGroup::AlphaAt(*banner), 0) << "the first turn is handed over";
    for (Vector2 size : {Vector2{480, 640}, Vector2{2560, 1080}, Vector2{1280, 720}}) {
        Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        app.Frames(2);
        Screen::SetVisible(true);
        Vector3 c[4];
        RectTransform::Of(*banner)->GetWorldCorners(c);
        EXPECT_TRUE(c[0].x >= 0 && c[0].y >= 0 && c[2].x <= size.x && c[2].y <= size.y)
            << size.x << "x" << size.y << ": the banner leaves the window";
    }
    ASSERT_GT(CanvasGroup::AlphaAt(*banner), 0);
    hands.Key(KeyCode::Escape);
    ASSERT_NE(DialogStack::Top(), nullptr);
    EXPECT_EQ(DialogStack::Top()->gameObject().name(), "MatchMenu");
    hands.Key(KeyCode::Escape); // resumes
    EXPECT_EQ(DialogStack::Top(), nullptr);
    hands.Click("TopBar/Polish");
    const Text* line = banner->transform().Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(line->text, Lang::Phrase(HandOverBanner::PHRASE, {{"name", "Ann"}}));
    EXPECT_EQ(Lang::instance->languageSet, "Polish");
}

// The podium at the end of a match: the language buttons over it, its line recomposed in the
// new language, any window shape, and Back goes to the menu as its button does.
TEST(PodiumPairs, LanguageResizeAndBackOverTheEndOfAMatch)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(NumberBoard("Tiny", 2), Record({"Ann", "Bob"}));
    app.Throw(2);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::podium() != nullptr; }));
    app.Frames(3);
    Dialog* podium = DialogStack::Find(Podium::NAME);
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(DialogStack::Top(), podium);
    Hands hands(app);

    hands.Click("TopBar/Polish");
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("Wins", {{"name", "Ann"}}));
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase("BackToMenu"));

    Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
    Screen::SetSize(800, 600);
    app.Frames(3);
    EXPECT_EQ(DialogStack::Top(), podium);
    const UiSnapshot::Widget* menu = Hands::Shown(std::string(Podium::NAME) + "/Stage/BackToMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->onTop);
    EXPECT_TRUE(menu->window.x >= 0 && menu->window.y >= 0 && menu->window.xMax() <= 800.5f &&
                menu->window.yMax() <= 600.5f)
        << "Back to the menu leaves an 800x600 window";
    Screen::SetSize(1280, 720);
    Screen::SetVisible(true);
    app.Frames(3);

    hands.Key(KeyCode::Escape);
    ASSERT_TRUE(app.RunUntil(
        [] { return SceneManager::GetActiveScene().name == GameScenes::CUSTOMIZE_GAME; }, 200));
}

// ---------------------------------------------------------------- every text field

struct FieldCase {
    const char* name;
    // Opens what holds the field and gives it the keyboard, as a player would.
    std::function<void(Hands&)> reach;
    const char* field;     // the end of its path
    int rowsEnterAdds = 0; // Enter after a player's name adds the next player
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

const FieldCase FIELDS[] = {
    {"PlayerName", [](Hands& h) { h.Click(SetupScreen::ADD_PLAYER); }, "PlayerRow/Name", 1},
    {"OurTask",
     [](Hands& h) {
         h.Click(HouseTasksDialog::OPEN);
         h.Click(HouseTasksDialog::ADD);
     },
     "TaskRow/Text"},
    {"TaskFilePath",
     [](Hands& h) {
         h.Click(HouseTasksDialog::OPEN);
         h.Click(HouseTasksDialog::PATH);
     },
     HouseTasksDialog::PATH},
};

class FieldPairs : public testing::TestWithParam<FieldCase> {};

// Space and Enter typed into a field go to it, never to a button near it or under it.
TEST_P(FieldPairs, TypingKeepsEveryKeyInTheField)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720, .camera = "test-pattern"});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    Hands hands(app);
    GetParam().reach(hands);
    const std::vector<Dialog*> open = DialogStack::Open();
    const size_t rows = GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size();
    hands.TypeKeys("Tell a joke");
    const UiSnapshot::Widget* field = Hands::Shown(GetParam().field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->label, "Tell a joke");
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    Ref<InputField> typedInto = selected ? selected->GetComponent<InputField>() : nullptr;
    hands.Key(KeyCode::Return);
    EXPECT_EQ(DialogStack::Open(), open) << "a key closed or opened a dialog";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(),
              rows + GetParam().rowsEnterAdds);
    ASSERT_TRUE(typedInto);
    EXPECT_EQ(typedInto->text(), "Tell a joke") << "Enter keeps the text";
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::CUSTOMIZE_GAME);
}

// Back while typing goes to the dialog on top (the question whether to quit, or the dialog
// holding the field closing): the typing ends under it, so one thing alone has the focus, and
// the words typed stay in the field.
TEST_P(FieldPairs, BackWhileTypingLeavesOneFocusAndTheText)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720, .camera = "test-pattern"});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(2);
    Hands hands(app);
    GetParam().reach(hands);
    hands.TypeKeys("Tell a joke");
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    Ref<InputField> typedInto = selected ? selected->GetComponent<InputField>() : nullptr;
    ASSERT_TRUE(typedInto);
    hands.Key(KeyCode::Escape);
    size_t focused = 0;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        focused += w.focused ? 1 : 0;
    EXPECT_LE(focused, 1u) << "one focus on the screen";
    if (InputField* field = typedInto.get()) {
        EXPECT_FALSE(field->isFocused() && DialogStack::Top() &&
                     !field->transform().IsChildOf(DialogStack::Top()->transform()))
            << "typing under a dialog";
        EXPECT_EQ(field->text(), "Tell a joke");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTextField, FieldPairs, testing::ValuesIn(FIELDS),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------- house tasks × remembered
// players × a saved match × Continue

struct MatchCase {
    const char* name;
    bool mixIn; // "Mix in our tasks"
    int turns;  // played before the window closes
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchPairs : public testing::TestWithParam<MatchCase> {};

// The saved match's house tasks by field.
std::map<int, std::string> SavedHouseTasks(const TempFolder& data)
{
    std::map<int, std::string> tasks;
    auto bytes = File::ReadAllBytes(data / "GameData.dat");
    auto record = bytes ? GameData::FromBytes(std::move(*bytes)) : std::nullopt;
    EXPECT_TRUE(record) << "no saved match";
    if (!record) return tasks;
    for (size_t i = 0; i < record->houseTaskField.size(); ++i)
        tasks[record->houseTaskField[i]] = record->houseTaskText[i];
    return tasks;
}

// Whatever the match held, the players come back, and Continue brings the match back as it was,
// its house tasks on the same fields.
TEST_P(MatchPairs, ThePlayersComeBackAndContinueResumesTheMatchAsItWas)
{
    const MatchCase c = GetParam();
    TempFolder data;
    HouseTasks tasks;
    tasks.tasks = {"Tell a joke", "Sing like Grandma", "Hop on one leg"};
    ASSERT_TRUE(tasks.Save(data / "HouseTasks.dat"));
    std::map<int, std::string> placed;
    int active = 0;
    {
        MatchApp app(data, {.width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        for (const char* name : {"Ann", "Bo"}) {
            hands.Click(SetupScreen::ADD_PLAYER);
            hands.TypeKeys(name);
        }
        if (c.mixIn) hands.Click(HouseTasksDialog::MIX);
        hands.Click(SetupScreen::START_GAME);
        ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
        app.Frames(2);
        for (int t = 0; t < c.turns; ++t) {
            app.Throw(1);
            if (app.UntilTurnEndsOrMessage()) app.Confirm();
            ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
        }
        active = MatchApp::controller().activePlayer();
        Overseer::FlushSaves();
        placed = SavedHouseTasks(data);
        EXPECT_EQ(placed.empty(), !c.mixIn);
    } // the window closes

    MatchApp again(data, {.width = 1280, .height = 720});
    again.Frames(2);
    std::vector<std::string> rows;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        rows.push_back(row->GetComponent<Player>()->playerName);
    EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(MatchApp::PopupText(), "") << "nothing to apologise for";
    Hands hands(again);
    hands.Click(SetupScreen::CONTINUE);
    ASSERT_TRUE(again.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
    again.Frames(2);
    EXPECT_EQ(MatchApp::controller().activePlayer(), active);
    Overseer::FlushSaves(); // the resumed board has saved its match again
    EXPECT_EQ(SavedHouseTasks(data), placed);
}

INSTANTIATE_TEST_SUITE_P(HouseTasksRememberedPlayersSavedMatch, MatchPairs,
                         testing::Values(MatchCase{"MixedInRightAway", true, 0},
                                         MatchCase{"MixedInAfterTwoTurns", true, 2},
                                         MatchCase{"BoardsOwnTasks", false, 1}),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------- the newer features × what
// players do beside them

std::optional<GameData> SavedMatch(const TempFolder& data)
{
    auto bytes = File::ReadAllBytes(data / "GameData.dat");
    return bytes ? GameData::FromBytes(std::move(*bytes)) : std::nullopt;
}

// Removed, then Let's play! pressed while the notice still offers Undo: the match is played
// without that player, the notice's clock running out on the board harms nothing, and the
// players remembered for the next match are the ones who played.
TEST(UndoPairs, StartingBeforeUndoRunsOutLeavesTheRemovedPlayerOut)
{
    TempFolder data;
    {
        MatchApp app(data, {.width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        for (const char* name : {"Ann", "Bob", "Cy"}) {
            hands.Click(SetupScreen::ADD_PLAYER);
            hands.TypeKeys(name);
        }
        hands.Click("PlayerRow[1]/Remove");
        ASSERT_NE(Hands::Shown("UndoRemove"), nullptr) << "the notice offers Undo";
        hands.Click(SetupScreen::START_GAME);
        ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
        app.Frames(static_cast<int>(GameSettings::UNDO_SECONDS * 60) + 30);
        Overseer::FlushSaves();
        auto record = SavedMatch(data);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->playerName, (std::vector<std::string>{"Ann", "Cy"}));
    }
    MatchApp again(data, {.width = 1280, .height = 720});
    again.Frames(2);
    std::vector<std::string> rows;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        rows.push_back(row->GetComponent<Player>()->playerName);
    EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(Hands::Shown("UndoRemove"), nullptr) << "no Undo for a player of the last match";
}

// An evening's pause: over a task's message the match's menu opens, the sounds go off, the music
// is turned down and the language switched; then the window is closed. The next start keeps the
// settings, and Continue comes back to the moment that was left: the same task's message on
// the same field, not a new throw.
TEST(SettingsPairs, TheMatchMenusSettingsOutliveAWindowClosedOverATask)
{
    TempFolder data;
    float musicVolume = 0;
    {
        MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
        app.Throw(2);
        ASSERT_TRUE(app.UntilTurnEndsOrMessage()) << "field 2 is a task";
        hands.Key(KeyCode::Escape);
        hands.Click("MatchMenu/Card/Settings");
        hands.Click("SettingsPanel/Card/Sounds");
        hands.Click("SettingsPanel/Card/MusicVolume");
        musicVolume = AudioManager::musicVolume();
        ASSERT_LT(musicVolume, 0.9f) << "the slider turned the music down";
        hands.Click("TopBar/Polish");
        ASSERT_TRUE(Overseer::GetOption(SoundEffects::SOUNDS_MUTED_KEY, false));
    } // the window closes, the message still open

    MatchApp again(data, {.width = 1280, .height = 720});
    again.Frames(2);
    EXPECT_TRUE(Overseer::GetOption(SoundEffects::SOUNDS_MUTED_KEY, false)) << "sounds back on";
    EXPECT_NEAR(AudioManager::musicVolume(), musicVolume, 0.01f);
    Hands hands(again);
    hands.Click(SetupScreen::CONTINUE);
    ASSERT_TRUE(again.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
    ASSERT_TRUE(again.RunUntil([] { return MatchApp::MessageShown(); }));
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0) << "still Ann's turn";
    EXPECT_EQ(MatchApp::FieldOf(0), 2) << "Ann stands on the task she landed on";
    EXPECT_FALSE(MatchApp::WaitingForThrow()) << "no new throw";
}

// The window closed while the podium shows: the match is over, so nothing is left to continue,
// and the next evening starts from the same players on the same board.
TEST(PodiumPairs, AWindowClosedOnThePodiumLeavesThePlayersAndNothingToContinue)
{
    TempFolder data;
    {
        MatchApp app(data, {.width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        for (const char* name : {"Ann", "Bo"}) {
            hands.Click(SetupScreen::ADD_PLAYER);
            hands.TypeKeys(name);
        }
        hands.Click("Boards/Quick");
        hands.Click(SetupScreen::START_GAME);
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }, 300));
        MatchApp::PutOn(0, MatchApp::controller().state.lastField() - 1);
        app.Throw(1);
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::podium() != nullptr; }, 3000));
        Overseer::FlushSaves();
    } // the window closes on the podium

    EXPECT_FALSE(std::filesystem::exists(data / "GameData.dat")) << "a finished match was kept";
    MatchApp again(data, {.width = 1280, .height = 720});
    again.Frames(2);
    std::vector<std::string> rows;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        rows.push_back(row->GetComponent<Player>()->playerName);
    EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Bo"}));
    ASSERT_TRUE(GameSettings::instance.get());
    EXPECT_EQ(GameSettings::instance->selectedMapName(), "Quick");
    const UiSnapshot::Widget* resume = Hands::Shown(SetupScreen::CONTINUE);
    ASSERT_NE(resume, nullptr);
    EXPECT_FALSE(resume->enabled) << "Continue offered a match that is over";
}

// A message with a counted word ("5 pól") reads in the new language at once: "5 клеток".
TEST(PluralPairs, ACountedWordFollowsALanguageSwitchAtOnce)
{
    TempFolder data;
    std::string board;
    {
        auto bytes = File::ReadAllBytes(std::string(OMBRELUNE_SOURCE_ASSETS) +
                                        "/../scripts/plurals/plurals.xml");
        ASSERT_TRUE(bytes);
        board.assign(bytes->begin(), bytes->end());
    }
    MatchApp app(data, {.lang = "Polish", .width = 1280, .height = 720});
    app.Play(board, Record({"Ania", "Borys"}));
    app.Throw(6); // the swamp sends the token 5 fields back
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    ASSERT_NE(MatchApp::MessageText().find("5 pól"), std::string::npos) << MatchApp::MessageText();
    Hands hands(app);
    hands.Click("TopBar/Russian");
    EXPECT_NE(MatchApp::MessageText().find("5 клеток"), std::string::npos)
        << MatchApp::MessageText();
    hands.Click("TopBar/English");
    EXPECT_NE(MatchApp::MessageText().find("5 fields"), std::string::npos)
        << MatchApp::MessageText();
}

// A setup screen's notice switched on the top bar while it shows reads in the new language: a
// name check's, and a saved match's that won't open.
TEST(PopupPairs, ASetupNoticeFollowsALanguageSwitchWhileItShows)
{
    struct Case {
        const char* what;
        const char* key;
        bool damagedSave;
        const char* press;
    };
    const Case cases[] = {
        {"no players", "NeedMorePlayers", false, SetupScreen::START_GAME},
        {"a damaged save", GameSettings::SAVE_DAMAGED, true, SetupScreen::CONTINUE}};
    for (const Case& c : cases) {
        TempFolder data;
        if (c.damagedSave) {
            ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", std::vector<uint8_t>{1, 2, 3}));
        }
        MatchApp app(data, {.width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        hands.Click(c.press);
        const auto phrase = [&] { return Lang::instance->getString(c.key); };
        ASSERT_EQ(MatchApp::PopupText(), phrase()) << c.what;
        for (const char* language : {"Polish", "Russian", "English"}) {
            hands.Click(std::string("TopBar/") + language);
            EXPECT_EQ(MatchApp::PopupText(), phrase()) << c.what << " in " << language;
        }
        EXPECT_NE(phrase().find(' '), std::string::npos);
    }
}

// The board chips in pages: a language switch and any window shape keep the page turned to,
// its chips whole and pressable, and Let's play! on screen.
TEST(BoardPagesPairs, TheTurnedPageStaysThroughALanguageSwitchAndAnyWindowShape)
{
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    TempFolder data;
    std::filesystem::create_directories(data.path() / "boards");
    for (int i = 0; i < 20; ++i)
        std::ofstream(data.path() / "boards" / ("b" + std::to_string(10 + i) + ".xml"))
            << NumberBoard("B" + std::to_string(10 + i), 2);
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Frames(2);
    Hands hands(app);
    hands.Click(BoardPages::NEXT);
    auto page = [] {
        GameObject* boards = GameObject::Find(SetupScreen::BOARDS);
        BoardPages* pages = boards ? boards->GetComponent<BoardPages>() : nullptr;
        const Text* label = pages ? pages->pageLabel.get() : nullptr;
        return label && label->gameObject().activeInHierarchy() ? label->text
                                                                : std::string("(no page label)");
    };
    auto chips = [] {
        std::vector<std::string> names;
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            if (w.path.find("/Boards/") != std::string::npos && w.name != BoardPages::PREVIOUS &&
                w.name != BoardPages::NEXT && w.name != BoardPages::PAGE_LABEL)
                names.push_back(w.name);
        return names;
    };
    const std::string turned = page();
    const std::vector<std::string> shown = chips();
    ASSERT_EQ(turned.rfind("2 / ", 0), 0u) << turned;
    ASSERT_FALSE(shown.empty());

    hands.Click("TopBar/Polish");
    EXPECT_EQ(page(), turned);
    EXPECT_EQ(chips(), shown);

    struct Size {
        int w, h;
    };
    for (Size s :
         {Size{800, 600}, Size{720, 1280}, Size{2560, 1080}, Size{480, 640}, Size{1280, 720}}) {
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        // A headless run's surface keeps its size and gives it back at each frame it draws:
        // frames go undrawn meanwhile, as a hidden window's do.
        Screen::SetVisible(s.w == 1280 && s.h == 720);
        Screen::SetSize(s.w, s.h);
        app.Frames(3);
        EXPECT_EQ(page(), turned) << name;
        EXPECT_EQ(chips(), shown) << name;
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            if (w.path.find("/Boards/") != std::string::npos || w.name == SetupScreen::START_GAME) {
                EXPECT_TRUE(w.onTop && w.window.x >= -0.5f && w.window.y >= -0.5f &&
                            w.window.xMax() <= static_cast<float>(s.w) + 0.5f &&
                            w.window.yMax() <= static_cast<float>(s.h) + 0.5f)
                    << name << ": " << w.path << " is covered or off the window (" << w.window.x
                    << "," << w.window.y << " " << w.window.width << "x" << w.window.height << ")";
            }
    }
    hands.Click(shown.front());
    hands.Click(SetupScreen::ADD_PLAYER);
    hands.TypeKeys("Ann");
    hands.Click(SetupScreen::START_GAME);
    ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
    EXPECT_EQ(SceneManager::GetActiveScene().name, shown.front());
}

// A saved match on a board of the players' own whose file now breaks a rule: the notice lists
// it, Continue neither opens an empty board nor loses the match, and once the file is mended
// the match continues where it was.
TEST(BoardProblemsPairs, ASavedMatchOnABoardThatBrokeIsKeptUntilTheBoardIsMended)
{
    TempFolder data;
    std::filesystem::create_directories(data.path() / "boards");
    const auto file = data.path() / "boards" / "mine.xml";
    std::ofstream(file) << NumberBoard("Mine", 12);
    int active = 0;
    {
        MatchApp app(data, {.players = "Ann,Bob", .board = "Mine", .width = 1280, .height = 720});
        ASSERT_EQ(app.exitCode, 0);
        app.Frames(2);
        app.Throw(1);
        if (app.UntilTurnEndsOrMessage()) app.Confirm();
        ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
        active = MatchApp::controller().activePlayer();
        Overseer::FlushSaves();
    }
    const auto saved = File::ReadAllBytes(data / "GameData.dat");
    ASSERT_TRUE(saved);
    std::ofstream(file) << NumberBoard("Mine", 12, [](int n) -> std::string {
        return n == 2 ? "<field number=\"2\" x=\"1\" y=\"0\" kind=\"task\"/>" : "";
    });
    {
        MatchApp app(data, {.width = 1280, .height = 720});
        app.Frames(2);
        Hands hands(app);
        ASSERT_NE(Hands::Shown(BoardProblemsNotice::BUTTON), nullptr) << "the notice shows";
        hands.Click(BoardProblemsNotice::BUTTON);
        EXPECT_NE(DialogStack::Find(BoardProblemsNotice::PANEL), nullptr);
        hands.Key(KeyCode::Escape);
        EXPECT_EQ(DialogStack::Find(BoardProblemsNotice::PANEL), nullptr);
        if (const UiSnapshot::Widget* resume = Hands::Shown(SetupScreen::CONTINUE);
            resume && resume->enabled && resume->onTop)
            hands.Click(SetupScreen::CONTINUE);
        app.Frames(30);
        EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::CUSTOMIZE_GAME)
            << "Continue opened a board that is not offered";
        // The button says which board the match waits for, in the language chosen.
        const GameObject* note = GameObject::Find(SetupScreen::CONTINUE_NOTE);
        ASSERT_TRUE(note && note->activeInHierarchy()) << "Continue does not say why it waits";
        hands.Click("TopBar/Russian");
        ASSERT_NE(note->GetComponent<Text>(), nullptr);
        EXPECT_EQ(note->GetComponent<Text>()->text,
                  Lang::Phrase("SaveNeedsBoard", {{"board", "Mine"}}));
        Overseer::FlushSaves();
    }
    EXPECT_EQ(File::ReadAllBytes(data / "GameData.dat"), saved) << "the saved match changed";

    std::ofstream(file) << NumberBoard("Mine", 12);
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Frames(2);
    EXPECT_EQ(Hands::Shown(BoardProblemsNotice::BUTTON), nullptr) << "the notice goes";
    Hands hands(app);
    hands.Click(SetupScreen::CONTINUE);
    ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }, 100));
    app.Frames(2);
    EXPECT_EQ(MatchApp::controller().activePlayer(), active);
}

// ---------------------------------------------------------------- the language picked × a
// saved match; Enter in the names × the dialogs

std::vector<std::string> RowNames()
{
    std::vector<std::string> names;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        names.push_back(row->GetComponent<Player>()->playerName);
    return names;
}

// A task's message with its clock running while the window turns tall and back: the board takes
// its other arrangement under the message, which stays open with its words and its clock's
// seconds running on (not started again), and Done passes the turn as ever.
TEST(TurnPairs, ATaskShownWithItsClockRunningOutlivesTheBoardTurning)
{
    std::string xml =
        "<board name=\"Turning\">\n  <start x=\"-100\" y=\"0\" px=\"0\" py=\"-110\"/>\n";
    for (int n = 1; n <= 7; ++n) {
        const std::string at = "x=\"" + std::to_string(-100 + 25 * n) +
                               "\" y=\"0\" px=\"0\" py=\"" + std::to_string(-110 + 25 * n) + "\"";
        xml += "  <field number=\"" + std::to_string(n) + "\" " + at +
               (n == 2 ? " kind=\"task\" key=\"TaskSing\" seconds=\"30\"/>\n" : "/>\n");
    }
    xml += "</board>\n";
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(xml, Record({"Ann", "Bob"}));
    BoardArrangement& arrangement =
        *GameObject::Find(GameController::OBJECT_NAME)->GetComponent<BoardArrangement>();
    ASSERT_FALSE(arrangement.isUpright());
    app.Throw(2);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    TaskClock& clock = *MatchApp::messagePanel().GetComponent<TaskClock>();
    ASSERT_TRUE(clock.offered());
    clock.startButton->Press();
    app.Frames(20); // a second of the clock
    ASSERT_TRUE(clock.running());
    const std::string text = MatchApp::MessageText();

    for (Vector2 size : {Vector2{720, 1280}, Vector2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        const float left = clock.secondsLeft();
        Screen::SetVisible(false); // else the next drawn frame gives the surface's size back
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        app.Frames(4);
        Screen::SetVisible(true);
        EXPECT_EQ(arrangement.isUpright(), size.y > size.x);
        const Vector3 field2 = GameObject::Find(Field::NameOf(2))->transform().position();
        const Vector2 place = size.y > size.x ? Vector2{0, -60} : Vector2{-50, 0};
        EXPECT_NEAR(field2.x, place.x, 1e-3f);
        EXPECT_NEAR(field2.y, place.y, 1e-3f);
        EXPECT_EQ(MatchApp::FieldOf(0), 2);
        ASSERT_TRUE(MatchApp::MessageShown());
        EXPECT_EQ(MatchApp::MessageText(), text);
        EXPECT_EQ(MatchApp::controller().state.stage, TurnStage::TimerRunning);
        EXPECT_TRUE(clock.running());
        EXPECT_LT(clock.secondsLeft(), left);
        EXPECT_GT(clock.secondsLeft(), left - 1);
    }
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
}

// Picked on the board over a task, the window closed: --continue comes back in that language,
// the task's message and the dice label too; picked again and the match left, the setup screen
// and the next start speak the new one.
TEST(LanguagePairs, APickMidMatchOutlivesTheWindowAndContinue)
{
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
        app.Frames(2);
        app.Throw(2);
        ASSERT_TRUE(app.UntilTurnEndsOrMessage()) << "field 2 is a task";
        Hands(app).Click("TopBar/Polish");
        EXPECT_EQ(MatchApp::MessageButtonText(), "Zrobione!");
    } // the window closes over the task
    {
        MatchApp resumed(data, {.resume = true, .lang = "", .width = 1280, .height = 720});
        ASSERT_EQ(resumed.exitCode, 0);
        resumed.Frames(2);
        EXPECT_EQ(Lang::instance->languageSet, "Polish");
        ASSERT_TRUE(MatchApp::MessageShown());
        EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("TaskCompliment"));
        EXPECT_EQ(MatchApp::MessageButtonText(), "Zrobione!");
        EXPECT_EQ(MatchApp::DiceText(), "Wypadły 2 oczka");
        Hands hands(resumed);
        hands.Click("TopBar/Russian");
        hands.Key(KeyCode::Escape); // the message stays; Back asks above it
        Dialog* asked = DialogStack::Top();
        ASSERT_NE(asked, nullptr);
        if (asked->gameObject().name() == MatchMenu::NAME)
            GameObject::Find(MatchMenu::LEAVE)->GetComponent<Button>()->Press();
        else
            Overseer::instance->quitPanel->acceptButton->Press();
        ASSERT_TRUE(resumed.RunUntil(
            [] { return SceneManager::GetActiveScene().name == GameScenes::CUSTOMIZE_GAME; }, 200));
        EXPECT_EQ(Hands::Shown(SetupScreen::START_GAME)->label, Lang::Phrase("StartGame"));
        EXPECT_EQ(Lang::instance->languageSet, "Russian");
    }
    MatchApp next(data, {.lang = "", .width = 1280, .height = 720});
    next.Frames(2);
    EXPECT_EQ(Lang::instance->languageSet, "Russian");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Ann", "Bob"}));
}

// Names typed with Enter between them: Enter goes on to a new player, Enter on the empty new
// row drops it and goes to Let's play!, and the question that start asks (a saved match waits)
// is answered by the next key, not by the Enter that asked it; Back answers No and every name
// is still there.
TEST(EnterPairs, EnterThroughTheNamesToTheStartAndItsQuestion)
{
    TempFolder data;
    {
        MatchApp first(data, {.players = "Zoe,Kuba", .width = 1280, .height = 720});
        first.Frames(2);
        Overseer::FlushSaves();
    }
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Frames(2);
    Hands hands(app);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Zoe", "Kuba"}));
    hands.Click(SetupScreen::ADD_PLAYER);
    hands.TypeKeys("Ann");
    hands.Key(KeyCode::Return);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Zoe", "Kuba", "Ann", ""}));
    hands.TypeKeys("Bob");
    hands.Key(KeyCode::Return);
    hands.Key(KeyCode::Return); // on the new, empty row
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Zoe", "Kuba", "Ann", "Bob"}));
    FocusNavigator* keys = FocusNavigator::current();
    ASSERT_TRUE(keys && keys->focused());
    EXPECT_EQ(keys->focused()->gameObject().name(), SetupScreen::START_GAME);
    EXPECT_TRUE(keys->ringShown());

    hands.Key(KeyCode::Return);
    MessagePanel* question = Overseer::instance->confirmPanel.get();
    ASSERT_TRUE(question && question->gameObject().activeInHierarchy()) << "a saved match waits";
    app.Frames(3);
    EXPECT_TRUE(question->gameObject().activeInHierarchy()) << "the asking Enter answered it";
    hands.Key(KeyCode::Escape);
    EXPECT_FALSE(question->gameObject().activeInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::CUSTOMIZE_GAME);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Zoe", "Kuba", "Ann", "Bob"}));
    EXPECT_TRUE(File::Exists(data / "GameData.dat")) << "No keeps the saved match";
}

} // namespace

// ---------------------------------------------------------------- the focus from the sofa

// With the keys alone (a TV's remote), the focus ring comes back to the dice button after each
// throw and its messages, and stays on the language button that switched the language and
// through a resize.
TEST(FocusPairs, TheKeysFocusComesBackToTheDiceAfterEveryThrowAndStaysThroughLanguageAndResize)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    Hands hands(app);
    auto focused = [] {
        const FocusNavigator* keys = FocusNavigator::current();
        const Selectable* at = keys && keys->ringShown() ? keys->focused() : nullptr;
        return at ? at->gameObject().name() : std::string();
    };
    auto tabTo = [&](const std::string& name) {
        for (int i = 0; i < 40 && focused() != name; ++i)
            hands.Key(KeyCode::Tab);
        return focused() == name;
    };
    while (MatchApp::MessageShown())
        hands.Key(KeyCode::Return);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow() && MatchApp::Settled(); }));
    const std::string dice = MatchApp::diceButton().gameObject().name();
    ASSERT_TRUE(tabTo(dice));

    for (int turn = 0; turn < 3; ++turn) {
        hands.Key(KeyCode::Return);
        for (int step = 0; step < 20 && !(MatchApp::WaitingForThrow() && MatchApp::Settled());
             ++step) {
            app.RunUntil(
                [] {
                    return MatchApp::MessageShown() ||
                           (MatchApp::WaitingForThrow() && MatchApp::Settled());
                },
                600);
            if (MatchApp::MessageShown()) hands.Key(KeyCode::Return);
        }
        ASSERT_TRUE(MatchApp::WaitingForThrow()) << "turn " << turn;
        app.Frames(2);
        EXPECT_EQ(focused(), dice) << "after throw " << turn << ", without a key";
    }

    ASSERT_TRUE(tabTo("Polish"));
    hands.Key(KeyCode::Return);
    EXPECT_EQ(Lang::instance->languageSet, "Polish");
    EXPECT_EQ(focused(), "Polish") << "the language switch keeps the focus";
    Screen::SetVisible(false);
    Screen::SetSize(1920, 1080);
    app.Frames(2);
    Screen::SetVisible(true);
    EXPECT_EQ(focused(), "Polish") << "a resize keeps the focus";
}
