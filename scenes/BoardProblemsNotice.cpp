/*
 * Builds a button on the match card and a hidden dialog among the dialogs, then fills both in from
 * the board shelf. Build wires the two together at once, while the text waits for Start, which
 * joins the problems into one string and decides whether the button stays active. The dialog is a
 * separate object, so hiding the button leaves the panel's own state alone.
 */
#include "scenes/BoardProblemsNotice.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/BoardScene.h"
#include "scenes/DialogStyle.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupStyle.h"
#include "services/TranslatedText.h"

namespace {
Button* PhraseButton(Transform& parent, const char* name, const UiPlacement& at, const char* phrase,
                     Color color, int fontSize)
{
    // The label starts empty because its words come from the TranslatedText added below, keyed by
    // the phrase.
    Button* button = UiBuilder::CreateButton(&parent, name, at, "", color, fontSize);
    if (Text* label = button->GetComponentInChildren<Text>())
        label->gameObject().AddComponent<TranslatedText>(phrase);
    return button;
}

GameObject& BuildPanel(Transform& dialogs, Text*& list)
{
    Image* backdrop = UiBuilder::CreateImage(&dialogs, BoardProblemsNotice::PANEL,
                                             UiPlacement::Stretch(), DialogStyle::BACKDROP);
    Image* card = UiBuilder::CreatePanel(&backdrop->transform(), "Card",
                                         UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1400, 760}),
                                         DialogStyle::CARD);
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    Text* title =
        UiBuilder::CreateText(&inside, "Title", {{0, 1}, {1, 1}, {0, -40}, {-120, 70}, {0.5f, 1}},
                              "", 44, DialogStyle::INK);
    title->fontStyle = FontStyle::Bold;
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 24;
    title->resizeTextMaxSize = 44;
    title->gameObject().AddComponent<TranslatedText>(BoardProblemsNotice::TITLE_PHRASE);
    // Anchored to the whole card, so the size is what is taken off it: 1400 - 120 = 1280 wide and
    // 760 - 300 = 460 high, leaving room for the title and the button.
    list = UiBuilder::CreateText(&inside, "List", {{0, 0}, {1, 1}, {0, 20}, {-120, -300}}, "", 34,
                                 DialogStyle::INK, TextAnchor::UpperLeft);
    list->resizeTextForBestFit = true;
    list->resizeTextMinSize = 16;
    list->resizeTextMaxSize = 34;
    Button* close = PhraseButton(inside, "Close", UiPlacement::At({0.5f, 0}, {0, 80}, {360, 100}),
                                 "Close", DialogStyle::OK, 44);
    // The panel is held through a Ref and tested at each press, so a press finding none does
    // nothing.
    close->onClick.AddPersistentListener([shown = Ref<GameObject>(&backdrop->gameObject())] {
        if (GameObject* p = shown.get()) p->SetActive(false);
    });
    auto* dialog = backdrop->gameObject().AddComponent<Dialog>();
    dialog->backButton = close;
    dialog->first = close;
    // Hidden last, once complete; the open button's listener shows it.
    backdrop->gameObject().SetActive(false);
    return backdrop->gameObject();
}
} // namespace

BoardProblemsNotice* BoardProblemsNotice::Build(Transform& matchCard, Transform& dialogs)
{
    Button* open = PhraseButton(matchCard, BUTTON, {{1, 1}, {1, 1}, {-32, -24}, {420, 64}, {1, 1}},
                                BUTTON_PHRASE, SetupStyle::REMOVE, 30);
    auto* notice = open->gameObject().AddComponent<BoardProblemsNotice>();
    Text* list = nullptr;
    notice->panel = &BuildPanel(dialogs, list);
    notice->list = list;
    open->onClick.AddPersistentListener([shown = notice->panel] {
        if (GameObject* p = shown.get()) p->SetActive(true);
    });
    return notice;
}

void BoardProblemsNotice::Start()
{
    // The reference points into the shelf, whose list is cleared when the players' boards are read
    // again, so it is used here and not kept.
    const std::vector<BoardProblem>& problems = BoardScene::UserBoardProblems();
    std::string lines;
    for (const BoardProblem& p : problems)
        lines += (lines.empty() ? "" : "\n") + p.text();
    if (Text* text = list.get()) text->text = lines;
    // This component sits on the button, so an empty list hides the button itself.
    gameObject().SetActive(!problems.empty());
}
