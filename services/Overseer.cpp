/*
 * Keeps one live supervisor in instance and sends the static calls through it, so a call made
 * while there is none gives the caller's default or does nothing. Awake builds the file paths,
 * reads the options and binds the dialogs; a hook binds them again after a scene load, because the
 * panels belong to the scene. Setters change only the table in memory and raise optionsChanged,
 * and pausing or ending the app writes the file while that flag is up. A panel is switched on
 * first, then filled and given its button actions, since switching it off resets it.
 */
#include "services/Overseer.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/system/Animator.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/File.h"
#include "platform/system/LinkOpener.h"
#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/Text.h"
#include "services/AdsService.h"
#include "services/ComposedText.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/OptionsTable.h"
#include "services/PickerController.h"
#include "services/Popup.h"
#include "services/TaskClock.h"

#include <cmath>
#include <utility>

namespace {
// A scene may lack the panel or its text element; the text is then dropped.
void SetMessage(MessagePanel* panel, const std::string& text)
{
    if (panel && panel->message) panel->message->text = text;
}

// An action that switches a panel off (which resets it).
Overseer::Action Closing(MessagePanel* panel)
{
    // The panel is looked up through a Ref at the press, not now: if it no longer exists by then,
    // get() gives null and the press does nothing.
    return [target = Ref<MessagePanel>(panel)] {
        if (MessagePanel* p = target.get()) p->gameObject().SetActive(false);
    };
}

// A later engine without a supervisor must not find the paths of an earlier one: the match's
// end deletes the file at saveDirectory.
const StaticState::Registration resetPaths{[] {
    Overseer::saveDirectory.clear();
    Overseer::optionsDirectory.clear();
    Overseer::mainCanvas = nullptr;
}};
} // namespace

// ---------------------------------------------------------------- creation and scenes

