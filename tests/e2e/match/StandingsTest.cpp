// The standings as players see them: the active player's row outlined and following the turn,
// a photo or initial on each row, long names in any language shortened with "…" inside the
// row, and the list (or the tab standing in for it, or its narrow shape) clear of every field
// and control at each window shape.
#include "MatchApp.h"

#include "match/Ranking.h"
#include "platform/core/Bounds.h"
#include "platform/core/Screen.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ellipsis.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/BoardPieces.h"
#include "scenes/SceneControls.h"
#include "scenes/StandingsPanel.h"
#include "scenes/StandingsPlacement.h"
#include "services/Lang.h"

namespace {

const std::string BOARD = NumberBoard("Standings", 40);

Ranking& Standings()
{
    return *MatchApp::controller().ranking;
}

GameObject& Row(int k)
{
    return Standings().ranks[k]->transform().parent()->gameObject();
}

bool Outlined(int k)
{
    Transform* outline = Row(k).transform().Find(Ranking::ROW_HIGHLIGHT);
    return outline && outline->gameObject().activeInHierarchy();
}

// The rows outlined, first place first.
std::vector<int> OutlinedRows()
{
    std::vector<int> rows;
    for (size_t k = 0; k < Standings().ranks.size(); ++k)
        if (Outlined(static_cast<int>(k))) rows.push_back(static_cast<int>(k));
    return rows;
}

TEST(Standings, TheActivePlayersRowIsOutlinedAndFollowsTheTurn)
{
    TempFolder data;
    // A window the whole list shows in (a tiny one gives its words a readable tab instead).
    MatchApp app(data, {.width = 1280, .height = 720});
    GameData record = Record({"Ann", "Bob", "Cy"});
    record.fieldNR = {6, 10, 0}; // rows: Bob, Ann, Cy
    app.Play(BOARD, record);
    app.Frames(1);
    EXPECT_EQ(Standings().activeRow(), 1);
    EXPECT_EQ(OutlinedRows(), std::vector<int>{1});

    // Ann walks past Bob: her row is the first now, and still hers.
    app.Throw(6);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    app.Frames(1);
    EXPECT_EQ(Standings().ranks[0]->text, "1. Ann - 12");
    // The turn went to Bob, now second.
    EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    EXPECT_EQ(OutlinedRows(), std::vector<int>{1});
    EXPECT_EQ(Standings().ranks[1]->text, "2. Bob - 10");

    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    app.Frames(1);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 2);
    EXPECT_EQ(OutlinedRows(), std::vector<int>{2}) << "Cy, last";
    // The tab that stands in for the list where there is no room repeats Cy's row.
    Transform& tab = *GameObject::Find(StandingsPanel::NAME)->transform().Find(StandingsPanel::TAB);
    EXPECT_EQ(tab.Find("Text")->gameObject().GetComponent<Text>()->text, "3. Cy - 0");
    EXPECT_EQ(tab.Find(Ranking::ROW_INITIAL)->gameObject().GetComponent<Text>()->text, "C");
}

// When everyone is home nobody's turn is on: the tab repeats the first place's row instead of
// an empty one.
TEST(Standings, AtThePodiumTheTabShowsTheFirstPlace)
{
    TempFolder data;
    MatchApp app(data, {.width = 1920, .height = 1080});
    GameData record = Record({"Ann", "Bob", "Cy"}, 1);
    record.fieldNR = {5, 4, 3};
    app.Play(NumberBoard("Six", 6), record);
    for (int n : {1, 2, 3}) {
        ASSERT_TRUE(MatchApp::WaitingForThrow());
        app.Throw(n);
        while (app.UntilTurnEndsOrMessage() && !MatchApp::podium())
            app.Confirm();
    }
    ASSERT_NE(MatchApp::podium(), nullptr);
    app.Frames(2);
    EXPECT_EQ(Standings().ranks[0]->text, "1. Ann");
    Transform& tab = *GameObject::Find(StandingsPanel::NAME)->transform().Find(StandingsPanel::TAB);
    EXPECT_EQ(tab.Find("Text")->gameObject().GetComponent<Text>()->text, "1. Ann");
    EXPECT_TRUE(tab.Find(Ranking::ROW_DISC)->gameObject().activeSelf());
    EXPECT_EQ(tab.Find(Ranking::ROW_INITIAL)->gameObject().GetComponent<Text>()->text, "A");
}

