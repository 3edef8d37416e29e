/*
 * Compares a field's letter count before and after each change to catch the moment it reaches its
 * limit.
 */
#include "scenes/NameLimitNote.h"

#include "platform/render/Utf8.h"
#include "platform/ui/InputField.h"
#include "services/Lang.h"
#include "services/Overseer.h"

#include <memory>

void NameLimitNote::Watch(InputField& field, Overseer* overseer)
{
    const int limit = field.characterLimit;
    // A field without a limit gets no listener.
    if (limit <= 0) return;
    auto before = std::make_shared<size_t>(Utf8::CodePointCount(field.text()));
    field.onValueChanged.AddPersistentListener([before, limit, overseer](const std::string& text) {
        const size_t now = Utf8::CodePointCount(text);
        // With a limit of 16, going from 15 to 16 shows the notice; 16 to 16 does not.
        const bool reached = now >= static_cast<size_t>(limit) && *before < now;
        *before = now;
        if (!reached) return;
        if (overseer) overseer->ShowPopup(Lang::Phrase(PHRASE, {{"count", limit}}), SECONDS);
    });
}
