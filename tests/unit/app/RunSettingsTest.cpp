// The settings file's run settings, read beside the services' sections of the same file.
#include "app/RunSettings.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/SettingsReader.h"
#include "unit/core/EngineTest.h"

namespace {

// What one parse of the text yields: both readers' results and the shared problem text, so that a
// test can check that neither disturbs the other.
struct Read {
    RunSettings run;
    ServiceSettings services;
    std::string error;
};

Read FromText(const std::string& text) {
    Read r;
    // Both readers go over the same top-level object in one pass, and r.error receives the
    // problems of both. The callback refers to r.run, so it may only be used while r is alive.
    r.services = ServiceSettings::FromJsonText(text, r.error,
                                               [&r](SettingsReader& top) { r.run.Read(top); });
    return r;
}

TEST(RunSettingsTest, ReadsItsKeysBesideTheServicesWithoutAnUnknownKey) {
    LogCapture log;
    Read r = FromText(R"({"renderer": "opengles2", "clock": "2026-03-05 09:00:00",
                          "internet": "offline"})");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.run.renderer, "opengles2");
    EXPECT_EQ(r.run.clock, "2026-03-05 09:00:00");
    EXPECT_EQ(r.services.internet, "offline");
    EXPECT_EQ(log.All(), "") << "no key is unknown";
    EXPECT_EQ(RunSettings{}.renderer, "auto");
    EXPECT_EQ(RunSettings{}.clock, "");
}

TEST(RunSettingsTest, ABadRendererIsOneOfTheFilesProblemsAndKeepsAuto) {
    // One wrong spelling, one empty name and one value that is no string: each gets the same
    // message and leaves the default in place.
    for (const char* text :
         {R"({"renderer": "Open GL"})", R"({"renderer": ""})", R"({"renderer": true})"}) {
        LogCapture log;
        Read r = FromText(text);
        EXPECT_NE(r.error.find("renderer: expected \"auto\""), std::string::npos) << text;
        EXPECT_EQ(r.run.renderer, "auto") << text;
    }
}

}  // namespace
