#include "platform/ui/DialogStack.h"

#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

#include <algorithm>

namespace {
// The order they opened; an entry whose dialog is gone reads empty and is skipped.
std::vector<Ref<Dialog>> openDialogs;
const StaticState::Registration resetStack{[] { openDialogs.clear(); }};

bool Shown(const Dialog* d)
{
    return d && d->gameObject().activeInHierarchy() && !d->isDestroyPending();
}

// A dialog opening over a field being typed in ends the typing there: the keys are the
// dialog's now, and only one thing on the screen may have the focus.
void EndTypingUnder(const Dialog& dialog)
{
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (field && field->isFocused() && !selected->transform().IsChildOf(dialog.transform()))
        events->SetSelectedGameObject(nullptr);
}
} // namespace

void DialogStack::Push(Dialog& dialog)
{
    EndTypingUnder(dialog);
    Pop(dialog);
    RaiseOverOpenDialogs(dialog);
    openDialogs.emplace_back(&dialog);
}

void DialogStack::Pop(Dialog& dialog)
{
    std::erase_if(openDialogs, [&](const Ref<Dialog>& d) { return !d || d.get() == &dialog; });
}

Dialog* DialogStack::Top()
{
    for (auto it = openDialogs.rbegin(); it != openDialogs.rend(); ++it)
        if (Shown(it->get())) return it->get();
    return nullptr;
}

std::vector<Dialog*> DialogStack::Open()
{
    std::vector<Dialog*> all;
    for (const Ref<Dialog>& d : openDialogs)
        if (Shown(d.get())) all.push_back(d.get());
    return all;
}

Dialog* DialogStack::Find(std::string_view name)
{
    std::vector<Dialog*> all = Open();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->gameObject().name() == name) return *it;
    return nullptr;
}

bool DialogStack::Back()
{
    Dialog* top = Top();
    if (!top || top->onBack == Dialog::OnBack::Stay) return false;
    if (Button* button = top->backButton.get()) button->Press();
    // Without a button, or with one that left it open, Back must not stay stuck on it.
    if (Shown(top) && Top() == top) top->gameObject().SetActive(false);
    return true;
}

bool DialogStack::HoldsOpenDialog(const Transform& branch, const Dialog& except)
{
    for (const Ref<Dialog>& d : openDialogs)
        if (Shown(d.get()) && d.get() != &except && d->transform().IsChildOf(branch)) return true;
    return false;
}

void DialogStack::RaiseOverOpenDialogs(Dialog& dialog)
{
    // At each level up, the branch that holds the new dialog goes after every sibling branch
    // that holds an open one; nothing else moves, so the rest of the screen keeps its order.
    for (Transform* branch = &dialog.transform(); branch && branch->parent();
         branch = branch->parent()) {
        Transform& parent = *branch->parent();
        int last = -1;
        for (size_t i = 0; i < parent.childCount(); ++i) {
            Transform* sibling = parent.GetChild(i);
            if (sibling != branch && HoldsOpenDialog(*sibling, dialog)) last = static_cast<int>(i);
        }
        if (last > branch->GetSiblingIndex()) branch->SetSiblingIndex(last);
    }
}
