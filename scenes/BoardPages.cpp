/*
 * Shows one page of board chips by switching the others off, with Show bringing buttons and label
 * into step.
 */
#include "scenes/BoardPages.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

void BoardPages::ShowPageOf(int index)
{
    Show(index / PER_PAGE);
}

void BoardPages::Show(int wanted)
{
    // With no chips pageCount() is still 1, so clamp's upper bound stays at 0; 7 chips allow pages
    // 0 and 1.
    page = std::clamp(wanted, 0, pageCount() - 1);
    for (size_t i = 0; i < chips.size(); ++i)
        if (GameObject* chip = chips[i].get())
            chip->SetActive(static_cast<int>(i) / PER_PAGE == page);
    if (Button* b = previous.get()) b->interactable = page > 0;
    if (Button* b = next.get()) b->interactable = page + 1 < pageCount();
    if (Text* label = pageLabel.get())
        label->text = std::to_string(page + 1) + " / " + std::to_string(pageCount());
}
