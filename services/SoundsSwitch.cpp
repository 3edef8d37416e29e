/*
 * Flips the sound effects on a button press and rewrites the caption on the first child from the
 * state SoundEffects holds, so this class keeps no copy of it.
 */
#include "services/SoundsSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/SoundEffects.h"
#include "services/TranslatedText.h"

void SoundsSwitch::Awake()
{
    if (Button* button = GetComponent<Button>())
        button->onClick.AddPersistentListener([self = Ref<SoundsSwitch>(this)] {
            // The listener goes through a Ref, so a press after this component is gone does
            // nothing.
            if (SoundsSwitch* s = self.get()) s->Toggle();
        });
    ShowState();
}

void SoundsSwitch::Toggle()
{
    SoundEffects::SetSoundsOn(!SoundEffects::soundsOn());
    ShowState();
}

void SoundsSwitch::ShowState()
{
    Transform* label = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    TranslatedText* caption = label ? label->gameObject().GetComponent<TranslatedText>() : nullptr;
    if (!caption) return;
    caption->phraseName = SoundEffects::soundsOn() ? ON_PHRASE : OFF_PHRASE;
    caption->SetText();
}
