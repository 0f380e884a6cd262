#pragma once

// Gives the script runner its answers from the layers it cannot see: `click NAME` and
// `screenshot FILE` from the UI and the renderer, `autoplay` from the current level. Idempotent.
void InstallScriptHooks();
