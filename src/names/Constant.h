/*
 * Gathers the fixed strings that other code uses as storage keys, ad placement names and event
 * names, so that reader and writer share one spelling. They are compile-time class constants, so
 * the header can be included widely without a separate definition.
 */
#pragma once

// Names of preference keys, ad placements and one-shot events. Values are stored data and
// analytics names: never change them.
class Constant final {
public:
    // There is nothing to construct: the members are all static.
    Constant() = delete;

    // RIDDLEBOX_VERSION is the project version (project() in CMakeLists.txt).
    static constexpr const char* VERSION = RIDDLEBOX_VERSION;
    static constexpr const char* NOTI_NO_INTERNET = "No internet connection!";

    static constexpr const char* FIRSTOPEN = "FirstOpen";
    static constexpr const char* CURRENTLEVEL = "CurrentLevel";
    static constexpr const char* CURRENTLEVEL_DELETE = "CurrentLevelDelete";
    static constexpr const char* MAXLEVEL = "MaxLevel";
    // The Delete keys follow no single pattern (CurrentLevelDelete, but MaxLevel_mode_delete), so
    // one cannot be built by adding a suffix to the normal key.
    static constexpr const char* MAXLEVEL_MODE_DELETE = "MaxLevel_mode_delete";
    static constexpr const char* FIRSTTUT_LV1 = "FirstTutLv1";
    static constexpr const char* FIRSTTUT_LV2 = "FirstTutLv2";
    static constexpr const char* FIRSTTUT_LV3 = "FirstTutLv3";
    static constexpr const char* FIRSTTUT_LV7 = "FirstTutLv7";
    static constexpr const char* FIRSTTUT_LV8 = "FirstTutLv8";
    static constexpr const char* FIRSTTUT_LV13 = "FirstTutLv13";
    // The value is in capitals, unlike the FirstTutLv keys; a lookup must use this exact spelling.
    static constexpr const char* FIRSTTUT_Drag = "FIRSTTUT_Drag";
    static constexpr const char* MusicMute = "MusicMute";
    static constexpr const char* SoundMute = "SoundMute";
    // Stored as a negative: LevelManager reads it with default 0 and vibrates on 0, so a player
    // with no stored choice gets vibration.
    static constexpr const char* VibrateOff = "VibrateOff";
    static constexpr const char* KeyStar = "KeyStar";
    static constexpr const char* CountRewardAds = "count_rewardads";
    static constexpr const char* FIREBASE_USER_TIME_PLAY = "time_play";
    static constexpr const char* LOGIN7DAY_COUNT = "count_login";
    static constexpr const char* LOGIN7DAY_LAST_DAY_PLAY = "last_day_play";
    static constexpr const char* LOGIN7DAY_CLAIMED = "login_7_claimed";
    // Each is both the one-shot flag key and the analytics event name.
    static constexpr const char* FB_EVENT_LEVEL90 = "FB_Event_Completed_Level_90";
    static constexpr const char* FB_EVENT_REWARD3 = "FB_Event_Success_Reward_3";
    static constexpr const char* FB_EVENT_REWARD5 = "FB_Event_Success_Reward_5";
    static constexpr const char* FB_EVENT_DAY3 = "FB_Event_Login_Day_3";
    static constexpr const char* FB_EVENT_DAY5 = "FB_Event_Login_Day_5";

    static constexpr const char* FORCEADS_NEXT_LEVEL = "fa_next_level";
    static constexpr const char* FORCEADS_NEXT_LEVEL_MODE_DELETE = "fa_next_level_mode_delete";
    static constexpr const char* FORCEADS_OPEN_GAME = "fa_open_game";
    static constexpr const char* REWARDADS_HINT = "ra_hint";
    static constexpr const char* REWARDADS_HINT_MODE_DELETE = "ra_hint_mode_delete";

    // The closing underscore here and the closing space in LevelText are part of the values, so
    // whatever is appended needs no separator of its own.
    static constexpr const char* LevelSource = "Level_2_";
    static constexpr const char* LevelText = "Level ";
    static constexpr const char* IsWin = "isWin";
};
