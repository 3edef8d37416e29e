#include "services/TranslatedText.h"

#include "platform/ui/Text.h"
#include "services/Lang.h"

void TranslatedText::SetText()
{
    Lang* lang = Lang::instance.get();
    Text* label = GetComponent<Text>();
    if (!lang || !label) return;
    label->text = lang->getString(phraseName);
}
