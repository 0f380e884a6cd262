#pragma once

class Component;

// The root component of the level on screen: a gameplay level's LevelManager or an erase-mode
// level's LevelControl; nullptr when no level is loaded.
Component* CurrentLevel();
