/*
 * Keeps the enabled scopes in the order they were switched on, so a search from the back finds the
 * newest.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/GameObject.h"

#include <algorithm>

void FocusScope::OnEnable()
{
    open.push_back(this);
}

void FocusScope::OnDisable()
{
    std::erase(open, this);
}

FocusScope* FocusScope::Top()
{
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->gameObject().activeInHierarchy() && !(*it)->isDestroyPending()) return *it;
    return nullptr;
}
