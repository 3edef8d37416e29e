/*
 * Starts the shared advertising client unless it is already running, and drops a request for an
 * advert, with an error line, while it is not initialised.
 */
#include "services/AdsService.h"

#include "platform/core/Log.h"
#include "platform/system/AdsClient.h"

std::string AdsService::ADS_GAME_ID()
{
    return AdsClient::Get().configuredGameId();
}

void AdsService::Awake()
{
    AdsClient& client = AdsClient::Get();
    if (!client.isInitialized()) client.Initialize(ADS_GAME_ID(), ADS_TEST_MODE);
}

void AdsService::ShowAd()
{
    AdsClient& client = AdsClient::Get();
    if (!client.isInitialized()) {
        Log::Error("No advert shown: the advertising service is not initialised");
        return;
    }
    client.Show();
}