void Overseer::Awake()
{
    Object::DontDestroyOnLoad(&gameObject());
    // A second supervisor destroys itself here, before it touches the paths, the options or the
    // dialogs, so the first one keeps its unsaved changes and its writer.
    if (instance && instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    ads = GetComponent<AdsService>();
    // Both file names begin with a slash, so they are appended to the folder as they stand. The
    // paths must be set before the clean-up and LoadOptions use them.
    saveDirectory = Application::persistentDataPath() + SAVE_FILE_NAME;
    optionsDirectory = Application::configPath() + OPTIONS_FILE_NAME;
    // Writes that were killed half-way leave their temporary files; the files themselves are
    // whole. Only the folder's one writer clears them: another copy's may be mid-write.
    if (!Application::isDataReadOnly()) {
        AtomicFileWriter::RemoveStaleTemporaries(saveDirectory);
        AtomicFileWriter::RemoveStaleTemporaries(optionsDirectory);
    }
    LoadOptions();
    BindDialogs();
    SceneManager::AddSceneLoadedHook(*this, [this](const SceneInfo& loaded) {
        if (instance.get() != this) return;
        // Binding comes first: the dialogs below are shown on the confirm panel of the scene just
        // loaded.
        BindDialogs();
        // Only on the way back to the menu: Play again goes straight on to the next match.
        if (rateRequestWaits && loaded.buildIndex == 0) {
            // Lowered before asking, so one request leads to one question. A scene with another
            // build index leaves the flag up: after a match, Play again and then the menu, the
            // question appears at the menu.
            rateRequestWaits = false;
            ShowRateAppMessage();
        }
        // The exchange stands behind the &&, so the notice is marked as told only when the data
        // folder is read-only. The first scene load then shows it, and later ones find true and
        // skip it.
        if (Application::isDataReadOnly() && !std::exchange(toldDataReadOnly, true))
            ShowConfirmPhrase("DataFolderTaken", [] { Application::Quit(); });
    });
}

void Overseer::OnDestroy()
{
    // The app is ending (the window closed, or quit confirmed): keep what changed since the last
    // scene change, and the last turn's save.
    saves.Flush();
    // SaveOptions works on the supervisor that instance names, so this check keeps a destroyed
    // duplicate from writing the live one's table.
    if (instance.get() == this && optionsChanged) SaveOptions();
}

void Overseer::OnApplicationPause(bool paused)
{
    // A phone may end a backgrounded app without a word: the last turn's save must be on disk.
    if (!paused || instance.get() != this) return;
    saves.Flush();
    // The flag spares a write when nothing changed. A failed write leaves it up, so the next pause
    // or the end of the app tries again.
    if (optionsChanged) SaveOptions();
}

void Overseer::FlushSaves()
{
    if (Overseer* self = instance.get()) self->saves.Flush();
}

AdsService* Overseer::Ads() const
{
    return ads.get();
}

void Overseer::ShowAdvert()
{
    if (Overseer* self = instance.get())
        if (AdsService* service = self->Ads()) service->ShowAd();
}

void Overseer::BindDialogs()
{
    // An action left from the old scene would otherwise answer Back on a screen it was not meant
    // for.
    backAction = {};
    mainCanvas = GameObject::FindWithTag(MAIN_CANVAS_TAG);
    // A failed binding is only logged, because the methods below check their panel before they use
    // it.
    if (!Bind(mainCanvas.get())) Log::Warning("Overseer couldn't find dialogs!");
}

void Overseer::Update()
{
    // Stands before the early returns, so the writer is polled in each frame, whether or not Back
    // was pressed.
    saves.Poll();
    // Escape is also the device's Back button, and a pad's B. It closes the dialog on top first.
    if (!Input::backPressed()) return;
    if (DialogStack::Back()) return;
    if (backAction) {
        // Run from a copy: the action may load a scene or set a new backAction, and replacing a
        // std::function while it runs would destroy its captures under it.
        Action go = backAction;
        go();
        return;
    }
    ShowQuitMessage();
}

// ---------------------------------------------------------------- options

bool Overseer::GetOption(const std::string& key, bool defaultValue)
{
    Overseer* self = instance.get();
    // The default is handed back but not stored, so reading an option never marks the table as
    // changed.
    return self ? self->Option(key, defaultValue) : defaultValue;
}

void Overseer::SetOption(const std::string& key, bool value)
{
    if (Overseer* self = instance.get()) self->ChangeOption(key, value);
}

bool Overseer::Option(const std::string& key, bool defaultValue) const
{
    return options.Get(key, defaultValue);
}

void Overseer::ChangeOption(const std::string& key, bool value)
{
    // Setting a value the table already holds does not raise the flag: of two calls that set true,
    // only the first can lead to a write.
    if (options.Set(key, value)) optionsChanged = true;
}

float Overseer::GetLevel(const std::string& key, float defaultValue)
{
    Overseer* self = instance.get();
    return self ? self->options.GetLevel(key, defaultValue) : defaultValue;
}

// A NaN or infinite level is refused by the table, so the earlier value and the flag both stay as
// they were.
void Overseer::SetLevel(const std::string& key, float value)
{
    if (Overseer* self = instance.get())
        if (self->options.SetLevel(key, value)) self->optionsChanged = true;
}

std::string Overseer::GetWord(const std::string& key, const std::string& defaultValue)
{
    Overseer* self = instance.get();
    return self ? self->options.GetWord(key, defaultValue) : defaultValue;
}

void Overseer::SetWord(const std::string& key, const std::string& value)
{
    if (Overseer* self = instance.get())
        if (self->options.SetWord(key, value)) self->optionsChanged = true;
}

// Writes whether or not something changed; callers that want to spare the write look at
// optionsChanged first.
void Overseer::SaveOptions()
{
    if (Overseer* self = instance.get()) self->WriteOptions();
}

void Overseer::WriteOptions()
{
    if (Application::isDataReadOnly()) return;
    // The newer game's options stay as they are; this run's changes live as long as it does.
    if (optionsFromNewerGame) return;
    // This text is logged when ToBytes gives no bytes: the && then skips WriteAllBytes, which
    // would have received error to fill in.
    std::string error = "the table can't be written";
    std::vector<uint8_t> bytes = options.ToBytes();
    if (!bytes.empty() && File::WriteAllBytes(optionsDirectory, bytes, &error))
        optionsChanged = false;
    else
        Log::Error("The options couldn't be saved to " + optionsDirectory + ": " + error);
}

void Overseer::LoadOptions()
{
    // A first run has no file and keeps the empty table, so the getters answer with their callers'
    // defaults.
    if (!File::Exists(optionsDirectory)) return;
    std::string error;
    // Both steps share error, so the warning at the end can name the reason of the one that
    // failed.
    if (auto bytes = File::ReadAllBytes(optionsDirectory, &error, RecordFormat::MAX_FILE_BYTES))
        if (auto table = OptionsTable::FromBytes(std::move(*bytes), &error)) {
            options = std::move(*table);
            return;
        }
    // A newer file fails the reading above just as a damaged one does, so the file is asked again
    // which it is. The answer also makes WriteOptions leave it alone.
    optionsFromNewerGame = OptionsTable::IsNewerFile(optionsDirectory);
    if (optionsFromNewerGame) {
        Log::Warning("The options file " + optionsDirectory + " was " +
                     std::string(RecordReader::NEWER_VERSION) +
                     "; it is kept as it is, and this run starts with the default options");
        options = {};
        return;
    }
    // Damaged or foreign: start afresh; the next save replaces it.
    Log::Warning("The options file " + optionsDirectory + " can't be used (" + error +
                 "); starting with the default options");
    options = {};
}

// ---------------------------------------------------------------- dialogs

void Overseer::ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                           const std::shared_ptr<Sprite>& photo, Action action,
                           const std::string& buttonText)
{
    MessagePanel* panel = messagePanel.get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    // The panel is shared between messages, so a clock left by an earlier task is hidden.
    // ShowTaskClock must therefore be called after this method, not before it.
    if (TaskClock* clock = panel->GetComponent<TaskClock>()) clock->Hide();
    panel->ShowMessage(msg, name, color, photo, buttonText);
    // The press closes the panel first, so an action that opens the next message keeps it.
    panel->AddAction(Closing(panel));
    panel->AddAction(std::move(action));
}

