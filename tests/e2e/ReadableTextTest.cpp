// Text read at arm's length: in a 1280x720 window, every label the game shows, on every
// built-in board as the players first see it (the camera at its fitting zoom), on the setup
// screen and in every dialog, is drawn at 14 pixels or more in each language, and shows its
// whole text; in a phone's 480x640 the boards and their controls at 11 pixels or more. A
// label's drawn size is its laid-out font size times the screen pixels one of its local units
// covers (world labels through the board's camera).
#include "tests/e2e/match/MatchApp.h"

#include "board_view/CameraController.h"
#include "match/SwapField.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/BoardFile.h"
#include "scenes/HouseTasksDialog.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/MatchMenu.h"
#include "scenes/SettingsDialog.h"
#include "scenes/SetupScreen.h"
#include "services/Lang.h"
#include "services/SettingsPanel.h"
#include "services/TranslatedText.h"
#include "setup/GameSettings.h"

#include <cmath>
#include <sstream>
#include <typeinfo>

namespace {

struct Window {
    int width, height;
    float smallestPixels; // no label drawn smaller
    // The board's own labels too: at a phone's size the whole board's tiles are read zoomed in.
    bool worldLabels = true;
    bool dialogsOnly = false; // only the dialogs are looked at, not the whole screen
};
constexpr Window DESKTOP{1280, 720, 14};
constexpr Window PHONE{480, 640, 11, false};
constexpr Window UPRIGHT_PHONE{390, 844, 11, false, true};

struct ShownLabel {
    std::string path, text, phraseKey;
    float pixels = 0; // the font's size on screen
    bool whole = true;
    bool shortened = false; // ends in "…" in place of the rest
};

// Every label drawn now (below `only` when given): switched on, not faded out, with text, its
// middle inside the window.
std::vector<ShownLabel> ShownLabels(const GameObject* only, const Window& window)
{
    Canvas::ForceUpdateCanvases();
    std::vector<ShownLabel> shown;
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->isRootCanvas() || !canvas->gameObject().activeInHierarchy()) continue;
        if (!window.worldLabels && canvas->renderMode == RenderMode::WorldSpace) continue;
        const GameObject& root = only ? *only : canvas->gameObject();
        if (only && RectTransform::Of(*only)->canvas() != canvas) continue;
        for (Text* text : root.GetComponentsInChildren<Text>()) {
            if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            if (CanvasGroup::AlphaAt(text->gameObject()) <= 0) continue;
            RectTransform& rect = text->rectTransform();
            Matrix4x4 toScreen;
            if (!rect.LocalToScreenMatrix(toScreen)) continue;
            Rect r = rect.rect();
            Vector3 middle = toScreen.MultiplyPoint({r.center().x, r.center().y, 0});
            if (middle.x < 0 || middle.x > window.width || middle.y < 0 || middle.y > window.height)
                continue;
            text->Rebuild(r, canvas->textRasterScale()); // as its next drawing lays it out
            float perUnit = std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
            ShownLabel label{UiSnapshot::PathOf(text->gameObject()),
                             text->text,
                             "",
                             static_cast<float>(text->fontSizeUsed()) * perUnit,
                             text->wholeTextFits(),
                             text->ellipsized()};
            if (auto* phrase = text->gameObject().GetComponent<TranslatedText>())
                label.phraseKey = phrase->phraseName;
            shown.push_back(std::move(label));
        }
    }
    return shown;
}

// The labels below the size, or cut short, one per line: "'text' [key] 9.3 px at path". A
// label may end in "…" only where the players typed the text.
std::string Unreadable(const std::vector<ShownLabel>& labels, float smallestPixels,
                       bool shortenedAllowed)
{
    std::ostringstream out;
    for (const ShownLabel& l : labels) {
        bool small = l.pixels < smallestPixels - 0.05f;
        if (!small && (l.whole || (shortenedAllowed && l.shortened))) continue;
        out << "\n  '" << l.text << "'";
        if (!l.phraseKey.empty()) out << " [" << l.phraseKey << "]";
        out << " " << std::round(l.pixels * 10) / 10 << " px";
        if (l.shortened)
            out << ", ends in \u2026";
        else if (!l.whole)
            out << ", cut short";
        out << " at " << l.path;
    }
    return out.str();
}

