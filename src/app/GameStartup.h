#pragma once
#include "app/LaunchOptions.h"
#include "app/RunSettings.h"

// The name of the scene the game opens with; it holds the services that live for the whole run.
inline constexpr const char* kStartupScene = "Splash";

// Everything a run needs before its first frame, shared by the window and headless backends:
// data folder, preference store, randomness, analytics log, scene files, the first scene.
// Returns 0, or the exit status (2) after a one-line error. `run`, when given, receives the
// settings file's run settings (the window's renderer, the clock).
int PrepareRun(const LaunchOptions& options, RunSettings* run = nullptr);
// Makes the store durable and releases what PrepareRun opened.
void FinishRun();
