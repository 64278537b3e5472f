/*
 * Keeps, by component type name, the operations and fields that can be reached by name, and runs
 * or sets them on live components. SendMessage looks up an operation for each component of an
 * object and calls it with loosely typed arguments, which the ArgAs functions convert or refuse.
 * SetField and CheckSetField share one path parser, so a path is judged by the same rules whether
 * a value is written or only checked. Failures come back as text, where an empty string means
 * success.
 */
#include "engine/core/Bindings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

std::optional<bool> ArgAsBool(const BindArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) {
        // Only 0 and 1 pass as booleans; 2 is refused rather than taken as true. A float falls
        // through to the end and is refused too, even 1.0.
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
        // 3.0 becomes 3 and 3.5 is refused. The bound keeps the cast inside the range of int,
        // where it would otherwise be undefined, and NaN fails the first comparison.
        if (std::floor(*f) == *f && std::fabs(*f) < 2.1e9f) return static_cast<int>(*f);
        return std::nullopt;
    }
    const auto& s = std::get<std::string>(a);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12" passes, while "12a", " 12" and "12.0" do not.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<float> ArgAsFloat(const BindArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    // Unlike ArgAsInt, which reads true as 1, this refuses booleans.
    if (std::holds_alternative<bool>(a)) return std::nullopt;
    const auto& s = std::get<std::string>(a);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan" as floats, so finiteness needs its own test.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string ArgAsString(const BindArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    char buf[32];
    // Writes the shortest text that reads back as the same float, such as "0.1". No terminator is
    // written, so the returned end pointer gives the length.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(a));
    return std::string(buf, p);
}

BindingTable& BindingTable::Global() {
    static BindingTable table;
    return table;
}

BindingTable::Type& BindingTable::Entry(std::string_view type) {
    // Searched by view first, so a key string is built only when the type is new.
    auto it = types_.find(type);
    if (it == types_.end()) it = types_.emplace(std::string(type), Type{}).first;
    return it->second;
}

void BindingTable::Add(std::string_view type, std::string name, Fn fn, ArgCheck check) {
    // A second operation of the same name replaces the first, whereas AddField refuses a duplicate
    // and keeps the earlier field.
    Entry(type).ops[std::move(name)] = {std::move(fn), std::move(check)};
}

const BindingTable::Fn* BindingTable::Find(std::string_view type, std::string_view op) const {
    auto t = types_.find(type);
    if (t == types_.end()) return nullptr;
    auto o = t->second.ops.find(op);
    return o == t->second.ops.end() ? nullptr : &o->second.fn;
}

bool BindingTable::AnyTypeHas(std::string_view op) const {
    return std::any_of(types_.begin(), types_.end(),
                       [&](const auto& t) { return t.second.ops.find(op) != t.second.ops.end(); });
}

// With a type that has the operation, only that type's check decides. Otherwise one type accepting
// the arguments is enough, and the first problem met is returned when none does. The result is
// also empty when no type has the operation at all, so AnyTypeHas has to answer that question.
std::string BindingTable::ArgumentProblem(std::string_view op, const BindArgs& args,
                                          std::string_view type) const {
    auto problemOf = [&](const std::string& name, const Op& e) -> std::string {
        if (!e.check) return {};  // added by hand: only a call can tell
        auto problem = e.check(args);
        return problem.empty() ? problem : name + "." + std::string(op) + " " + problem;
    };
    if (auto t = types_.find(type); t != types_.end())
        if (auto o = t->second.ops.find(op); o != t->second.ops.end())
            return problemOf(t->first, o->second);
    std::string first;
    for (const auto& [name, t] : types_) {
        auto o = t.ops.find(op);
        if (o == t.ops.end()) continue;
        auto problem = problemOf(name, o->second);
        if (problem.empty()) return {};
        if (first.empty()) first = std::move(problem);
    }
    return first;
}

std::vector<std::string> BindingTable::Operations(std::string_view type) const {
    std::vector<std::string> names;
    if (auto t = types_.find(type); t != types_.end())
        for (const auto& [name, entry] : t->second.ops) names.push_back(name);
    return names;
}

bool BindingTable::TypeRegistered(std::string_view type) const { return types_.contains(type); }

// Creating the entry is enough: a type with no operations or fields still counts as registered.
void BindingTable::MarkRegistered(std::string_view type) { Entry(type); }

void BindingTable::AddField(std::string_view type, FieldInfo field) {
    auto& fields = Entry(type).fields;
    if (FindField(type, field.name)) {
        LogError(std::string(type) + " declares the field '" + field.name + "' twice");
        return;
    }
    fields.push_back(std::move(field));
}

// Marks whichever field was added last, so it has to follow that field's declaration directly.
// Fields without an `unset` test are refused, because UnsetRequiredFields calls that test on each
// required field.
void BindingTable::RequireLastField(std::string_view type) {
    auto& fields = Entry(type).fields;
    if (fields.empty()) {
        LogError(std::string(type) + ": Required() comes after the field it marks");
    } else if (!fields.back().unset) {
        LogError(std::string(type) + "." + fields.back().name +
                 " cannot be required: only references, lists, templates and sounds can");
    } else {
        fields.back().required = true;
    }
}

