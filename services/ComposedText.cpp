/*
 * Reuses one composer per label and rebuilds the label's text from the stored function each time
 * SetText runs.
 */
#include "services/ComposedText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

ComposedText& ComposedText::On(GameObject& label)
{
    if (auto* existing = label.GetComponent<ComposedText>()) return *existing;
    return *label.AddComponent<ComposedText>();
}

void ComposedText::SetText()
{
    if (!compose) return;
    if (Text* label = GetComponent<Text>()) label->text = compose();
}
