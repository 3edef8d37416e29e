#include "scenes/FingerPads.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/Selectable.h"
#include "scenes/SceneControls.h"
#include "scenes/TopBarFit.h"

#include <algorithm>

namespace {
constexpr float BAR_GAP = 8; // under the bar's buttons
} // namespace

void FingerPads::Pad(Transform& t)
{
    GameObject& go = t.gameObject();
    if (go.GetComponent<Selectable>() && !go.GetComponent<PressArea>())
        go.AddComponent<PressArea>()->Fit();
    // A card kept clear of the bar's usual band (or of the banner below it) moves down as far
    // as the bar grew.
    if (auto* fit = go.GetComponent<FitInParent>();
        fit && fit->reservedTop >= SceneControls::BAND &&
        std::none_of(cards.begin(), cards.end(), [&](const Card& c) { return c.fit.get() == fit; }))
        cards.push_back({fit, fit->reservedTop});
    for (size_t i = 0; i < t.childCount(); ++i)
        Pad(*t.GetChild(i));
}

float FingerPads::BarBand() const
{
    Transform* bar = transform().Find(SceneControls::NAME);
    const TopBarFit* fit = bar ? bar->gameObject().GetComponent<TopBarFit>() : nullptr;
    // Standing in a column down the right edge, the bar leaves the top free.
    if (!fit || !bar->gameObject().activeInHierarchy() || fit->isColumn())
        return SceneControls::BAND;
    return std::max(SceneControls::BAND, fit->BottomFromTop() + BAR_GAP);
}

void FingerPads::LateUpdate()
{
    if (!Input::fingerPresses() || transform().treeStamp() == padded) return;
    std::erase_if(cards, [](const Card& card) { return !card.fit.get(); });
    Pad(transform());
    const float grown = BarBand() - SceneControls::BAND;
    for (const Card& card : cards)
        if (FitInParent* fit = card.fit.get()) fit->reservedTop = card.built + grown;
    padded = transform().treeStamp();
}
