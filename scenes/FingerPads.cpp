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

void Pad(Transform& t, float band)
{
    GameObject& go = t.gameObject();
    if (go.GetComponent<Selectable>() && !go.GetComponent<PressArea>())
        go.AddComponent<PressArea>()->Fit();
    // A card that keeps clear of the bar's usual band keeps clear of it as it stands.
    if (auto* fit = go.GetComponent<FitInParent>(); fit && fit->reservedTop >= SceneControls::BAND)
        fit->reservedTop = band;
    for (size_t i = 0; i < t.childCount(); ++i)
        Pad(*t.GetChild(i), band);
}
} // namespace

float FingerPads::BarBand() const
{
    Transform* bar = transform().Find(SceneControls::NAME);
    const TopBarFit* fit = bar ? bar->gameObject().GetComponent<TopBarFit>() : nullptr;
    if (!fit || !bar->gameObject().activeInHierarchy()) return SceneControls::BAND;
    return std::max(SceneControls::BAND, fit->BottomFromTop() + BAR_GAP);
}

void FingerPads::LateUpdate()
{
    if (!Input::fingerPresses() || transform().treeStamp() == padded) return;
    Pad(transform(), BarBand());
    padded = transform().treeStamp();
}
