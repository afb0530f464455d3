#pragma once
#include "engine/Object.h"

// Re-points a handle into a copied tree after a clone: an object to its copy, a component to the
// component of the same type on the copied object. Handles to outside objects stay.
template <class T> void remapRef(eng::Ref<T>& r, const eng::CloneMap& map) {
    T* t = r.get();
    if (!t) return;
    if constexpr (std::is_same_v<T, eng::GameObject>) {
        if (auto it = map.find(t); it != map.end()) r = it->second;
    } else {
        if (auto it = map.find(t->gameObject()); it != map.end()) r = it->second->template getComponent<T>();
    }
}
