// How component fields appear in `inspect` output and `expect` checks: numbers and strings as
// themselves, enumerations as their numbers, vectors as arrays, references as the referenced
// object's name (or null), lists as arrays.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

inline nlohmann::json ToField(const glm::vec2& v) { return {v.x, v.y}; }
inline nlohmann::json ToField(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ToField(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline nlohmann::json ToField(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline nlohmann::json ToField(const GameObject* g) {
    return g ? nlohmann::json(g->name) : nlohmann::json(nullptr);
}

template <class T>
nlohmann::json ToField(const Ref<T>& r) {
    T* t = r.get();
    if (!t) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>)
        return t->name;
    else
        return t->gameObject().name;
}

template <class T>
nlohmann::json ToField(const T& v)
    requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
{
    return v;
}

template <class T>
nlohmann::json ToField(const T& v)
    requires std::is_enum_v<T>
{
    return static_cast<int>(v);
}

template <class T>
nlohmann::json ToField(const std::vector<T>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& v : list) a.push_back(ToField(v));
    return a;
}

// fields["name"] = ToField(value), in one line per field: Field(f, "coins", coins);
template <class T>
void Field(nlohmann::json& fields, const char* name, const T& value) {
    fields[name] = ToField(value);
}

}  // namespace engine
