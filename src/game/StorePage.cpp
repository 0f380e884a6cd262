/*
 * Asks the device for its store page first and builds the market link from the app identifier when
 * that answer is empty.
 */
#include "game/StorePage.h"

#include <string>

#include "platform/sdk/Services.h"

void OpenStorePage() {
    DeviceService& device = Services::Device();
    std::string page = device.StorePageURL();
    device.OpenURL(page.empty() ? "market://details?id=" + device.AppIdentifier() : page);
}
