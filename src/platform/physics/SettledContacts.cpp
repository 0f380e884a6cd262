/*
 * Stores each pair twice, once under either fixture, so that Contains can start from any side and
 * Forget finds all partners without a search. Unlink removes the mirrored entry.
 */
#include "platform/physics/SettledContacts.h"

#include <algorithm>

void SettledContacts::Add(b2Fixture* edge, b2Fixture* other) {
    _partners[edge].push_back(other);
    _partners[other].push_back(edge);
}

bool SettledContacts::Contains(const b2Fixture* a, const b2Fixture* b) const {
    auto it = _partners.find(a);
    if (it == _partners.end()) return false;
    return std::find(it->second.begin(), it->second.end(), b) != it->second.end();
}

void SettledContacts::Unlink(b2Fixture* from, const b2Fixture* partner) {
    auto it = _partners.find(from);
    if (it == _partners.end()) return;
    std::vector<b2Fixture*>& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), partner); found != list.end()) {
        *found = list.back();
        list.pop_back();
    }
    // An empty list must go, because empty() looks at the map alone.
    if (list.empty()) _partners.erase(it);
}
