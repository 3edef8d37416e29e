/*
 * Stands in for showing an advert by logging that it was skipped.
 */
#include "platform/system/NoAdsClient.h"

#include "platform/core/Log.h"

void NoAdsClient::ShowAdvert()
{
    Log::Info("Advertisement skipped: this build shows no adverts");
}