// ---------------------------------------------------------------- what the players see

// Looks at what is shown: the whole screen, or one dialog's labels (the board below it is
// looked at on its own).
using Check = std::function<void(const std::string& what, const GameObject* only)>;

struct Sight {
    const char* name;
    std::string board; // a match on this board; empty: the setup screen
    // Opens what is to be looked at; may call check() several times (one task after another).
    std::function<void(MatchApp&, const Check&)> open;
    bool typedTexts = false; // the players' own texts: a tile may end them in "…"
};

// The board as a match opens it: the camera at the size that fits the whole table in.
void AsFirstSeen(MatchApp& app, const Check& check)
{
    app.Frames(3);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, CameraController::Main()->LargestSize());
    check("", nullptr);
}

// Every field's task on the message panel, as a token landing there opens it.
void EveryTask(MatchApp& app, const Check& check)
{
    app.Frames(2);
    const int last = MatchApp::controller().GetFieldsCount() - 1;
    for (int n = 1; n < last; ++n) {
        Field* field = GameObject::Find(Field::NameOf(n))->GetComponent<Field>();
        if (field->TaskText().empty()) continue;
        MatchApp::LandOn(0, n);
        app.Frames(1);
        ASSERT_TRUE(MatchApp::MessageShown()) << n;
        // Everyone is on the start: a swap field tells its lander there is nobody ahead.
        EXPECT_EQ(MatchApp::MessageText(), field->kind == FieldKind::Swap
                                               ? Lang::Phrase(SwapField::YOU_LEAD_KEY)
                                               : field->TaskText());
        check(Field::NameOf(n), &MatchApp::messagePanel().gameObject());
        MatchApp::messagePanel().gameObject().SetActive(false);
    }
}

// A task the group typed on every plain task field: the tiles show its start, the message the
// whole.
void HouseTaskEverywhere(MatchApp& app, const Check& check, const std::string& task)
{
    std::vector<Field*> tasks;
    for (int n = 1; n < MatchApp::controller().GetFieldsCount() - 1; ++n) {
        Field* field = GameObject::Find(Field::NameOf(n))->GetComponent<Field>();
        if (field->seconds > 0 || field->TaskText().empty() || typeid(*field) != typeid(Field))
            continue;
        field->houseTask = task;
        field->SetText();
        tasks.push_back(field);
    }
    ASSERT_FALSE(tasks.empty());
    app.Frames(1);
    check("tiles", nullptr);
    MatchApp::LandOn(0, tasks.front()->number);
    app.Frames(1);
    EXPECT_EQ(MatchApp::MessageText(), task);
    check("message", &MatchApp::messagePanel().gameObject());
}

// The longest tasks the group may type: 200 letters of the language's own tasks.
void LongestHouseTasks(MatchApp& app, const Check& check)
{
    app.Frames(2);
    std::string words;
    for (const char* key :
         {"TaskStory", "TaskHum", "TaskTongueTwister", "TaskCommentator", "TaskWeather"})
        words += Lang::Phrase(key) + " ";
    ASSERT_GE(Utf8::CodePointCount(words), BoardFile::TEXT_LIMIT);
    HouseTaskEverywhere(app, check, std::string(Utf8::Truncate(words, BoardFile::TEXT_LIMIT)));
}

// One word of 60 wide letters, longer than any line: broken inside, not shrunk to fit.
void UnbrokenHouseTask(MatchApp& app, const Check& check)
{
    app.Frames(2);
    std::string word;
    for (int i = 0; i < 60; ++i)
        word += "\u0416";
    HouseTaskEverywhere(app, check, word);
}

