// The game's wrapper around the platform's advertising client: starts it with the game's id
// and asks it for one advert at a time.
#pragma once

#include "platform/core/Component.h"

#include <string>

class AdsService final : public Component {
  public:
    // Shows one advert if the client is ready; otherwise an error line. Never waits.
    void ShowAd();

  private:
    static constexpr bool ADS_TEST_MODE = false;
    // The id the advertising service issued for the game: a setting of the program.
    static std::string ADS_GAME_ID();

    void Awake() override;
};
