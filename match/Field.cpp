#include "match/Field.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/SoundEffects.h"

#include <cctype>
#include <cstdint>

namespace {
Field* FieldNamed(const std::string& name)
{
    GameObject* obj = GameObject::Find(name);
    return obj ? obj->GetComponent<Field>() : nullptr;
}

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string Field::NameOf(int n)
{
    return "Field (" + std::to_string(n) + ")";
}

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
    number = gameObject().CompareTag(START_FIELD_TAG) ? 0 : NumberFromName(gameObject().name());

    // Neighbours: a missing one is the field itself, which is how the track ends.
    if (!nextField) {
        Field* next = FieldNamed(NameOf(number + 1));
        nextField = next ? next : this;
    }
    if (!previousField) {
        Field* previous = nullptr;
        if (number == 1) {
            GameObject* start = GameObject::FindWithTag(START_FIELD_TAG);
            previous = start ? start->GetComponent<Field>() : nullptr;
        } else {
            previous = FieldNamed(NameOf(number - 1));
        }
        previousField = previous ? previous : this;
    }

    // Label
    if (!fieldText) fieldText = gameObject().GetComponentInChildren<Text>();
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

void Field::KeepComposed(const char* buttonKey)
{
    KeepComposed([self = Ref<Field>(this)] { return self ? self->MessageText() : ""; }, buttonKey);
}

void Field::KeepComposed(std::function<std::string()> text, const char* buttonKey)
{
    Overseer* overseer = Overseer::instance.get();
    MessagePanel* panel = overseer ? overseer->messagePanel.get() : nullptr;
    if (!panel) return;
    panel->KeepComposed(std::move(text), [buttonKey] { return Lang::Phrase(buttonKey); });
}

void Field::OfferMove(Player& landed)
{
    player = &landed;
    Overseer* overseer = Overseer::instance.get();
    if (!overseer) return;
    overseer->ShowMessage(
        MessageText(), landed.playerName, landed.GetColor(), landed.photo,
        [self = Ref<Field>(this)] {
            if (Field* field = self.get()) {
                SoundEffects::Play(SoundEffects::Sound::Whoosh);
                field->Move();
            }
        },
        Lang::Phrase(LETS_GO_KEY));
    KeepComposed(LETS_GO_KEY);
}

void Field::ShowDone(Player& landed, std::function<std::string()> text)
{
    Overseer* overseer = Overseer::instance.get();
    if (!overseer) return;
    overseer->ShowMessage(
        text(), landed.playerName, landed.GetColor(), landed.photo,
        [] {
            if (GameController* c = GameController::instance.get()) c->NextPlayer();
        },
        Lang::Phrase(DONE_KEY));
    KeepComposed(std::move(text), DONE_KEY);
}

void Field::Activate(Player& player)
{
    GameController* controller = GameController::instance.get();
    if (!controller) return;
    if (nextField.get() == this) {
        controller->GameOver(player);
        return;
    }
    // The board file said what the field is: a task whose text reads as a number is a task.
    if (kind != FieldKind::Task) {
        controller->NextPlayer();
        return;
    }
    // A task: the turn passes once the player has done it.
    SoundEffects::Play(SoundEffects::Sound::Jingle);
    ShowDone(player, [self = Ref<Field>(this)] { return self ? self->MessageText() : ""; });
    // The clock belongs to the board's own task; a house task drawn over it has none.
    if (seconds > 0 && houseTask.empty())
        if (Overseer* overseer = Overseer::instance.get()) overseer->ShowTaskClock(seconds);
}
