// The settings file: any text gives settings within their documented ranges, or errors.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/sdk/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = QuietForFuzzing();
    (void)ready;
    std::string error;
    ServiceSettings s = ServiceSettings::FromJsonText(std::string(AsText(data, size)), error);
    // Whatever was accepted lies in its range.
    if (!(s.ads.fillRate >= 0 && s.ads.fillRate <= 1) || !(s.ads.loadLatency >= 0) ||
        !(s.remoteConfig.timeout > 0) || s.analytics.batchSize < 1 ||
        s.appId.find('\n') != std::string::npos)
        std::abort();
    ForgetLines();
    return 0;
}
