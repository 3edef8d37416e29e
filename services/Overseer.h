// The app-wide supervisor on the app object that lives through every scene change: the
// options table and its file, the file paths, the current scene's dialog set (every message,
// popup and confirmation goes through it), the back key, the rate-the-app request and the
// game-over animation.
#pragma once

#include "BuildInfo.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/system/BackgroundFileWriter.h"
#include "services/DialogBinding.h"
#include "services/OptionsTable.h"
#include "services/PhraseArg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AdsService;
class Image;
class Lang;
class MessagePanel;
class PickerController;
class Popup;
class Sprite;

// The dialog set (DialogBinding) is bound again after every scene load.
class Overseer final : public Component, public DialogBinding {
  public:
    using Action = std::function<void()>;

    static constexpr const char* GAME_RATED_KEY = "game_rated";
    static constexpr const char* AUDIO_MUTED_KEY = "audio_muted";
    static constexpr const char* MAIN_CANVAS_TAG = "MainCanvas";
    static constexpr const char* GAME_OVER_TRIGGER = "GameOver";
    static constexpr const char* SAVE_FILE_NAME = "/GameData.dat";
    static constexpr const char* OPTIONS_FILE_NAME = "/Options.dat";
    static constexpr const char* OPTIONS_RECORD_TYPE = OptionsTable::RECORD_TYPE;

    static inline Ref<Overseer> instance;
    // The current scene's object tagged "MainCanvas"; found again after every scene load.
    static inline Ref<GameObject> mainCanvas;
    // Full paths: the private data folder + "/GameData.dat" and + "/Options.dat".
    static inline std::string saveDirectory;
    static inline std::string optionsDirectory;
    // The store page the rate request opens: the build's setting. Empty where no store page can
    // be opened (a desktop build without one configured), and then the request is never made.
    static inline std::string storeLink = BuildInfo::STORE_LINK;

    // The options, in memory; only SaveOptions writes them to their file.
    OptionsTable options;

    // The advertising wrapper on the app object; null before creation.
    AdsService* Ads() const;

    // Options (static, once instance exists). Only SaveOptions writes the file.
    static bool GetOption(const std::string& key, bool defaultValue);
    static void SetOption(const std::string& key, bool value);
    static float GetLevel(const std::string& key, float defaultValue);
    static void SetLevel(const std::string& key, float value);
    static std::string GetWord(const std::string& key, const std::string& defaultValue = {});
    static void SetWord(const std::string& key, const std::string& value);
    static void SaveOptions();
    // The same on this supervisor's table, for code it was handed to.
    bool Option(const std::string& key, bool defaultValue) const;
    void ChangeOption(const std::string& key, bool value);
    void WriteOptions();
    // An advert through the live supervisor's service (when there is one).
    static void ShowAdvert();
    void LoadOptions();

    // The saved match at saveDirectory is written and read by SavedMatch (match/).
    // Waits until the saves handed in are on the disk, and says how they went: before the
    // saved match is read or removed, and when the app may end (quit or background).
    static void FlushSaves();
    // The thread the saved match is written on; other files of the app may go through it too.
    BackgroundFileWriter& saveWriter() { return saves; }

    // Dialogs.
    // A player's message: their name and photo on a panel in their colour.
    void ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                     const std::shared_ptr<Sprite>& photo, Action action,
                     const std::string& buttonText);
    void ShowMessage(const std::string& message);
    // Gives the task on the message panel a clock of that many seconds.
    void ShowTaskClock(int seconds);
    void ShowTranslatedMessage(const std::string& translationPhrase);
    // Switches the popup off and on again, so a showing popup holds again for time seconds.
    void ShowPopup(const std::string& message, float time);
    // The same with the text compose gives, composed again when the language changes while the
    // popup shows.
    void ShowComposedPopup(std::function<std::string()> compose, float time);
    // The popup of the dictionary's phrase of that key in lang (the key itself without one), its
    // placeholders filled from args, in each language the players switch to while it shows.
    void ShowPhrasePopup(const Lang* lang, std::string key, PhraseArgs args, float time);
    // The accept button does not close the panel by itself; the decline button always does.
    void ShowConfirmPanel(const std::string& msg, Action confirmAction, Action declineAction = {});
    // The same with the dictionary's phrase of that key, asked again in a new language at once.
    void ShowConfirmPhrase(const std::string& phraseKey, Action confirmAction,
                           Action declineAction = {});
    // The back key's dialog: quit the app in the first scene of the build, else back to menu.
    void ShowQuitMessage();
    // Asks once, ever, to rate the app; never where no store page can be opened.
    void ShowRateAppMessage();
    // The same, once the menu has loaded again: neither the end of a match nor the next one
    // (Play again) is covered by it.
    void AskToRateAfterThisScene() { rateRequestWaits = true; }
    bool rateRequestWaiting() const { return rateRequestWaits; }
    // Works with no colour picker in the scene (the call then does nothing).
    void ShowColorPicker(const Color& currentColor, Image* targetImage);
    void GameOverAnimation();
    // A dialog the Back key would close, or a message waiting for its button, is open: keys
    // meant for the board below it do nothing.
    bool AnyDialogOpen() const;
    // What Back does instead of asking to leave while the current screen wants it (the
    // game-over message goes to the menu); empty: ask. Dropped at every scene load.
    Action backAction;

    // Before every other component of its scene, so the dialogs are bound when they wake.
    int ExecutionOrder() const override { return -1100; }

  private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void BindDialogs();
    // The popup switched off and on again, holding for time seconds; null without one.
    Popup* RestartPopup(float time);
    FrameTask GameOverTask();

    Ref<AdsService> ads;
    BackgroundFileWriter saves;        // the saved match's
    bool optionsChanged = false;       // since the file was last read or written
    bool optionsFromNewerGame = false; // the file is a newer game's: never written over
    bool rateRequestWaits = false;
    bool toldDataReadOnly = false; // the copy that found its data folder taken was told so
};