TEST(Standings, EachRowShowsItsPlayersPhotoOrInitialOnThePlayersColour)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Żaneta", "Юлия"});
    record.fieldNR = {0, 5, 9};
    Texture2D picture(8, 8);
    picture.Fill({200, 40, 90, 255});
    record.photo[1] = PngCodec::Encode(picture);
    app.Play(BOARD, record);
    struct Shown {
        int player;
        const char* initial; // empty: the photo
    };
    const Shown rows[] = {{2, "Ю"}, {1, ""}, {0, "A"}};
    for (int k = 0; k < 3; ++k) {
        Player& player = MatchApp::player(rows[k].player);
        Transform* initial = Row(k).transform().Find(Ranking::ROW_INITIAL);
        Transform* disc = Row(k).transform().Find(Ranking::ROW_DISC);
        Transform* photo = Row(k).transform().Find(Ranking::ROW_PHOTO);
        ASSERT_TRUE(initial && disc && photo);
        EXPECT_EQ(disc->gameObject().GetComponent<Image>()->color, player.GetColor()) << k;
        bool hasPhoto = *rows[k].initial == 0;
        EXPECT_EQ(photo->gameObject().activeSelf(), hasPhoto) << k;
        EXPECT_EQ(initial->gameObject().activeSelf(), !hasPhoto) << k;
        if (hasPhoto)
            EXPECT_EQ(photo->gameObject().GetComponent<Image>()->sprite, player.photo);
        else
            EXPECT_EQ(initial->gameObject().GetComponent<Text>()->text, rows[k].initial);
    }
}

struct LongName {
    const char* language;
    std::string name; // 16 letters, the longest a name may be
};

void PrintTo(const LongName& n, std::ostream* os)
{
    *os << n.language;
}

class LongNames : public testing::TestWithParam<LongName> {};

TEST_P(LongNames, EndInAnEllipsisWithinTheRowAndSurviveALanguageSwitch)
{
    const LongName& n = GetParam();
    ASSERT_EQ(Utf8::CodePointCount(n.name), 16u);
    TempFolder data;
    MatchApp app(data, {.lang = n.language});
    GameData record = Record({n.name, "Bo"});
    record.fieldNR = {12, 3};
    app.Play(BOARD, record);

    auto check = [&](const char* when) {
        Text& label = *Standings().ranks[0];
        const std::string& text = label.text;
        const std::string prefix = "1. ", suffix = std::string(Ellipsis::MARK) + " - 12";
        ASSERT_TRUE(Utf8::IsValid(text)) << when;
        ASSERT_GT(text.size(), prefix.size() + suffix.size()) << when << ": " << text;
        EXPECT_EQ(text.substr(0, prefix.size()), prefix) << when;
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << when << ": " << text;
        std::string kept = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
        EXPECT_GE(Utf8::CodePointCount(kept), 4u) << when << ": " << text;
        EXPECT_EQ(n.name.compare(0, kept.size(), kept), 0) << when << ": " << text;
        EXPECT_LE(label.preferredWidth(), label.rectTransform().rect().width)
            << when << ": " << text;
        EXPECT_EQ(Standings().ranks[1]->text, "2. Bo - 3") << when;
    };
    check("at the start");
    for (const char* language : {"Polish", "Russian", "English"}) {
        Lang::instance->ChangeLanguage(language);
        app.Frames(1);
        check(language);
    }
}

