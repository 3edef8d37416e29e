/*
 * Sets or inverts the wired button's interactable flag; without a button, nothing happens.
 */
#include "setup/EnableButton.h"

#include "platform/ui/Button.h"

void EnableButton::Enable(bool b)
{
    if (button) button->interactable = b;
}

void EnableButton::Toggle()
{
    if (button) button->interactable = !button->interactable;
}
