/*
 * Ties a component's switching on and off to DialogStack.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/DialogStack.h"

void Dialog::OnEnable()
{
    DialogStack::Push(*this);
}

void Dialog::OnDisable()
{
    DialogStack::Pop(*this);
}
