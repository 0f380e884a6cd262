/*
 * Points the script runner's hooks at the UI event system and the renderer, then installs the
 * autoplay hook; the assignments overwrite, so repeating them changes nothing.
 */
#include "app/ScriptHooksSetup.h"

#include "app/AutoplayHook.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ui/UIEventSystem.h"
#include "platform/script/ScriptHooks.h"

void InstallScriptHooks() {
    ScriptHooks& hooks = ScriptHooks::Get();
    hooks.uiCentre = [](std::string_view name) { return UIEventSystem::ScreenCentreOf(name); };
    hooks.uiCentreOf = [](const GameObject& object) {
        return UIEventSystem::ScreenCentreOf(object);
    };
    hooks.screenshot = [](const std::string& file) { return RenderSystem::Screenshot(file); };
    InstallAutoplayHook();
}
