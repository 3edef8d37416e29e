/*
 * Gives a board field its number, neighbours and texts, and chooses the words shown for it.
 * Initialize fills in what is still unset and writes the label, while Link sets the neighbours of
 * a whole track. Words come from the house task first, then from the field's own texts, then from
 * a phrase looked up through Lang.
 */
#include "match/Field.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"

#include <cctype>
#include <cstdint>

namespace {
bool IsBlank(char c)
{
    // Without the cast, a negative char would be undefined behaviour in isspace.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string Field::NameOf(int n)
{
    return "Field (" + std::to_string(n) + ")";
}

// Takes decimal digits with an optional sign and blanks around them; on failure value is left
// untouched.
bool Field::ParseNumber(std::string_view text, int& value)
{
    size_t at = 0, end = text.size();
    while (at < end && IsBlank(text[at]))
        ++at;
    while (end > at && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at == end) return false;
    int64_t magnitude = 0;
    for (; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        magnitude = magnitude * 10 + (text[at] - '0');
        // Checked at each digit, so the 64-bit sum cannot overflow. One above INT32_MAX passes
        // here because -2147483648 is a valid int; without the minus it is refused below.
        if (magnitude > int64_t{INT32_MAX} + 1) return false;
    }
    int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool Field::IsNumber(std::string_view text)
{
    int ignored = 0;
    return ParseNumber(text, ignored);
}

// "Field (12)" gives 12. A missing bracket or a bad number gives 0, though "Field (7" still reads
// as 7.
int Field::NumberFromName(std::string_view name)
{
    size_t close = name.find(')');
    std::string_view head = name.substr(0, close);
    size_t open = head.find('(');
    if (open == std::string_view::npos) return 0;
    int value = 0;
    return ParseNumber(head.substr(open + 1), value) ? value : 0;
}

void Field::Initialize()
{
    // Number
    // Set by the board that built it; else read from the object's name.
    if (gameObject().CompareTag(START_FIELD_TAG))
        number = 0;
    else if (number == 0)
        number = NumberFromName(gameObject().name());

    // Neighbours: a missing one is the field itself, which is how the track ends.
    if (!nextField) nextField = this;
    if (!previousField) previousField = this;

    // Label
    if (!fieldText) fieldText = gameObject().GetComponentInChildren<Text>();
    // The number is only a default: SetText replaces it when the field has a title.
    if (Text* label = fieldText.get(); label && label->text.empty())
        label->text = std::to_string(number);
    SetText();
}

void Field::SetText()
{
    Text* label = fieldText.get();
    if (!label) return;
    if (std::string text = TitleText(); !text.empty()) label->text = std::move(text);
}

std::string Field::OwnTextLanguage() const
{
    for (const std::string& choice : {Lang::CurrentCode(), std::string(FALLBACK_TEXT_CODE)})
        if (texts.count(choice)) return choice;
    // Neither language is there: take the first entry, so a field with texts always yields a key
    // that exists, as the at() in TaskText needs.
    return texts.empty() ? std::string() : texts.begin()->first;
}

std::string Field::TaskText() const
{
    if (!houseTask.empty()) return houseTask;
    if (!texts.empty()) return texts.at(OwnTextLanguage());
    if (translationPhrase.empty()) return {};
    return Lang::Phrase(translationPhrase, TextArgs());
}

std::string Field::TitleText() const
{
    if (!houseTask.empty()) return houseTask;
    if (!texts.empty()) {
        // Looked up in the language chosen for the text, so title and task never mix languages.
        auto title = titles.find(OwnTextLanguage());
        return title != titles.end() ? title->second : TaskText();
    }
    if (translationPhrase.empty()) return {};
    const std::string titleKey = translationPhrase + TITLE_SUFFIX;
    return Lang::HasPhrase(titleKey) ? Lang::Phrase(titleKey, TextArgs())
                                     : Lang::Phrase(translationPhrase, TextArgs());
}

std::string Field::LabelText() const
{
    Text* label = fieldText.get();
    return label ? label->text : std::string();
}

std::string Field::MessageText() const
{
    std::string task = TaskText();
    return task.empty() ? LabelText() : task;
}

TrackField Field::Rules() const
{
    return {kind, 0, 0, seconds};
}

std::string Field::LandedText(bool) const
{
    return MessageText();
}

void Field::Link(const std::vector<Field*>& track)
{
    // Overwrites both neighbours; the ends point to themselves, and a lone field does so both
    // ways.
    for (size_t i = 0; i < track.size(); ++i) {
        track[i]->previousField = i > 0 ? track[i - 1] : track[i];
        track[i]->nextField = i + 1 < track.size() ? track[i + 1] : track[i];
    }
}