const std::vector<FieldInfo>& BindingTable::Fields(std::string_view type) const {
    // Gives unknown types an empty list that outlives the call, since a reference is returned.
    static const std::vector<FieldInfo> none;
    auto t = types_.find(type);
    return t == types_.end() ? none : t->second.fields;
}

// The pointer leads into the type's field list, and adding another field to that type may move the
// list and leave the pointer dangling.
const FieldInfo* BindingTable::FindField(std::string_view type, std::string_view name) const {
    const auto& fields = Fields(type);
    auto f = std::find_if(fields.begin(), fields.end(),
                          [&](const FieldInfo& i) { return i.name == name; });
    return f == fields.end() ? nullptr : &*f;
}

// Returns how many components took the message. A refusal is not counted and its text goes to
// `error`, where a later refusal overwrites it; `error` may therefore be set even when another
// component handled the message.
int SendMessage(GameObject& target, std::string_view op, const BindArgs& args, std::string* error) {
    auto& table = BindingTable::Global();
    int handled = 0;
    // A copy: a handler may add or remove components of this object.
    const auto components = target.components();
    for (auto& c : components) {
        // An earlier handler in this same loop may have marked a component for destruction.
        if (!c || c->destroyPending()) continue;
        const auto* fn = table.Find(c->TypeName(), op);
        if (!fn) continue;
        std::string problem;
        try {
            problem = (*fn)(*c, args);
        } catch (const std::exception& e) {
            LogError(std::string(c->TypeName()) + "." + std::string(op) + " failed: " + e.what());
            // An operation that threw counts as handled: it was found and started. Its failure
            // goes to the log and not to `error`, and the remaining components still get the
            // message.
            ++handled;
            continue;
        }
        if (!problem.empty()) {
            if (error) *error = problem;
            continue;
        }
        ++handled;
    }
    return handled;
}

namespace {
// Splits "name" or "name[i]" and finds the field; returns what was wrong, or empty.
std::string FindFieldToSet(std::string_view type, std::string_view path, const FieldInfo*& field,
                           std::optional<size_t>& index) {
    std::string_view name = path;
    index.reset();
    if (const auto open = path.find('['); open != std::string_view::npos) {
        name = path.substr(0, open);
        // For "items[2]" this is "2". For "items[" the count wraps round to a huge value, but
        // substr stops at the end of the text, so the digits are empty and the path is refused
        // below.
        const auto digits = path.substr(open + 1, path.size() - open - 2);
        size_t i = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
        // Both tests of the ending are needed: "items[2]x" fails on its last character, and
        // "items[2]]" because the number stops before the end of the digits.
        if (path.back() != ']' || digits.empty() || ec != std::errc() ||
            p != digits.data() + digits.size())
            return "'" + std::string(path) + "': set takes a field or one entry of a list, name[i]";
        index = i;
    } else if (path.find('.') != std::string_view::npos) {
        return "'" + std::string(path) + "': set takes a field or one entry of a list, name[i]";
    }
    const std::string what = std::string(type) + "." + std::string(name);
    field = BindingTable::Global().FindField(type, name);
    if (!field) return std::string(type) + " has no field '" + std::string(name) + "'";
    // A field without a writer is read-only. CheckSetField calls `check` straight after this, so a
    // field with a writer needs a check as well.
    if (!field->write) return what + " is read-only";
    return {};
}
}  // namespace

std::string SetField(Component& c, std::string_view path, const nlohmann::json& value,
                     const FindObject& find) {
    const FieldInfo* field = nullptr;
    std::optional<size_t> index;
    if (auto error = FindFieldToSet(c.TypeName(), path, field, index); !error.empty()) return error;
    if (auto error = field->write(c, value, index, find); !error.empty())
        return std::string(c.TypeName()) + "." + std::string(path) + ": " + error;
    return {};
}

// Judges a value with no component at hand. The check learns only whether an index was given, not
// which one, so an index past the end of a list cannot be noticed here.
std::string CheckSetField(std::string_view type, std::string_view path,
                          const nlohmann::json& value) {
    const FieldInfo* field = nullptr;
    std::optional<size_t> index;
    if (auto error = FindFieldToSet(type, path, field, index); !error.empty()) return error;
    if (auto error = field->check(value, index.has_value()); !error.empty())
        return std::string(type) + "." + std::string(path) + ": " + error;
    return {};
}

std::vector<std::string> UnsetRequiredFields(const Component& c) {
    std::vector<std::string> out;
    // Names come out in the order the fields were declared.
    for (const auto& f : BindingTable::Global().Fields(c.TypeName()))
        if (f.required && f.unset(c)) out.push_back(f.name);
    return out;
}

}  // namespace engine