INSTANTIATE_TEST_SUITE_P(Standings, LongNames,
                         testing::Values(LongName{"English", "Maximilian Brave"},
                                         LongName{"Polish", "Bartłomiej Żółći"},
                                         LongName{"Russian", "Александра Щукин"}),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------- where they stand

struct Window {
    const char* name;
    int width, height;
    bool wholeList; // the board leaves room for the whole list of four
};

void PrintTo(const Window& w, std::ostream* os)
{
    *os << w.name;
}

Rect ScreenRectOf(GameObject& obj)
{
    Vector3 c[4];
    RectTransform::Of(obj)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Rect& r)
{
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

class Windows : public testing::TestWithParam<Window> {};

TEST_P(Windows, TheStandingsCoverNoFieldAndNoControl)
{
    const Window& w = GetParam();
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Wolfgang Amadeus,Żaneta Świątecka",
                        .width = w.width,
                        .height = w.height});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(4);
    Canvas::ForceUpdateCanvases();
    GameObject* root = GameObject::Find(StandingsPanel::NAME);
    ASSERT_NE(root, nullptr);
    StandingsPlacement& placement = *root->GetComponent<StandingsPlacement>();
    EXPECT_EQ(placement.folded(), !w.wholeList);
    Rect shown = placement.ShownRect();
    EXPECT_GT(shown.width, 10);
    EXPECT_GE(shown.xMin(), 0);
    EXPECT_GE(shown.yMin(), 0);
    EXPECT_LE(shown.xMax(), w.width);
    EXPECT_LE(shown.yMax(), w.height);

    // Every field as the camera draws it at the start, at its widest view.
    Camera& camera = *Camera::main();
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    for (int n = 0; n <= 40; ++n) {
        GameObject* field = n == 0 ? GameObject::FindWithTag(Field::START_FIELD_TAG)
                                   : GameObject::Find(Field::NameOf(n));
        ASSERT_NE(field, nullptr);
        Vector3 p = field->transform().position();
        Vector3 low = camera.WorldToScreenPoint({p.x - half, p.y - half, p.z});
        Vector3 high = camera.WorldToScreenPoint({p.x + half, p.y + half, p.z});
        Rect tile{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_FALSE(Overlap(shown, tile))
            << "field " << n << " at " << Describe(tile) << " under " << Describe(shown);
    }
    // The top bar's buttons and the dice button.
    std::vector<GameObject*> controls{&MatchApp::diceButton().gameObject()};
    Transform& bar = *Overseer::mainCanvas->transform().Find(SceneControls::NAME);
    for (size_t i = 0; i < bar.childCount(); ++i)
        if (bar.GetChild(i)->gameObject().activeInHierarchy())
            controls.push_back(&bar.GetChild(i)->gameObject());
    for (GameObject* control : controls)
        EXPECT_FALSE(Overlap(shown, ScreenRectOf(*control)))
            << control->name() << " at " << Describe(ScreenRectOf(*control)) << " under "
            << Describe(shown);

    // A tab repeats the active player's row, opens the list over the board and closes it.
    if (placement.folded()) {
        EXPECT_FALSE(placement.listShown());
        Button& tab = *GameObject::Find(StandingsPanel::TAB)->GetComponent<Button>();
        ASSERT_GE(Standings().activeRow(), 0);
        EXPECT_EQ(tab.transform().Find("Text")->gameObject().GetComponent<Text>()->text,
                  Standings().ranks[Standings().activeRow()]->text);
        tab.Press();
        app.Frames(1);
        EXPECT_TRUE(placement.listShown());
        EXPECT_TRUE(Standings().ranks[3]->gameObject().activeInHierarchy());
        Rect list = ScreenRectOf(Standings().gameObject());
        EXPECT_GE(list.xMin(), 0);
        EXPECT_GE(list.yMin(), 0);
        EXPECT_LE(list.xMax(), w.width);
        EXPECT_LE(list.yMax(), w.height);
        tab.Press();
        app.Frames(1);
        EXPECT_FALSE(placement.listShown());
        EXPECT_FALSE(Standings().ranks[3]->gameObject().activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Standings, Windows,
                         testing::Values(Window{"Phone480x640", 480, 640, true},
                                         Window{"Portrait720x1280", 720, 1280, false},
                                         Window{"Wide1280x720", 1280, 720, false},
                                         Window{"Square1024x768", 1024, 768, true},
                                         Window{"Ultrawide2560x1080", 2560, 1080, true}),
                         testing::PrintToStringParamName());

TEST(Standings, AListThatScrollsKeepsWholeRowsBesideItsBar)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Cy,Dee,Eve,Fay,Gus,Hal,Ivy,Jo,Kim,Lou",
                        .width = 2560,
                        .height = 1080});
    app.Frames(4);
    Ranking& ranking = Standings();
    ASSERT_TRUE(ranking.gameObject().GetComponentInChildren<ScrollRect>(true)->vertical);
    EXPECT_GE(ranking.content->rect().width, Ranking::ROW_WIDTH);
    StandingsPlacement& placement =
        *GameObject::Find(StandingsPanel::NAME)->GetComponent<StandingsPlacement>();
    EXPECT_FALSE(placement.folded());
    EXPECT_LE(placement.ShownRect().yMax(), 1080);
    EXPECT_GE(placement.ShownRect().yMin(), 0);
}

