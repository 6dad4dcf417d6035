/*
 * Hands each Object a slot in one process-wide table and turns ids back into pointers. The
 * constructor and destructor keep the table in step with the live objects. Resolve compares
 * generations, so an id kept after its object was freed does not find the slot's next owner.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* Ptr = nullptr;
    uint32_t Generation = 1;
};

struct Table {
    std::vector<Slot> Slots;
    std::vector<uint32_t> Free;
    size_t Live = 0;
};

// Never destroyed: objects owned by other function statics may outlive it at exit.
Table& Slots() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

Object::Object() {
    auto& t = Slots();
    uint32_t slot;
    if (!t.Free.empty()) {
        // The destructor already raised this slot's generation: slot 5 freed at generation 1 comes
        // back as {5, 2}, and the old {5, 1} resolves to null.
        slot = t.Free.back();
        t.Free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.Slots.size());
        t.Slots.emplace_back();
    }
    t.Slots[slot].Ptr = this;
    _id = {slot, t.Slots[slot].Generation};
    ++t.Live;
}

Object::~Object() {
    auto& t = Slots();
    auto& s = t.Slots[_id.Slot];
    s.Ptr = nullptr;
    // Skip 0 on wrap-around: it means null.
    if (++s.Generation == 0) s.Generation = 1;
    t.Free.push_back(_id.Slot);
    --t.Live;
}

Object* Object::Resolve(HandleId id) {
    if (id.IsNull()) return nullptr;
    auto& t = Slots();
    if (id.Slot >= t.Slots.size()) return nullptr;
    const auto& s = t.Slots[id.Slot];
    return s.Generation == id.Generation ? s.Ptr : nullptr;
}

size_t Object::LiveCount() {
    return Slots().Live;
}

}  // namespace engine
