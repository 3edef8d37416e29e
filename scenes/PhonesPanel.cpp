/*
 * Puts up the panel through which phones join, and draws the QR code for its address. Build adds
 * the button to the players' card and calls BuildPanel, which can also be used alone. OpenJoining
 * opens the phones service and shows the panel; from then on Update polls the service and
 * refreshes the code, the address and the count. With OMBRELUNE_PHONES off, the functions keep
 * their signatures but do nothing or return null.
 */
#include "scenes/PhonesPanel.h"

#if OMBRELUNE_PHONES
#include "phones/PhoneSetupSeats.h"
#include "phones/Phones.h"
#include "platform/net/QrCode.h"
#endif
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupArt.h"
#include "scenes/SetupStyle.h"
#include "services/Lang.h"
#include "services/TranslatedText.h"
#include "setup/GameSettings.h"

std::shared_ptr<Texture2D> PhonesPanel::CodeTexture(const std::string& text)
{
#if OMBRELUNE_PHONES
    std::optional<QrCode> qr = QrCode::Encode(text);
    if (!qr) return nullptr;
    // A code of 21 modules gives (21 + 2 * 4) * 8 = 232 pixels a side.
    const int side = (qr->size + 2 * QUIET_MODULES) * MODULE_PIXELS;
    auto texture = std::make_shared<Texture2D>(side, side, "PhonesQr");
    // The white fill also makes the quiet zone, so the loops only draw dark modules.
    texture->Fill({255, 255, 255, 255});
    for (int y = 0; y < qr->size; ++y)
        for (int x = 0; x < qr->size; ++x) {
            if (!qr->Dark(x, y)) continue;
            // Texture rows run from the bottom up; the code's from the top down.
            const int left = (x + QUIET_MODULES) * MODULE_PIXELS;
            // The extra 1 gives the module's lower edge: in a 232 pixel texture, code row 0 starts
            // at 232 - 5 * 8 = 192 and fills up to 199, leaving 32 white pixels above.
            const int bottom = side - (y + QUIET_MODULES + 1) * MODULE_PIXELS;
            for (int dy = 0; dy < MODULE_PIXELS; ++dy)
                for (int dx = 0; dx < MODULE_PIXELS; ++dx)
                    texture->SetPixel32(left + dx, bottom + dy, {0, 0, 0, 255});
        }
    return texture;
#else
    (void)text;
    return nullptr;
#endif
}

void PhonesPanel::Build(Transform& playersCard, Transform& dialogs, GameSettings& settings)
{
#if OMBRELUNE_PHONES
    // On the players' card, beside its title.
    Button* open = UiBuilder::CreateButton(&playersCard, OPEN,
                                           {{1, 1}, {1, 1}, {-28, -24}, {OPEN_WIDTH, 72}, {1, 1}},
                                           "", SetupStyle::SECONDARY, 32);
    if (Text* label = open->GetComponentInChildren<Text>())
        label->gameObject().AddComponent<TranslatedText>("PhoneJoinButton");
    // The card's title keeps clear of it.
    if (Transform* title = playersCard.Find("Title"))
        if (RectTransform* rect = RectTransform::Of(title->gameObject()))
            rect->SetOffsetMax({rect->offsetMax().x - OPEN_WIDTH - 16, rect->offsetMax().y});
    // The seats component lives on this button, not on the panel, which is switched off most of
    // the time.
    open->gameObject().AddComponent<PhoneSetupSeats>()->settings = &settings;
    PhonesPanel* controller = BuildPanel(dialogs);
    open->onClick.AddPersistentListener([c = Ref<PhonesPanel>(controller)] {
        if (c) c->OpenJoining();
    });
#else
    (void)playersCard;
    (void)dialogs;
    (void)settings;
#endif
}

