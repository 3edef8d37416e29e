/*
 * Looks up a scene's dialogs by child name and keeps references to them, so their order as
 * siblings doesn't matter. The picker alone is found by its component.
 */
#include "services/DialogBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/MessagePanel.h"
#include "services/PickerController.h"
#include "services/Popup.h"

namespace {
template <class T> T* NamedComponent(Transform& parent, const char* name)
{
    Transform* child = parent.Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

PickerController* PickerAmong(Transform& parent)
{
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (auto* picker = parent.GetChild(i)->gameObject().GetComponent<PickerController>())
            return picker;
    return nullptr;
}
} // namespace

bool DialogBinding::Bind(GameObject* mainCanvas)
{
    Transform* found = mainCanvas ? mainCanvas->transform().Find(DIALOGS_NAME) : nullptr;
    if (!found) return false;
    // From here every reference is overwritten: a dialog this set lacks becomes null instead of
    // still pointing into the earlier scene's set.
    dialogs = &found->gameObject();
    quitPanel = NamedComponent<MessagePanel>(*found, QUIT_PANEL);
    messagePanel = NamedComponent<MessagePanel>(*found, MESSAGE_PANEL);
    confirmPanel = NamedComponent<MessagePanel>(*found, CONFIRM_PANEL);
    popup = NamedComponent<Popup>(*found, POPUP);
    colorPicker = PickerAmong(*found);
    return true;
}
