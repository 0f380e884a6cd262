/*
 * Gives each Object an id made of a slot index and that slot's generation, and resolves the id
 * through one shared table only while both still match.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never handed out: a default id is empty
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    // Engine::Shutdown frees every object before static destruction reaches this table.
    static SlotTable table;
    return table;
}
}  // namespace

Object::Object() {
    SlotTable& table = Table();
    std::uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = this;
    _id = {index, table.slots[index].generation};
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    // The destructor comes here again after an earlier MarkDestroyed; without this guard the slot
    // would be freed twice, and an object that had since taken it would be cleared.
    if (_destroyed) return;
    _destroyed = true;
    SlotTable& table = Table();
    Slot& slot = table.slots[_id.index];
    slot.object = nullptr;
    // Id {1, 1} stops matching once the generation is 2; the next object to take slot 1 gets {1,
    // 2}.
    ++slot.generation;
    table.free.push_back(_id.index);
}

Object* Object::Resolve(ObjectId id) {
    SlotTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
