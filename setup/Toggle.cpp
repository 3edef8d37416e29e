/*
 * Shows, hides or moves one wired object; both public ParentTo() forms end in the private one,
 * which does nothing without an object or a parent.
 */
#include "setup/Toggle.h"

#include "platform/ui/RectTransform.h"

void Toggle::Start()
{
    if (toggleObject) toggleRect = RectTransform::Of(*toggleObject);
}

void Toggle::ToggleObject()
{
    if (toggleObject) toggleObject->SetActive(!toggleObject->activeSelf());
}

void Toggle::ParentTo()
{
    ParentTo(parentObject.get());
}

void Toggle::ParentTo(std::string_view tag)
{
    ParentTo(GameObject::FindWithTag(tag));
}

void Toggle::ParentTo(GameObject* parent)
{
    if (!toggleObject || !parent) return;
    toggleObject->transform().SetParent(&parent->transform(), true);
    // Start() may have run before the object was set, or not yet.
    if (!toggleRect) toggleRect = RectTransform::Of(*toggleObject);
    if (toggleRect) toggleRect->SetAnchoredPosition({0, 0});
}
