#pragma once

// Lets headless scripts (the `autoplay` action, --autoplay) replay the current level's solution.
void InstallAutoplayHook();
