/*
 * Finds the dialog set under a canvas and binds its panels by child index, so the order of the
 * children in the scene decides which panel is which.
 */
#include "services/DialogBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/MessagePanel.h"
#include "services/PickerController.h"
#include "services/Popup.h"

namespace {
template <class T> T* ChildComponent(Transform& parent, size_t i)
{
    Transform* child = parent.GetChild(i);
    // A null child, or one without the component, gives null and leaves just that dialog unbound.
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
} // namespace

bool DialogBinding::Bind(GameObject* mainCanvas)
{
    Transform* found = mainCanvas ? mainCanvas->transform().Find(DIALOGS_NAME) : nullptr;
    if (!found) return false;
    dialogs = &found->gameObject();
    quitPanel = ChildComponent<MessagePanel>(*found, 0);
    messagePanel = ChildComponent<MessagePanel>(*found, 1);
    confirmPanel = ChildComponent<MessagePanel>(*found, 2);
    popup = ChildComponent<Popup>(*found, 3);
    if (found->childCount() >= 5) colorPicker = ChildComponent<PickerController>(*found, 4);
    return true;
}
