#pragma once
#include <string>
#include <utility>
#include <vector>

// The twelve remote settings with their defaults, in the order of the key table.
inline const std::vector<std::pair<std::string, int>> kRemoteDefaults{
    {"fullads_enable", 1},
    {"banner_enable", 1},
    {"startapp_enable", 0},
    {"ads_interval", 20},
    {"ads_interval_ios", 20},
    {"time_load_startapp", 6},
    {"imposter_enable", 0},
    {"level_noads", 2},
    {"iOS_Content", 0},
    {"level_active_shop", 20},
    {"level_noads_mode_delete", 2},
    {"level_unlock_mode_delete", 30}};
