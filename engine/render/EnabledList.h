#pragma once
// The enabled components of one kind in the current world, kept by their OnEnable/OnDisable,
// so the renderer does not search every object each frame. A new world starts an empty list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/World.h"

namespace engine {

template <class T>
class EnabledList {
public:
    static std::vector<T*>& Items() {
        static EnabledList list;
        if (list.generation_ != World::Generation()) {
            list.generation_ = World::Generation();
            list.items_.clear();
        }
        return list.items_;
    }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    std::uint64_t generation_ = 0;
    std::vector<T*> items_;
};

}  // namespace engine
