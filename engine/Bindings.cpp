/*
 * Turns a call made by name into calls on an object's components. SendMessage looks up each
 * component's type and the operation in the one global table, and the stored function converts the
 * loosely typed arguments with the ArgAs functions before calling. Those converters return an
 * empty optional instead of guessing, which becomes a problem text. ArgumentProblem runs the same
 * conversion without calling anything, so a call can be checked beforehand.
 */
#include "engine/Bindings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

std::optional<bool> ArgAsBool(const BindArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) {
        // Only 0 and 1 count as booleans: 2 is refused, not taken as true.
        if (*i == 0 || *i == 1) return *i == 1;
        return std::nullopt;
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        const auto l = Lower(*s);
        if (l == "true" || l == "1") return true;
        if (l == "false" || l == "0") return false;
    }
    return std::nullopt;
}

std::optional<int> ArgAsInt(const BindArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&a)) {
        // Only whole numbers convert: 3.0 gives 3, 3.5 nothing. NaN fails the first test, and the
        // bound keeps the cast within int's range.
        if (std::floor(*f) == *f && std::fabs(*f) < 2.1e9f) return static_cast<int>(*f);
        return std::nullopt;
    }
    const auto& s = std::get<std::string>(a);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12abc" stops parsing at the "a" and is refused.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<float> ArgAsFloat(const BindArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (std::holds_alternative<bool>(a)) return std::nullopt;
    const auto& s = std::get<std::string>(a);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan", so text needs the finite check.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string ArgAsString(const BindArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(a));
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, p);
}

BindingTable& BindingTable::Global() {
    static BindingTable table;
    return table;
}

void BindingTable::Add(std::string_view type, std::string name, Fn fn, ArgCheck check) {
    auto it = ops_.find(type);
    if (it == ops_.end())
        it = ops_.emplace(std::string(type), std::map<std::string, Entry, std::less<>>{}).first;
    // Adding a name again replaces the type's earlier entry.
    it->second[std::move(name)] = {std::move(fn), std::move(check)};
}

const BindingTable::Fn* BindingTable::Find(std::string_view type, std::string_view op) const {
    auto t = ops_.find(type);
    if (t == ops_.end()) return nullptr;
    auto o = t->second.find(op);
    return o == t->second.end() ? nullptr : &o->second.fn;
}

bool BindingTable::AnyTypeHas(std::string_view op) const {
    return std::any_of(ops_.begin(), ops_.end(),
                       [&](const auto& t) { return t.second.find(op) != t.second.end(); });
}

// A type that offers the operation decides alone. Otherwise one accepting type is enough, and if
// all refuse, the first problem in type name order is returned. An operation nobody offers also
// gives an empty result, so AnyTypeHas must tell that case apart.
std::string BindingTable::ArgumentProblem(std::string_view op, const BindArgs& args,
                                          std::string_view type) const {
    auto problemOf = [&](const std::string& name, const Entry& e) -> std::string {
        if (!e.check) return {};  // added by hand: only a call can tell
        auto problem = e.check(args);
        return problem.empty() ? problem : name + "." + std::string(op) + " " + problem;
    };
    if (auto t = ops_.find(type); t != ops_.end())
        if (auto o = t->second.find(op); o != t->second.end())
            return problemOf(t->first, o->second);
    std::string first;
    for (const auto& [name, ops] : ops_) {
        auto o = ops.find(op);
        if (o == ops.end()) continue;
        auto problem = problemOf(name, o->second);
        if (problem.empty()) return {};
        if (first.empty()) first = std::move(problem);
    }
    return first;
}

std::vector<std::string> BindingTable::Operations(std::string_view type) const {
    std::vector<std::string> names;
    if (auto t = ops_.find(type); t != ops_.end())
        for (const auto& [name, entry] : t->second) names.push_back(name);
    return names;
}

bool BindingTable::TypeRegistered(std::string_view type) const { return ops_.contains(type); }

void BindingTable::MarkRegistered(std::string_view type) {
    // An empty entry is enough to count as registered, so a type without operations is not
    // registered again.
    if (!ops_.contains(type))
        ops_.emplace(std::string(type), std::map<std::string, Entry, std::less<>>{});
}

int SendMessage(GameObject& target, std::string_view op, const BindArgs& args, std::string* error) {
    auto& table = BindingTable::Global();
    int handled = 0;
    // A copy: a handler may add or remove components of this object.
    const auto components = target.components();
    for (auto& c : components) {
        // Checked at each turn, since an earlier handler may have marked a later component for
        // destruction.
        if (!c || c->destroyPending()) continue;
        const auto* fn = table.Find(c->TypeName(), op);
        if (!fn) continue;
        std::string problem;
        try {
            problem = (*fn)(*c, args);
        } catch (const std::exception& e) {
            LogError(std::string(c->TypeName()) + "." + std::string(op) + " failed: " + e.what());
            // A handler that throws still took the call, so it counts and the remaining components
            // get theirs.
            ++handled;
            continue;
        }
        if (!problem.empty()) {
            // Refused arguments don't count as handled. A later refusal overwrites this text and
            // success never clears it, so it can be set even when the result is above zero.
            if (error) *error = problem;
            continue;
        }
        ++handled;
    }
    return handled;
}

}  // namespace engine
