/*
 * Looks the phrase up anew at each call, and does nothing without a label.
 */
#include "services/TranslatedText.h"

#include "platform/ui/Text.h"
#include "services/Lang.h"

void TranslatedText::SetText()
{
    if (Text* label = GetComponent<Text>()) label->text = Lang::Phrase(phraseName, args);
}
