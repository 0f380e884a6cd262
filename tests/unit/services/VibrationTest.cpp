/*
 * Pins Vibration down as a thin wrapper: calls reach the scripted device in order with their
 * arguments as given, and the stored vibration switch has no influence.
 */
#include <gtest/gtest.h>

#include "services/Vibration.h"
#include "unit/services/ServiceFixture.h"

namespace {

class VibrationTest : public ServiceTest {};

TEST_F(VibrationTest, PassesEveryCallToTheDeviceUnchanged) {
    Vibration::Vibrate(25);
    Vibration::Vibrate({0, 100, 50, 200}, 2);
    // With no argument the wrapper passes 400, as the expected list shows.
    Vibration::Vibrate();
    Vibration::Cancel();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"Vibrate(25)", "Vibrate([0,100,50,200],2)",
                                                       "Vibrate(400)", "CancelVibration"}));
}

TEST_F(VibrationTest, ChecksNothing) {
    PreferenceStore::SetInt("VibrateOff", 1);  // callers test the switch, not the wrapper
    Vibration::Vibrate(40);
    EXPECT_EQ(device->Count("Vibrate(40)"), 1);
    EXPECT_TRUE(Vibration::HasVibrator());
    EXPECT_TRUE(Vibration::isAndroid());
}

}  // namespace
