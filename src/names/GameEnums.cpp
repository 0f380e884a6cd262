/*
 * Supplies the name tables that the generic enum traits use to write these enumerations to JSON
 * and read them back. The compiler picks the overload by parameter type and the argument's value
 * is ignored, so callers pass a default-constructed one.
 */
#include "names/GameEnums.h"

std::span<const EnumEntry<GameMode>> ReflectEnum(GameMode) {
    // Static storage is required: the returned span only points at the array, so it must outlive
    // the call.
    static constexpr EnumEntry<GameMode> entries[] = {{GameMode::Draw, "Draw"},
                                                      {GameMode::Delete, "Delete"},
                                                      {GameMode::Search, "Search"},
                                                      {GameMode::Drag, "Drag"},
                                                      {GameMode::Xray, "Xray"}};
    return entries;
}

std::span<const EnumEntry<GameState>> ReflectEnum(GameState) {
    static constexpr EnumEntry<GameState> entries[] = {
        {GameState::Playing, "Playing"}, {GameState::Win, "Win"}, {GameState::Success, "Success"}};
    return entries;
}

std::span<const EnumEntry<CurrentPopup>> ReflectEnum(CurrentPopup) {
    static constexpr EnumEntry<CurrentPopup> entries[] = {{CurrentPopup::GamePlay, "GamePlay"},
                                                          {CurrentPopup::Setting, "Setting"},
                                                          {CurrentPopup::PopupRate, "PopupRate"}};
    return entries;
}

std::span<const EnumEntry<TypeEmoji>> ReflectEnum(TypeEmoji) {
    // A value without a row here is saved as its bare number, and loading then rejects that number
    // as unknown. With the rows below, both "Cry" and 4 load as TypeEmoji::Cry.
    static constexpr EnumEntry<TypeEmoji> entries[] = {
        {TypeEmoji::Tym, "Tym"},         {TypeEmoji::Socool, "Socool"},
        {TypeEmoji::Moaz, "Moaz"},       {TypeEmoji::Think, "Think"},
        {TypeEmoji::Cry, "Cry"},         {TypeEmoji::Haha, "Haha"},
        {TypeEmoji::Angry, "Angry"},     {TypeEmoji::Woaw, "Woaw"},
        {TypeEmoji::Smirked, "Smirked"}, {TypeEmoji::SideSmile, "SideSmile"},
        {TypeEmoji::Blink, "Blink"},     {TypeEmoji::Like, "Like"}};
    return entries;
}