// This overload adds no button action and leaves the clock as it is.
void Overseer::ShowMessage(const std::string& message)
{
    if (!messagePanel) return;
    messagePanel->gameObject().SetActive(true);
    SetMessage(messagePanel.get(), message);
}

void Overseer::ShowTaskClock(int seconds)
{
    MessagePanel* panel = messagePanel.get();
    TaskClock* clock = panel ? panel->GetComponent<TaskClock>() : nullptr;
    if (clock) clock->Offer(seconds);
}

void Overseer::ShowTranslatedMessage(const std::string& translationPhrase)
{
    ShowMessage(Lang::Phrase(translationPhrase));
}

void Overseer::ShowPopup(const std::string& message, float time)
{
    Popup* shown = RestartPopup(time);
    if (!shown || !shown->message) return;
    // Said as it was given: a language switch leaves it alone.
    if (auto* composed = shown->message->GetComponent<ComposedText>()) composed->compose = {};
    shown->message->text = message;
}

void Overseer::ShowComposedPopup(std::function<std::string()> compose, float time)
{
    if (!compose) return;
    Popup* shown = RestartPopup(time);
    if (!shown || !shown->message) return;
    // Called before it is moved from: the next line hands compose to the ComposedText, which needs
    // it for later language changes.
    shown->message->text = compose();
    ComposedText::On(shown->message->gameObject()).compose = std::move(compose);
}

void Overseer::ShowPhrasePopup(const Lang* lang, std::string key, PhraseArgs args, float time)
{
    // The lambda owns key and args but holds lang as a plain pointer, so the dictionary must live
    // as long as the composer, which stays on the text until another popup clears or replaces it.
    ShowComposedPopup([lang, key = std::move(key),
                       args = std::move(args)] { return lang ? lang->getString(key, args) : key; },
                      time);
}

