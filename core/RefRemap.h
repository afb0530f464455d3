#pragma once
#include <engine/Object.h>

#include <type_traits>

// Re-points a reference into a cloned tree; references outside the tree keep their target.
template <class T> void remapRef(eng::Ref<T>& ref, const eng::CloneMap& map) {
    T* t = ref.get();
    if (!t) return;
    const eng::GameObject* o;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        o = t;
    else
        o = t->gameObject();
    auto it = map.find(o);
    if (it == map.end()) return;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        ref = it->second;
    else
        ref = it->second->template getComponent<T>();
}