// As many fields as a board may have, in rows across the whole table: the standings still find
// a place clear of every field.
TEST(Standings, TheBiggestBoardLeavesThemClearOfEveryField)
{
    constexpr int FIELDS = Bounds::MAX_FIELDS, COLUMNS = 43;
    auto place = [](int n) {
        int row = n / COLUMNS, column = row % 2 ? COLUMNS - 1 - n % COLUMNS : n % COLUMNS;
        return std::pair{-114 + column * 228 / (COLUMNS - 1), -60 + row * 5};
    };
    std::string board = NumberBoard("Biggest", FIELDS, [&](int n) {
        auto [x, y] = place(n);
        return "<field number=\"" + std::to_string(n) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\"/>";
    });
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(board, Record({"Ann", "Bob"}));
    app.Frames(4);
    Canvas::ForceUpdateCanvases();
    StandingsPlacement& placement =
        *GameObject::Find(StandingsPanel::NAME)->GetComponent<StandingsPlacement>();
    const Rect shown = placement.ShownRect();
    EXPECT_GT(shown.width, 10);
    for (const Rect& kept : placement.KeptClear())
        EXPECT_FALSE(Overlap(shown, kept)) << Describe(shown) << " over " << Describe(kept);
    EXPECT_GT(placement.KeptClear().size(), static_cast<size_t>(FIELDS));
}

} // namespace

namespace {

TEST(Standings, ANarrowRowSaysTheFieldOrForOneHomeThePlace)
{
    struct Case {
        const char* label;
        const char* narrow;
    };
    for (const Case& c : {Case{"1. Ann - 12", "12"}, Case{"2. Mary - Jane - 3", "3"},
                          Case{"3. Bob", "3."}, Case{"", ""}})
        EXPECT_EQ(StandingsPlacement::NarrowText(c.label), c.narrow) << c.label;
}

// Where the Standard board leaves only a thin strip beside its fields (a 480x640 window), the
// standings stand narrow there: each row a disc and the field's number, readable at 11 pixels,
// following the moves; a window with room gets the whole rows back.
TEST(Standings, NarrowInAThinStripAndWholeAgainWithRoom)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob,Cy", .width = 480, .height = 640});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(4);
    GameObject* root = GameObject::Find(StandingsPanel::NAME);
    ASSERT_NE(root, nullptr);
    StandingsPlacement& placement = *root->GetComponent<StandingsPlacement>();
    ASSERT_TRUE(placement.narrow());
    EXPECT_FALSE(placement.folded());
    auto narrowLabel = [](int k) -> Text& {
        return *Row(k)
                    .transform()
                    .Find(StandingsPlacement::NARROW_LABEL)
                    ->gameObject()
                    .GetComponent<Text>();
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(Standings().ranks[k]->gameObject().activeInHierarchy());
        ASSERT_TRUE(narrowLabel(k).gameObject().activeInHierarchy());
        EXPECT_EQ(narrowLabel(k).text, "0");
        Canvas::ForceUpdateCanvases();
        Text& label = narrowLabel(k);
        label.Rebuild(label.rectTransform().rect(), label.canvas()->textRasterScale());
        Matrix4x4 toScreen;
        ASSERT_TRUE(label.rectTransform().LocalToScreenMatrix(toScreen));
        EXPECT_GE(label.fontSizeUsed() * std::hypot(toScreen.at(0, 1), toScreen.at(1, 1)), 11.0f);
        EXPECT_TRUE(label.wholeTextFits());
    }

    app.Throw(5);
    app.UntilTurnEndsOrMessage();
    app.Frames(2);
    EXPECT_EQ(narrowLabel(0).text, std::to_string(MatchApp::FieldOf(0)));

    // A headless run's surface keeps its size: resized, its frames go undrawn, as a hidden
    // window's do. Wide, the board lies as the landscape loop; an ultrawide window leaves room
    // for the whole list beside it.
    Screen::SetVisible(false);
    Screen::SetSize(2560, 1080);
    app.Frames(6);
    Screen::SetVisible(true);
    EXPECT_FALSE(placement.narrow());
    EXPECT_TRUE(Standings().ranks[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(narrowLabel(0).gameObject().activeInHierarchy());
}

} // namespace