Popup* Overseer::RestartPopup(float time)
{
    Popup* shown = popup.get();
    if (!shown) return nullptr;
    // Switching off and on makes Popup::OnEnable start a new ShowAndHide. The time is set in
    // between, so the new run already holds for it.
    shown->gameObject().SetActive(false);
    shown->showTime = time;
    // Over every dialog open: what it says is news.
    shown->transform().SetAsLastSibling();
    shown->gameObject().SetActive(true);
    return shown;
}

void Overseer::ShowConfirmPanel(const std::string& msg, Action confirmAction, Action declineAction)
{
    MessagePanel* panel = confirmPanel.get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    SetMessage(panel, msg);
    panel->AddAction(std::move(confirmAction));
    if (panel->declineButton) {
        // Calling an empty std::function throws, so a missing decline action is not added. A given
        // one is added ahead of the closing listener.
        if (declineAction) panel->declineButton->onClick.AddListener(std::move(declineAction));
        panel->declineButton->onClick.AddListener(Closing(panel));
    }
}

void Overseer::ShowConfirmPhrase(const std::string& phraseKey, Action confirmAction,
                                 Action declineAction)
{
    ShowConfirmPanel(Lang::Phrase(phraseKey), std::move(confirmAction), std::move(declineAction));
    // The key is copied into the composer, because the composer is used after this call has
    // returned.
    if (MessagePanel* panel = confirmPanel.get())
        panel->KeepComposed([phraseKey] { return Lang::Phrase(phraseKey); }, {});
}

void Overseer::ShowQuitMessage()
{
    MessagePanel* panel = quitPanel.get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    Action confirm;
    MessagePanel::Compose question;
    if (SceneManager::GetActiveScene().buildIndex != 0) {
        question = [] { return Lang::Phrase("BackToMenu") + "?"; };
        confirm = [] { LoadGame::Customize(); };
    } else {
        question = [] { return Lang::Phrase("QuitGame"); };
        confirm = [] { Application::Quit(); };
    }
    // The question is asked for its text first and moved into KeepComposed afterwards; the other
    // order would call a moved-from function.
    SetMessage(panel, question());
    panel->KeepComposed(std::move(question), {});
    panel->AddAction(std::move(confirm));
    if (panel->declineButton) panel->declineButton->onClick.AddListener(Closing(panel));
}

void Overseer::ShowRateAppMessage()
{
    if (storeLink.empty() || GetOption(GAME_RATED_KEY, false)) return;
    MessagePanel* panel = confirmPanel.get();
    // The accept button does not close the panel by itself, so the action does it after opening
    // the link.
    ShowConfirmPhrase("RateApp", [close = Closing(panel)] {
        LinkOpener::Open(storeLink);
        close();
    });
    // Asked is asked, even if the app is killed before it pauses or ends.
    SetOption(GAME_RATED_KEY, true);
    SaveOptions();
}

void Overseer::ShowColorPicker(const Color& currentColor, Image* targetImage)
{
    PickerController* picker = colorPicker.get();
    if (!picker) {
        Log::Warning("This scene has no colour picker");
        return;
    }
    picker->gameObject().SetActive(true);
    picker->Init(currentColor, targetImage);
}

bool Overseer::AnyDialogOpen() const
{
    return DialogStack::AnyOpen();
}

void Overseer::GameOverAnimation()
{
    StartTask(GameOverTask());
}

FrameTask Overseer::GameOverTask()
{
    co_await EndOfFrame();
    // Looked up after the wait, because the scene may have changed meanwhile. Without a canvas or
    // an animator there is simply no animation.
    if (GameObject* canvas = mainCanvas.get())
        if (Animator* animator = canvas->GetComponent<Animator>())
            animator->SetTrigger(GAME_OVER_TRIGGER);
}
