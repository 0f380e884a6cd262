#pragma once
#include <span>

#include "platform/assets/FieldTraits.h"

// Stored in templates and read by scripts by name; the numbers are part of the level format.
enum class GameMode { Draw = 0, Delete = 1, Search = 2, Drag = 3, Xray = 4 };
enum class GameState { Playing = 0, Win = 1, Success = 2 };
enum class CurrentPopup { GamePlay = 0, Setting = 1, PopupRate = 2 };
enum class TypeEmoji {
    Tym = 0,
    Socool = 1,
    Moaz = 2,
    Think = 3,
    Cry = 4,
    Haha = 5,
    Angry = 6,
    Woaw = 7,
    Smirked = 8,
    SideSmile = 9,
    Blink = 10,
    Like = 11
};

std::span<const EnumEntry<GameMode>> ReflectEnum(GameMode);
std::span<const EnumEntry<GameState>> ReflectEnum(GameState);
std::span<const EnumEntry<CurrentPopup>> ReflectEnum(CurrentPopup);
std::span<const EnumEntry<TypeEmoji>> ReflectEnum(TypeEmoji);
