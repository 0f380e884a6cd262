// The game's statics that outlive a scene, cleared by every engine reset and shutdown (right
// after the scenes), so a test or a second run in the same process starts as a fresh one.
#include "platform/core/Subsystems.h"
#include "services/AdsManager.h"
#include "services/AppServiceLink.h"
#include "services/RemoteConfigControl.h"

namespace {
void ClearServiceStatics() {
    AdsManager::instance = nullptr;
    AdsManager::actionRewarded = nullptr;
    AdsManager::actionFullAds = nullptr;
    AdsManager::forceAdsPosition.clear();
    AdsManager::rewardAdsPosition.clear();
    RemoteConfigControl::instance = nullptr;
    AppServiceLink::ResetForTests();
}
}  // namespace

RIDDLEBOX_GAME_STATE(&ClearServiceStatics);
