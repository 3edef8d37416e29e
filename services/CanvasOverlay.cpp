/*
 * Moves an object under a new parent and makes it fill its anchor area.
 */
#include "services/CanvasOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void CanvasOverlay::LayOver(GameObject& object, GameObject& parent)
{
    object.transform().SetParent(&parent.transform(), true);
    if (RectTransform* rect = RectTransform::Of(object)) {
        // Done after SetParent, which adjusts the transform to keep the world position.
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    object.transform().SetLocalScale(Vector3::one());
}