// The questions, notices and popups, each with the longest phrase it shows in the game.
void Questions(MatchApp& app, const Check& check)
{
    app.Frames(2);
    Overseer& overseer = *Overseer::instance;
    overseer.ShowQuitMessage();
    app.Frames(1);
    check("quit", GameObject::Find("QuitPanel"));
    GameObject::Find("QuitPanel")->SetActive(false);
    for (const char* question : {"SaveOverwrite", "RateApp"}) {
        overseer.ShowConfirmPanel(Lang::Phrase(question), [] {});
        app.Frames(1);
        check(question, GameObject::Find("ConfirmPanel"));
        GameObject::Find("ConfirmPanel")->SetActive(false);
    }
    overseer.ShowTranslatedMessage("SaveDamaged");
    app.Frames(1);
    check("notice", &MatchApp::messagePanel().gameObject());
    MatchApp::messagePanel().gameObject().SetActive(false);
    for (const char* notice : {"NamesRepeat", "SaveFailedInTheWay", "OurTasksDamaged"}) {
        overseer.ShowPopup(Lang::Phrase(notice), 5);
        app.Frames(1);
        check(notice, &overseer.popup->gameObject());
    }
}

// A throw: the swipe hint at the press, the nudge of a swipe too short, the number thrown.
void Throwing(MatchApp& app, const Check& check)
{
    app.Frames(2);
    MatchApp::diceButton().Press();
    app.Frames(2);
    check("hint", nullptr);
    MatchApp::controller().ThrowTooShort();
    app.Frames(2);
    check("swipe harder", nullptr);
    MatchApp::controller().MoveActivePlayer(3);
    app.Frames(2);
    check("thrown", nullptr);
}

void SettingsOpen(MatchApp& app, const Check& check)
{
    app.Frames(2);
    GameObject::Find("Settings")->GetComponent<Button>()->Press();
    app.Frames(1);
    check("", GameObject::Find(SettingsDialog::NAME));
}

void SetupWithPlayers(MatchApp& app, const Check& check)
{
    app.Frames(2);
    check("empty", nullptr);
    GameSettings::instance->AddPlayer();
    GameSettings::instance->AddPlayer();
    app.Frames(2);
    check("two rows", nullptr);
    GameObject& row = *GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).front();
    row.transform().Find("Camera")->gameObject().GetComponent<Button>()->Press();
    app.Frames(2);
    GameObject* photo = GameObject::Find(SetupScreen::PHOTO_PANEL);
    ASSERT_NE(photo, nullptr) << "the photo panel opens";
    check("photo", photo);
    photo->SetActive(false);
    row.transform().Find("Colour")->gameObject().GetComponent<Button>()->Press();
    app.Frames(2);
    check("colour", GameObject::Find("ColorPicker"));
}

void OurTasksOpen(MatchApp& app, const Check& check)
{
    app.Frames(2);
    GameObject::Find(HouseTasksDialog::OPEN)->GetComponent<Button>()->Press();
    app.Frames(2);
    check("", GameObject::Find(HouseTasksDialog::PANEL));
}

// The in-match menu, and the how-to-play card it opens.
void MenuOpen(MatchApp& app, const Check& check)
{
    app.Frames(2);
    app.input().KeyDown(KeyCode::Escape);
    app.Frames(1);
    app.input().KeyUp(KeyCode::Escape);
    app.Frames(2);
    check("menu", GameObject::Find(MatchMenu::NAME));
    GameObject::Find(MatchMenu::HOW_TO_PLAY)->GetComponent<Button>()->Press();
    app.Frames(2);
    check("how to play", GameObject::Find(HowToPlayCard::NAME));
}

void GameOver(MatchApp& app, const Check& check)
{
    app.Frames(2);
    MatchApp::LandOn(0, MatchApp::controller().GetFieldsCount() - 1);
    app.Frames(90);
    check("", nullptr);
}

