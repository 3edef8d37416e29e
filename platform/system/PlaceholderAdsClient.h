// The advertising client that stands in for a real service: it becomes ready a moment after it
// is started, as a real client does once it has reached its server, and an advert is a
// full-screen card "Advertisement" over everything, kept across scene loads, with a close button.
#pragma once

#include "platform/core/Ref.h"
#include "platform/system/AdsClient.h"

class Button;
class GameObject;

class PlaceholderAdsClient final : public AdsClient {
  public:
    // Game seconds from Initialize to ready.
    static constexpr float READY_SECONDS = 1.0f;
    static constexpr const char* CARD_TEXT = "Advertisement";
    static constexpr int CARD_SORTING_ORDER = 30000; // above every canvas of the game

    explicit PlaceholderAdsClient(std::string configuredGameId = {})
        : AdsClient(std::move(configuredGameId))
    {
    }

    bool isInitialized() const override;
    bool isShowing() const override;
    // The card's close button while an advert shows; null otherwise.
    Button* closeButton() const;

  private:
    void OnInitialize() override;
    void ShowAdvert() override;

    double startedAt = 0; // engine time of Initialize
    Ref<GameObject> card;
    Ref<Button> close;
};
