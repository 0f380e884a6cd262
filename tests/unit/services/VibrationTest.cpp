/*
 * Checks that the vibration wrapper passes requests to the device even with VibrateOff set to 1,
 * and that a call without a length asks for 400.
 */
#include <gtest/gtest.h>

#include "services/Vibration.h"
#include "unit/services/ServiceFixture.h"

namespace {

class VibrationTest : public ServiceTest {};

TEST_F(VibrationTest, ChecksNothingAndBuzzesFor400MsByDefault) {
    PreferenceStore::SetInt("VibrateOff", 1);  // callers test the switch, not the wrapper
    Vibration::Vibrate(40);
    Vibration::Vibrate();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"Vibrate(40)", "Vibrate(400)"}));
    EXPECT_TRUE(Vibration::HasVibrator());
    EXPECT_TRUE(Vibration::isAndroid());
}

}  // namespace
