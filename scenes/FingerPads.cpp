#include "scenes/FingerPads.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/Selectable.h"

namespace {
void Pad(Transform& t)
{
    GameObject& go = t.gameObject();
    if (go.GetComponent<Selectable>() && !go.GetComponent<PressArea>())
        go.AddComponent<PressArea>()->Fit();
    for (size_t i = 0; i < t.childCount(); ++i)
        Pad(*t.GetChild(i));
}
} // namespace

void FingerPads::LateUpdate()
{
    if (!Input::fingerPresses() || transform().treeStamp() == padded) return;
    Pad(transform());
    padded = transform().treeStamp();
}
