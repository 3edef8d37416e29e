#include "platform/ui/BackCloses.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

void BackCloses::OnEnable()
{
    open.push_back(this);
}

void BackCloses::OnDisable()
{
    std::erase(open, this);
}

bool BackCloses::CloseTop()
{
    if (open.empty()) return false;
    open.back()->Close();
    return true;
}

void BackCloses::Close()
{
    if (Button* close = button.get()) close->Press();
    // Without a button, or with one that left it open, Back must not stay stuck on it.
    if (enabled() && gameObject().activeInHierarchy()) gameObject().SetActive(false);
}