PhonesPanel* PhonesPanel::BuildPanel(Transform& dialogs)
{
#if OMBRELUNE_PHONES
    // The code, the address under it, the count, over a backdrop.
    Image* backdrop =
        UiBuilder::CreateImage(&dialogs, PANEL, UiPlacement::Stretch(), SetupStyle::BACKDROP);
    Image* sheet =
        UiBuilder::CreatePanel(&backdrop->transform(), "Card",
                               UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 980}), SetupStyle::CARD);
    sheet->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = sheet->transform();
    Text* title =
        UiBuilder::CreateText(&inside, "Title", {{0, 1}, {1, 1}, {0, -24}, {-200, 80}, {0.5f, 1}},
                              "", 52, SetupStyle::INK);
    title->fontStyle = FontStyle::Bold;
    // Whole on one line beside the close button, in every language.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 26;
    title->resizeTextMaxSize = 52;
    title->gameObject().AddComponent<TranslatedText>("PhonePanelTitle");
    RawImage* qr =
        UiBuilder::CreateRect(&inside, QR, UiPlacement::At({0.5f, 1}, {0, -430}, {600, 600}))
            ->gameObject()
            .AddComponent<RawImage>();
    qr->raycastTarget = false;
    Text* link =
        UiBuilder::CreateText(&inside, ADDRESS, {{0, 1}, {1, 1}, {0, -770}, {-60, 70}, {0.5f, 1}},
                              "", 40, SetupStyle::INK);
    // Best fit lets a long address or an error message shrink to size 20 to stay within its line.
    link->resizeTextForBestFit = true;
    link->resizeTextMinSize = 20;
    link->fontStyle = FontStyle::Bold;
    Text* phones = UiBuilder::CreateText(
        &inside, COUNT, {{0, 1}, {1, 1}, {0, -850}, {-60, 60}, {0.5f, 1}}, "", 38, SetupStyle::INK);
    phones->resizeTextForBestFit = true;
    phones->resizeTextMinSize = 20;

    Button* close =
        SetupArt::IconButton(inside, "Close", UiPlacement::At({1, 1}, {-60, -60}, {84, 84}),
                             SetupArt::CrossIcon(), SetupStyle::REMOVE);
    // Closing the panel leaves joining open: the rows, or the board's corner, show who came in.
    close->onClick.AddPersistentListener([p = Ref<GameObject>(&backdrop->gameObject())] {
        if (p) p->SetActive(false);
    });

    // The controller sits on the backdrop it shows and hides. OpenJoining therefore has to be
    // called from outside, by a button that is not on the panel.
    auto* controller = backdrop->gameObject().AddComponent<PhonesPanel>();
    controller->panel = &backdrop->gameObject();
    controller->code = qr;
    controller->address = link;
    controller->count = phones;
    backdrop->gameObject().AddComponent<Dialog>()->backButton = close;
    // Hidden until OpenJoining switches it on.
    backdrop->gameObject().SetActive(false);
    return controller;
#else
    (void)dialogs;
    return nullptr;
#endif
}

void PhonesPanel::OpenJoining()
{
#if OMBRELUNE_PHONES
    if (Phones* phones = Phones::Of()) phones->Open();
    // Set on each opening, so the texts are written again even if the address is the same as last
    // time.
    stale = true;
    if (panel) panel->SetActive(true);
#endif
}

void PhonesPanel::Update()
{
#if OMBRELUNE_PHONES
    Phones* phones = Phones::Of();
    // Nothing is refreshed while the panel is hidden; stale makes up for that at the next opening.
    if (!phones || !panel || !panel->activeInHierarchy()) return;
    std::string link;
    // The address stays empty unless the service is open, and an empty one selects the error
    // message below.
    if (phones->isOpen()) link = phones->address();
    // Without stale, a first opening that fails would show no message: the link and shownAddress
    // are both empty and compare equal.
    if (stale || link != shownAddress) {
        stale = false;
        shownAddress = link;
        // The old code is cleared when there is no address, so it can't be scanned beside an
        // error. CodeTexture can also return null, which leaves only the text.
        if (code) code->texture = link.empty() ? nullptr : CodeTexture(link);
        if (address) {
            if (link.empty())
                address->text = Lang::Phrase("PhoneCantListen", {{"why", phones->lastError()}});
            else
                address->text = link;
        }
    }
    // Asked again each frame the panel is up: a language switch shows at once.
    if (count) {
        std::string said = Lang::Phrase("PhonesIn", {{"count", phones->phonesIn()}});
        // The text is replaced only when the wording differs, though the phrase is looked up each
        // frame.
        if (said != count->text) count->text = std::move(said);
    }
#endif
}
