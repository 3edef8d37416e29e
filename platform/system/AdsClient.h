// The advertising service client: started once with the game's id, then asked for adverts.
// One is plugged into the engine by the program (which service, and the game id from its
// settings); game code reaches it through Get().
#pragma once

#include "platform/core/EngineSubsystem.h"

#include <string>

class AdsClient : public EngineSubsystem {
  public:
    // The running engine's client. With none plugged in, a shared client of the "none" service
    // (tests that check advert state plug in their own).
    static AdsClient& Get();

    // The id the advertising service issued for this game: a setting of the program, may be empty.
    const std::string& configuredGameId() const { return settingGameId; }

    // Starts the client; it may become ready only later (ask isInitialized). A second call does
    // nothing.
    void Initialize(const std::string& gameId, bool testMode);
    // Started and ready to show adverts.
    virtual bool isInitialized() const = 0;
    // Shows one advert over everything and returns at once; the advert goes on by itself.
    // Not ready: a warning in the log and nothing shown.
    void Show();
    // An advert is on the screen now.
    virtual bool isShowing() const { return false; }
    // The service needs the game's id; without it, starting the client warns.
    virtual bool usesGameId() const { return true; }

    bool initializeCalled() const { return started; }
    const std::string& gameId() const { return startedGameId; }
    bool testMode() const { return startedInTestMode; }
    int advertsShown() const { return shownCount; }

  protected:
    explicit AdsClient(std::string configuredGameId) : settingGameId(std::move(configuredGameId)) {}
    virtual void OnInitialize() {}
    virtual void ShowAdvert() = 0;

  private:
    std::string settingGameId;
    std::string startedGameId;
    bool startedInTestMode = false;
    bool started = false;
    int shownCount = 0;
};