const Sight SIGHTS[] = {
    {"StandardBoard", "Standard", AsFirstSeen},
    {"FamilyBoard", "Family", AsFirstSeen},
    {"QuickBoard", "Quick", AsFirstSeen},
    {"StandardTasks", "Standard", EveryTask},
    {"FamilyTasks", "Family", EveryTask},
    {"QuickTasks", "Quick", EveryTask},
    {"LongestHouseTasks", "Standard", LongestHouseTasks, true},
    {"UnbrokenHouseTask", "Standard", UnbrokenHouseTask, true},
    {"BoardQuestions", "Standard", Questions},
    {"Throwing", "Standard", Throwing},
    {"BoardSettings", "Standard", SettingsOpen},
    {"MatchMenu", "Standard", MenuOpen},
    {"GameOver", "Standard", GameOver},
    {"SetupScreen", "", SetupWithPlayers},
    {"SetupSettings", "", SettingsOpen},
    {"OurTasks", "", OurTasksOpen},
};

// What a phone's small window shows of a match: the boards and their controls (on Standard
// the standings stand narrow in the thin strip its fields leave).
const Sight PHONE_SIGHTS[] = {
    {"FamilyBoard", "Family", AsFirstSeen},     {"QuickBoard", "Quick", AsFirstSeen},
    {"StandardBoard", "Standard", AsFirstSeen}, {"QuickThrowing", "Quick", Throwing},
    {"FamilyThrowing", "Family", Throwing},     {"StandardThrowing", "Standard", Throwing},
    {"QuickGameOver", "Quick", GameOver},
};

// An upright phone: the message card stands up rather than shrinking to the width.
const Sight UPRIGHT_PHONE_SIGHTS[] = {
    {"QuickTasks", "Quick", EveryTask},
    {"LongestHouseTasks", "Quick", LongestHouseTasks, true},
    {"UnbrokenHouseTask", "Quick", UnbrokenHouseTask, true},
};

struct Case {
    const char* language;
    Sight sight;
    Window window = DESKTOP;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.language << c.sight.name;
    if (c.window.width != DESKTOP.width) *out << c.window.width << "x" << c.window.height;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const char* language : {"Polish", "English", "Russian"}) {
        for (const Sight& sight : SIGHTS)
            cases.push_back({language, sight});
        for (const Sight& sight : PHONE_SIGHTS)
            cases.push_back({language, sight, PHONE});
        for (const Sight& sight : UPRIGHT_PHONE_SIGHTS)
            cases.push_back({language, sight, UPRIGHT_PHONE});
    }
    return cases;
}

class ReadableText : public testing::TestWithParam<Case> {};

TEST_P(ReadableText, EveryLabelIsDrawnAtItsWindowsSmallestSizeOrMoreAndWhole)
{
    const Case& c = GetParam();
    TempFolder data;
    MatchApp::Flags flags{.lang = c.language,
                          .width = c.window.width,
                          .height = c.window.height,
                          .camera = "test-pattern"};
    if (!c.sight.board.empty()) {
        flags.players = "Ann,Bob";
        flags.board = c.sight.board;
    }
    MatchApp app(data, flags);
    ASSERT_EQ(app.exitCode, 0);
    ASSERT_EQ(Screen::width(), c.window.width);
    int checks = 0;
    c.sight.open(app, [&](const std::string& what, const GameObject* only) {
        if (c.window.dialogsOnly && !only) return;
        ++checks;
        std::vector<ShownLabel> labels = ShownLabels(only, c.window);
        EXPECT_FALSE(labels.empty()) << what;
        std::string unreadable = Unreadable(labels, c.window.smallestPixels, c.sight.typedTexts);
        EXPECT_TRUE(unreadable.empty())
            << c.language << " " << c.sight.name << " " << what << ":" << unreadable;
    });
    EXPECT_GT(checks, 0);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, ReadableText, testing::ValuesIn(Cases()),
                         testing::PrintToStringParamName());

} // namespace
