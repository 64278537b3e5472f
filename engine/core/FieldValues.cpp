/*
 * Turns JSON values into typed component fields and reports bad input as text. The FromField
 * functions check a value before assigning it, so a failed read leaves the target as it was, and
 * an empty string means success. Vectors and quaternions share one array check. References to
 * objects and to components share one name lookup, which can resolve a name only when the caller
 * supplies `find`.
 */
#include "engine/core/FieldValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

nlohmann::json ToField(const GameObject* g) {
    return g ? nlohmann::json(g->name) : nlohmann::json(nullptr);
}

std::string FromField(const nlohmann::json& j, bool& out, const FindObject&) {
    if (!j.is_boolean()) return Quoted(j) + " is not true or false";
    out = j.get<bool>();
    return {};
}

std::string FromField(const nlohmann::json& j, std::string& out, const FindObject&) {
    // A number or true/false typed for a text field is meant as its text.
    if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_number() || j.is_boolean())
        out = j.dump();
    else
        return Quoted(j) + " is not text";
    return {};
}

namespace {
template <class V>
std::string VectorFromField(const nlohmann::json& j, V& out, int n) {
    // The length must match exactly: [1, 2] for a vec3 is refused, not padded with a zero. Every
    // element is checked before the first is written, so `out` never ends up half filled.
    if (!j.is_array() || j.size() != static_cast<size_t>(n) ||
        !std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) {
            return e.is_number() && std::isfinite(e.get<double>());
        }))
        return Quoted(j) + " is not a list of " + std::to_string(n) + " numbers";
    for (int i = 0; i < n; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
    return {};
}
}  // namespace

std::string FromField(const nlohmann::json& j, glm::vec2& out, const FindObject&) {
    return VectorFromField(j, out, 2);
}
std::string FromField(const nlohmann::json& j, glm::vec3& out, const FindObject&) {
    return VectorFromField(j, out, 3);
}
std::string FromField(const nlohmann::json& j, glm::vec4& out, const FindObject&) {
    return VectorFromField(j, out, 4);
}
// In the order ToField shows it: x, y, z, w.
std::string FromField(const nlohmann::json& j, glm::quat& out, const FindObject&) {
    glm::vec4 v;
    if (auto error = VectorFromField(j, v, 4); !error.empty()) return error;
    // The glm constructor takes w first while the list has it last: [0, 0, 0, 1] becomes
    // glm::quat(1, 0, 0, 0), the identity.
    out = glm::quat(v.w, v.x, v.y, v.z);
    return {};
}

namespace {
// Null, or an object `find` knows; `object` stays null for null and when only checking.
std::string FindObjectNamed(const nlohmann::json& j, const FindObject& find, GameObject*& object) {
    object = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return Quoted(j) + " is not an object name or null";
    // Calling an empty std::function throws, so a check without a scene ends here, with the name's
    // shape accepted but not looked up.
    if (!find) return {};
    object = find(j.get<std::string>());
    if (!object) return "no object or component '" + j.get<std::string>() + "'";
    return {};
}
}  // namespace

std::string FromField(const nlohmann::json& j, Ref<GameObject>& out, const FindObject& find) {
    GameObject* g = nullptr;
    if (auto error = FindObjectNamed(j, find, g); !error.empty()) return error;
    // A typed null clears the reference. Without `find`, g is null as well, and assigning it would
    // wipe the target during a mere check.
    if (find) out = g ? RefOf(*g) : Ref<GameObject>();
    return {};
}

std::string FindReferenced(const nlohmann::json& j, const FindObject& find,
                           bool (*isKind)(const Component&), std::string_view kindName,
                           std::shared_ptr<Component>& found) {
    found.reset();
    GameObject* g = nullptr;
    // No error but a null g means a typed null or a check without `find`; both return success with
    // `found` empty.
    if (auto error = FindObjectNamed(j, find, g); !error.empty() || !g) return error;
    for (const auto& c : g->components())
        if (!c->destroyPending() && isKind(*c)) {
            found = c;
            return {};
        }
    return "'" + g->name + "' has no " + std::string(kindName);
}

}  // namespace engine
