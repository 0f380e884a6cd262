#pragma once
#include <unordered_map>
#include <vector>

class b2Fixture;

// Touching pairs of an edge segment and another fixture that Box2D no longer carries as
// contacts. Neither side of such a pair can change while both stay where they are, yet Box2D
// would re-test each of them at every step its partner is awake and walk them all twice per step:
// on a dense stroke that is over a thousand contacts for nothing. The pair keeps counting as
// touching until one of its fixtures is destroyed or its body moves (Forget), when Box2D is left
// to find the pair again.
class SettledContacts final {
public:
    void Add(b2Fixture* edge, b2Fixture* other);
    bool Contains(const b2Fixture* a, const b2Fixture* b) const;
    // Drops every pair with this fixture, calling ended(fixture, partner) for each.
    template <typename Ended>
    void Forget(b2Fixture* fixture, Ended&& ended);
    bool empty() const { return _partners.empty(); }

private:
    void Unlink(b2Fixture* from, const b2Fixture* partner);

    std::unordered_map<const b2Fixture*, std::vector<b2Fixture*>> _partners;  // both directions
};

template <typename Ended>
void SettledContacts::Forget(b2Fixture* fixture, Ended&& ended) {
    auto it = _partners.find(fixture);
    if (it == _partners.end()) return;
    std::vector<b2Fixture*> partners = std::move(it->second);
    _partners.erase(it);
    for (b2Fixture* partner : partners) {
        Unlink(partner, fixture);
        ended(fixture, partner);
    }
}
