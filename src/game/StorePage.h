#pragma once

// Opens the app's page in the store: the store app's "market://details?id=" link where the
// device handles it, else the page the device names (a desktop's browser page).
void OpenStorePage();
