// How component fields look from outside. `inspect` output and `expect` checks read a field
// through ToField: numbers and strings as themselves, enumerations as their numbers, vectors
// as arrays, references as the referenced object's name (or null), lists as arrays. The
// scenario command `set` writes a field through FromField, which reads the same shapes back.
//
// A type of the game's own that appears in fields gets its ToField next to its definition, in
// its own namespace, where the field list finds it by argument-dependent lookup.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// ---------------------------------------------------------------- reading

nlohmann::json ToField(const GameObject* g);
inline nlohmann::json ToField(const glm::vec2& v) { return {v.x, v.y}; }
inline nlohmann::json ToField(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ToField(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline nlohmann::json ToField(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

template <class T>
nlohmann::json ToField(const Ref<T>& r) {
    T* t = r.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return ToField(t);
    else
        return ToField(&t->gameObject());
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

// ---------------------------------------------------------------- writing

// Finds the object a reference typed as text names (a name, a path "A/B/C" or a component
// type name). Empty when a value is only being checked, before any scene exists.
using FindObject = std::function<GameObject*(const std::string&)>;

// Whether a designer can type a value of this kind: bool, numbers, enumerations (by number),
// text, vectors, references, and lists of those. Other kinds (templates, sounds, sprites,
// records) are shown but not written.
template <class V>
struct Typable : std::bool_constant<std::is_arithmetic_v<V> || std::is_enum_v<V> ||
                                    std::is_same_v<V, std::string>> {};
template <>
struct Typable<glm::vec2> : std::true_type {};
template <>
struct Typable<glm::vec3> : std::true_type {};
template <>
struct Typable<glm::vec4> : std::true_type {};
template <>
struct Typable<glm::quat> : std::true_type {};
template <class T>
struct Typable<Ref<T>> : std::true_type {};
template <class T>
struct Typable<std::vector<T>> : Typable<T> {};

// Each FromField reads `j` into `out` and returns what was wrong with it, leaving `out` as it
// was; empty on success. Messages quote the value as it was typed.
inline std::string Quoted(const nlohmann::json& j) {
    return "'" + (j.is_string() ? j.get<std::string>() : j.dump()) + "'";
}

std::string FromField(const nlohmann::json& j, bool& out, const FindObject&);
std::string FromField(const nlohmann::json& j, std::string& out, const FindObject&);
std::string FromField(const nlohmann::json& j, glm::vec2& out, const FindObject&);
std::string FromField(const nlohmann::json& j, glm::vec3& out, const FindObject&);
std::string FromField(const nlohmann::json& j, glm::vec4& out, const FindObject&);
std::string FromField(const nlohmann::json& j, glm::quat& out, const FindObject&);
std::string FromField(const nlohmann::json& j, Ref<GameObject>& out, const FindObject& find);

template <class V>
std::string FromField(const nlohmann::json& j, V& out, const FindObject&)
    requires((std::is_integral_v<V> && !std::is_same_v<V, bool>) || std::is_enum_v<V>)
{
    using Number = std::conditional_t<std::is_enum_v<V>, int, V>;
    if (!j.is_number_integer()) return Quoted(j) + " is not a whole number";
    const bool fits = j.is_number_unsigned() ? std::in_range<Number>(j.get<unsigned long long>())
                                             : std::in_range<Number>(j.get<long long>());
    if (!fits) return Quoted(j) + " is out of range";
    out = static_cast<V>(j.get<Number>());
    return {};
}

template <class V>
std::string FromField(const nlohmann::json& j, V& out, const FindObject&)
    requires std::is_floating_point_v<V>
{
    if (!j.is_number() || !std::isfinite(j.get<double>())) return Quoted(j) + " is not a number";
    out = static_cast<V>(j.get<double>());
    return {};
}

// What a reference to a component typed as text names: null, or the first live component on
// the named object that `isKind` accepts. Returns the error; `found` stays empty for null and
// when only checking.
std::string FindReferenced(const nlohmann::json& j, const FindObject& find,
                           bool (*isKind)(const Component&), std::string_view kindName,
                           std::shared_ptr<Component>& found);

template <class T>
std::string FromField(const nlohmann::json& j, Ref<T>& out, const FindObject& find) {
    std::shared_ptr<Component> found;
    auto isKind = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    std::string_view kindName = "component of the referenced kind";
    if constexpr (requires { T::StaticTypeName(); }) kindName = T::StaticTypeName();
    if (auto error = FindReferenced(j, find, isKind, kindName, found); !error.empty())
        return error;
    if (find) out = Ref<T>(std::dynamic_pointer_cast<T>(found));
    return {};
}

template <class T>
std::string FromField(const nlohmann::json& j, std::vector<T>& out, const FindObject& find) {
    if (!j.is_array()) return Quoted(j) + " is not a list [...]";
    std::vector<T> list(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (auto error = FromField(j[i], list[i], find); !error.empty())
            return "entry " + std::to_string(i) + ": " + error;
    out = std::move(list);
    return {};
}

}  // namespace engine
