/*
 * Picks the advertising client in use and guards its start and its adverts: Initialize records the
 * settings once before OnInitialize runs, and Show passes on to ShowAdvert only when the client is
 * ready and no advert is up.
 */
#include "platform/system/AdsClient.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/NoAdsClient.h"

AdsClient& AdsClient::Get()
{
    if (Engine* engine = Engine::current())
        if (auto* client = engine->GetSubsystem<AdsClient>()) return *client;
    // Built at the first call that needs it, then shared.
    static NoAdsClient fallback;
    return fallback;
}

void AdsClient::Initialize(const std::string& gameId, bool inTestMode)
{
    if (started) return;
    started = true;
    startedGameId = gameId;
    startedInTestMode = inTestMode;
    if (gameId.empty() && usesGameId())
        Log::Warning("Advertising client started without a game id (set --ads-game-id)");
    OnInitialize();
}

void AdsClient::Show()
{
    if (!isInitialized()) {
        Log::Warning("Advertising client is not ready; no advert shown");
        return;
    }
    if (isShowing()) return;
    ++shownCount;
    ShowAdvert();
}
