/*
 * Choosing an option recolours the whole row, so the highlight and the stored index stay in step.
 */
#include "scenes/ChoiceGroup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

int ChoiceGroup::Add(Button& option)
{
    const int index = static_cast<int>(options.size());
    options.emplace_back(&option);
    option.onClick.AddPersistentListener([group = Ref<ChoiceGroup>(this), index] {
        if (group) group->Choose(index);
    });
    // Choosing again after an addition colours the new button and makes the first option, index 0,
    // the initial choice.
    Choose(chosenIndex < 0 ? 0 : chosenIndex);
    return index;
}

void ChoiceGroup::Choose(int index)
{
    chosenIndex = index;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Button* b = options[i].get();
        if (!b) continue;
        const bool on = i == index;
        if (Image* face = b->GetComponent<Image>()) face->color = on ? onColor : offColor;
        if (Text* label = b->GetComponentInChildren<Text>(true))
            label->color = on ? onTextColor : offTextColor;
    }
}
