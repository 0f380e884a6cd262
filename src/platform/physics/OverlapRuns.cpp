#include "platform/physics/OverlapRuns.h"

#include <algorithm>

namespace {
using Run = OverlapRuns::Run;

// The first run that starts after segment.
std::vector<Run>::iterator After(std::vector<Run>& runs, std::uint32_t segment) {
    return std::upper_bound(runs.begin(), runs.end(), segment,
                            [](std::uint32_t s, const Run& run) { return s < run.first; });
}
}  // namespace

void OverlapRuns::Touch(std::uint32_t segment, int delta) {
    if (delta == 0) return;
    auto it = _contacts.find(segment);
    if (it == _contacts.end()) {
        if (delta < 0) return;
        _contacts.emplace(segment, delta);
        Insert(segment);
        return;
    }
    it->second += delta;
    if (it->second > 0) return;
    _contacts.erase(it);
    Remove(segment);
}

void OverlapRuns::Insert(std::uint32_t segment) {
    auto next = After(_runs, segment);
    // segment touched nothing before, so a run before it ends short of it.
    bool joinsPrevious = next != _runs.begin() && std::prev(next)->last + 1 == segment;
    bool joinsNext = next != _runs.end() && next->first - 1 == segment;
    if (joinsPrevious && joinsNext) {
        std::prev(next)->last = next->last;
        _runs.erase(next);
    } else if (joinsPrevious) {
        std::prev(next)->last = segment;
    } else if (joinsNext) {
        next->first = segment;
    } else {
        _runs.insert(next, {segment, segment});
    }
}

void OverlapRuns::Remove(std::uint32_t segment) {
    // A touching segment always lies in a run; the check only keeps a broken count harmless.
    auto next = After(_runs, segment);
    if (next == _runs.begin()) return;
    auto run = std::prev(next);
    if (segment > run->last) return;
    if (run->first == run->last) {
        _runs.erase(run);
    } else if (segment == run->first) {
        ++run->first;
    } else if (segment == run->last) {
        --run->last;
    } else {
        Run tail{segment + 1, run->last};
        run->last = segment - 1;
        _runs.insert(next, tail);
    }
}

std::size_t OverlapRuns::CountBegun(std::span<const Run> before, std::span<const Run> now) {
    std::size_t begun = 0;
    std::size_t j = 0;
    for (const Run& run : now) {
        // The first old run that does not end before this one starts; it is kept for the next
        // run too, which may share it (a run that split).
        while (j < before.size() && before[j].last < run.first) ++j;
        bool continues = j < before.size() && before[j].first <= run.last;
        if (!continues) ++begun;
    }
    return begun;
}
