/*
 * Keeps one journal and one table of hooks for all recorders, both created on first use. A
 * callback goes through Note, which writes its line and then runs the hook stored under that same
 * text. Reset empties both between tests.
 */
#include "unit/core/Recorder.h"

#include <map>

RIDDLEBOX_COMPONENT(Recorder);

namespace {
std::map<std::string, Recorder::Hook>& Hooks() {
    static std::map<std::string, Recorder::Hook> hooks;
    return hooks;
}
}  // namespace

void Recorder::Reflect(TypeBuilder<Recorder>& type) {
    type.Field("value", &Recorder::value)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Field("targets", &Recorder::targets)
        .Operation("Ping", &Recorder::Ping);
}

void Recorder::On(const std::string& key, Hook hook) {
    Hooks()[key] = std::move(hook);
}

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Reset() {
    Journal().clear();
    Hooks().clear();
}

void Recorder::Note(const char* callback) {
    std::string line = gameObject()->name + "." + callback;
    // Written before the hook runs, so lines the hook causes come after it.
    Journal().push_back(line);
    auto it = Hooks().find(line);
    if (it == Hooks().end()) return;
    Hook hook = it->second;  // the hook may register others
    hook(*this);
}
