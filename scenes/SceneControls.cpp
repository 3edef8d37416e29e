#include "scenes/SceneControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/DialogStyle.h"
#include "scenes/TopBarFit.h"
#include "services/AudioManager.h"
#include "services/Lang.h"
#include "services/SettingsPanel.h"
#include "services/TranslatedText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <vector>

namespace {
constexpr float HEIGHT = 76;
constexpr float GAP = 16;
constexpr float LANGUAGE_WIDTH = 190;
constexpr float MUSIC_WIDTH = 300;
constexpr float SETTINGS_WIDTH = HEIGHT + 20;
constexpr const char* SETTINGS_CAPTION = "⚙";

// A language without a colour of its own takes one of these in turn.
constexpr Color LANGUAGE_COLOURS[] = {DialogStyle::ENGLISH, DialogStyle::POLISH,
                                      DialogStyle::RUSSIAN};

// "#RRGGBB", or fallback when the text is not one.
Color ColourOf(const std::string& text, Color fallback)
{
    if (text.size() != 7 || text[0] != '#') return fallback;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc{} || end != text.data() + text.size()) return fallback;
    return Color::FromBytes(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value));
}

// The dictionary's languages: the service's, else read for this scene.
std::vector<DictionaryLanguage> DictionaryLanguages(const Lang* lang)
{
    if (lang && !lang->parsed().languages().empty()) return lang->parsed().languages();
    Dictionary dictionary;
    dictionary.Parse(AppObject::DictionaryText());
    return dictionary.languages();
}

// Places buttons leftwards from the bar's right edge.
UiPlacement Slot(float right, float width)
{
    // Here right is the distance from the bar's right edge to the button's right side. A width of
    // 190 with right at 206 puts the centre at -301, so the button covers 206 to 396 from the
    // edge.
    return {{1, 0.5f}, {1, 0.5f}, {-(right + width / 2), 0}, {width, HEIGHT}};
}

// The caption a compact bar shows instead (TopBarFit), hidden till then.
void AddShortCaption(Button& button, const std::string& caption)
{
    Text* text = UiBuilder::CreateText(&button.transform(), TopBarFit::SHORT,
                                       UiPlacement::Stretch(), caption, 36, Color::white());
    text->raycastTarget = false;
    text->gameObject().SetActive(false);
}

Button* MusicButton(Transform& bar, float right, const char* name, const char* tag,
                    const char* phrase, const char* shortCaption)
{
    Button* button = UiBuilder::CreateButton(&bar, name, Slot(right, MUSIC_WIDTH), phrase,
                                             DialogStyle::MUSIC, 36);
    button->gameObject().SetTag(tag);
    button->transform().GetChild(0)->gameObject().AddComponent<TranslatedText>(phrase);
    AddShortCaption(*button, shortCaption);
    return button;
}

// Where the next button goes: left of the last one placed.
float NextRight(Transform& bar)
{
    // Takes the largest distance from the bar's right edge to a child's left side and adds the
    // gap. Three language buttons end at 602, giving 618; a music button placed there ends at 918,
    // giving 934. An empty bar gives 0. The sum holds for children placed as Slot does, anchored
    // to the right edge by their centre.
    float right = 0;
    for (size_t i = 0; i < bar.childCount(); ++i) {
        auto* rect = bar.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (rect)
            right = std::max(right, -rect->anchoredPosition().x + rect->sizeDelta().x / 2 + GAP);
    }
    return right;
}
} // namespace

void SceneControls::AddSettingsButton(Transform& bar, SettingsPanel& settings)
{
    // A gear alone: the bar has no room for another caption beside a long title.
    Button* button = UiBuilder::CreateButton(&bar, "Settings", Slot(NextRight(bar), SETTINGS_WIDTH),
                                             SETTINGS_CAPTION, DialogStyle::OK, 44);
    // The handle is tested at the press, as the button may outlast the panel.
    button->onClick.AddPersistentListener([panel = Ref<SettingsPanel>(&settings)] {
        if (SettingsPanel* p = panel.get()) p->Open();
    });
}

void SceneControls::AddMenuButton(Transform& bar, std::function<void()> open, const char* name,
                                  const char* caption)
{
    Button* button = UiBuilder::CreateButton(&bar, name, Slot(NextRight(bar), SETTINGS_WIDTH),
                                             caption, DialogStyle::YES, 44);
    button->onClick.AddPersistentListener(std::move(open));
}

void SceneControls::AddMusicButtons(Transform& bar)
{
    // Left of the language buttons when the bar has them.
    float right = static_cast<float>(bar.childCount()) * (LANGUAGE_WIDTH + GAP);
    Button* mute =
        MusicButton(bar, right, "Mute", AudioManager::MUTE_BUTTON_TAG, "MusicOn", "\u266A");
    Button* play =
        MusicButton(bar, right, "Play", AudioManager::PLAY_BUTTON_TAG, "MusicOff", "\u266A\u2715");
    // The scene's own half of the switch; the music itself follows the app's actions.
    Ref<GameObject> playObject = &play->gameObject();
    mute->onClick.AddPersistentListener([playObject] {
        if (GameObject* p = playObject.get()) p->SetActive(true);
    });
    play->onClick.AddPersistentListener([playObject] {
        if (GameObject* p = playObject.get()) p->SetActive(false);
    });
}

void SceneControls::AddLanguageButtons(Transform& bar, const Lang* lang)
{
    // One button per language of the dictionary, named after its element and captioned with
    // what its speakers call it; the first language ends up leftmost.
    const std::vector<DictionaryLanguage> languages = DictionaryLanguages(lang);
    float right = 0;
    for (size_t i = languages.size(); i-- > 0;) {
        const DictionaryLanguage& language = languages[i];
        Color colour = ColourOf(language.colour, LANGUAGE_COLOURS[i % std::size(LANGUAGE_COLOURS)]);
        const std::string& caption = language.native.empty() ? language.name : language.native;
        Button* button = UiBuilder::CreateButton(&bar, language.name, Slot(right, LANGUAGE_WIDTH),
                                                 caption, colour, 36);
        button->gameObject().SetTag(Lang::LANGUAGE_BUTTON_TAG);
        std::string code = language.code.empty() ? language.name.substr(0, 2) : language.code;
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        AddShortCaption(*button, code);
        right += LANGUAGE_WIDTH + GAP;
    }
}

Transform& SceneControls::Build(Transform& canvas, bool languages, bool music,
                                SettingsPanel* settings, const Lang* lang)
{
    RectTransform* bar = UiBuilder::CreateRect(
        &canvas, NAME, {{0, 1}, {1, 1}, {0, -HEIGHT / 2 - 28}, {-96, HEIGHT}});
    if (languages) AddLanguageButtons(bar->transform(), lang);
    if (music) AddMusicButtons(bar->transform());
    if (settings) AddSettingsButton(bar->transform(), *settings);
    bar->gameObject().AddComponent<TopBarFit>();
    return bar->transform();
}
