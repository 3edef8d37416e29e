// The advertising client of a build without an advertising service: ready at once, and an
// advert is one line in the log.
#pragma once

#include "platform/system/AdsClient.h"

class NoAdsClient final : public AdsClient {
  public:
    explicit NoAdsClient(std::string configuredGameId = {}) : AdsClient(std::move(configuredGameId))
    {
    }
    bool isInitialized() const override { return initializeCalled(); }
    bool usesGameId() const override { return false; } // there is no service to name the game to

  private:
    void ShowAdvert() override;
};
