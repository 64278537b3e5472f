// Designer bindings: what a component type offers to the outside by name. Its operations are
// called by buttons, animation and path events, scene recipes and scenario scripts; its fields
// are read by `inspect` and `expect`, written by the scenario command `set`, and checked at the
// end of a scene build when a scene must set them. A component type declares both, once, in a
// static RegisterBindings(BindingBuilder<T>&), one line each:
//
//     b.Op("Pause_Btn_Function", &GamePlayManager::Pause_Btn_Function);
//     b.Field("coins", &GamePlayManager::coins);
//     b.Field("levelInfo", &GamePlayManager::levelInfo).Required();
//     b.Get("usable", &Button::usable);
//
// How a field works: Field() turns the member pointer into a few small functions kept in the
// type's FieldInfo list — read (through the ToField that fits the member's type), write and
// check (through FromField) — so the rest of the engine handles every field alike without
// knowing its type. The types a registration refers to must be complete where it is compiled:
// its .cpp includes the headers of the components its references point at.
//
// The engine registers a type when its first component is added. A base class declares what
// it shares in a template RegisterBindings<T> that its derived types call first.
#pragma once

#include <atomic>
#include <charconv>
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldValues.h"

namespace engine {

class Component;
class GameObject;

// An argument of a bound operation: none, bool, int, float or string.
using BindArg = std::variant<bool, int, float, std::string>;
using BindArgs = std::vector<BindArg>;

std::optional<bool> ArgAsBool(const BindArg& a);
std::optional<int> ArgAsInt(const BindArg& a);
std::optional<float> ArgAsFloat(const BindArg& a);
std::string ArgAsString(const BindArg& a);

template <class P>
std::optional<std::decay_t<P>> ConvertArg(const BindArg& a) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgAsBool(a);
    } else if constexpr (std::is_enum_v<D>) {
        auto i = ArgAsInt(a);
        if (!i) return std::nullopt;
        return static_cast<D>(*i);
    } else if constexpr (std::is_integral_v<D>) {
        auto i = ArgAsInt(a);
        if (!i) return std::nullopt;
        return static_cast<D>(*i);
    } else if constexpr (std::is_floating_point_v<D>) {
        auto f = ArgAsFloat(a);
        if (!f) return std::nullopt;
        return static_cast<D>(*f);
    } else {
        static_assert(std::is_same_v<D, std::string>, "bound operations take bool, int, float or string");
        return ArgAsString(a);
    }
}

// One declared field of a component type.
struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&)> read;
    // Writes a value typed by a designer into the field, or into entry `index` of a list
    // field, and returns what was wrong with it. Empty for a read-only field.
    std::function<std::string(Component&, const nlohmann::json&, std::optional<size_t> index,
                              const FindObject&)>
        write;
    // The same checks without a component, before any scene exists (references in form only).
    std::function<std::string(const nlohmann::json&, bool indexed)> check;
    // Whether nothing is assigned; set for the kinds a scene can be required to set.
    std::function<bool(const Component&)> unset;
    bool required = false;
};

// A field a scene must set is left empty: a reference to nothing, an empty list, a template
// without a recipe, no sound.
template <class T>
bool IsUnset(const Ref<T>& r) {
    return !r;
}
template <class T>
bool IsUnset(const std::shared_ptr<T>& p) {
    return !p;
}
template <class T>
bool IsUnset(const std::vector<T>& list) {
    return list.empty();
}
template <class V>
concept CanBeUnset = requires(const V& v) {
    { IsUnset(v) } -> std::same_as<bool>;
};

template <class V>
constexpr bool kIsList = false;
template <class E>
constexpr bool kIsList<std::vector<E>> = true;

class BindingTable {
public:
    // Returns an empty string on success, otherwise what was wrong with the arguments.
    using Fn = std::function<std::string(Component&, const BindArgs&)>;
    // What `Fn` would say about the arguments, without calling anything.
    using ArgCheck = std::function<std::string(const BindArgs&)>;

    static BindingTable& Global();

    void Add(std::string_view type, std::string name, Fn fn, ArgCheck check = {});
    const Fn* Find(std::string_view type, std::string_view op) const;
    // Whether any registered type offers an operation of this name.
    bool AnyTypeHas(std::string_view op) const;
    // Empty when `type` (or, with no type given or one that lacks `op`, some type offering
    // `op`) takes these arguments; otherwise what is wrong with them, naming the type.
    std::string ArgumentProblem(std::string_view op, const BindArgs& args,
                                std::string_view type = {}) const;
    // The operations a registered type offers, by name.
    std::vector<std::string> Operations(std::string_view type) const;
    bool TypeRegistered(std::string_view type) const;
    void MarkRegistered(std::string_view type);

    // A name declared twice for one type is logged as an error and the second one ignored.
    void AddField(std::string_view type, FieldInfo field);
    void RequireLastField(std::string_view type);
    // In the order declared; empty for a type not registered.
    const std::vector<FieldInfo>& Fields(std::string_view type) const;
    const FieldInfo* FindField(std::string_view type, std::string_view name) const;

private:
    struct Op {
        Fn fn;
        ArgCheck check;
    };
    struct Type {
        std::map<std::string, Op, std::less<>> ops;
        std::vector<FieldInfo> fields;
    };
    Type& Entry(std::string_view type);
    std::map<std::string, Type, std::less<>> types_;
};

template <class T>
class BindingBuilder {
public:
    explicit BindingBuilder(BindingTable& table, std::string_view type) : table_(table), type_(type) {}

    // Binds a member function by name; arguments are converted from the caller's values.
    template <class C, class R, class... P>
    BindingBuilder& Op(std::string name, R (C::*fn)(P...)) {
        table_.Add(
            type_, std::move(name),
            [fn](Component& c, const BindArgs& args) -> std::string {
                auto* self = dynamic_cast<C*>(&c);
                if (!self) return "component is not of the bound type";
                return Invoke(*self, fn, args, std::index_sequence_for<P...>{});
            },
            [](const BindArgs& args) {
                std::tuple<std::optional<std::decay_t<P>>...> converted;
                return Convert<P...>(args, converted, std::index_sequence_for<P...>{});
            });
        return *this;
    }

    // Declares a member as a field under its name in code. `inspect` shows it through ToField;
    // when designers can type its kind (see Typable) `set` writes it through FromField.
    template <class C, class V>
        requires(!std::is_function_v<V>)
    BindingBuilder& Field(std::string name, V C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](const Component& c) { return ToField(Self(c).*member); };
        if constexpr (Typable<V>::value) {
            f.write = [member](Component& c, const nlohmann::json& j, std::optional<size_t> index,
                               const FindObject& find) {
                return WriteValue(Self(c).*member, j, index, find);
            };
            f.check = &CheckValue<V>;
        }
        if constexpr (CanBeUnset<V>)
            f.unset = [member](const Component& c) { return IsUnset(Self(c).*member); };
        table_.AddField(type_, std::move(f));
        return *this;
    }

    // A field read and written through the component's accessors, for a value whose change
    // does more than store it (a layout that moves, a level that is clamped).
    template <class G, class S>
    BindingBuilder& Field(std::string name, G get, S set) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        static_assert(Typable<V>::value, "a field with a setter takes values designers can type");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [get](const Component& c) { return ToField(std::invoke(get, Self(c))); };
        f.write = [get, set](Component& c, const nlohmann::json& j, std::optional<size_t> index,
                             const FindObject& find) {
            V value = std::invoke(get, Self(c));
            auto error = WriteValue(value, j, index, find);
            if (error.empty()) std::invoke(set, Self(c), std::move(value));
            return error;
        };
        f.check = &CheckValue<V>;
        table_.AddField(type_, std::move(f));
        return *this;
    }

    // A value `inspect` shows that nobody writes from outside: state the component keeps to
    // itself (a private member) or works out (a const member function, or a lambda taking
    // const T&). A lambda may return the JSON to show as it is.
    template <class G>
    BindingBuilder& Get(std::string name, G get) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [get](const Component& c) -> nlohmann::json {
            decltype(auto) v = std::invoke(get, Self(c));
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, nlohmann::json>)
                return v;
            else
                return ToField(v);
        };
        table_.AddField(type_, std::move(f));
        return *this;
    }

    // Every scene must set the field declared last: the end of a scene build warns about each
    // one left empty. For references, lists, templates and sounds.
    BindingBuilder& Required() {
        table_.RequireLastField(type_);
        return *this;
    }

private:
    static const T& Self(const Component& c) { return static_cast<const T&>(c); }
    static T& Self(Component& c) { return static_cast<T&>(c); }

    template <class V>
    static std::string WriteValue(V& field, const nlohmann::json& j, std::optional<size_t> index,
                                  const FindObject& find) {
        if (!index) return FromField(j, field, find);
        if constexpr (kIsList<V>) {
            if (*index >= field.size())
                return "the list has " + std::to_string(field.size()) + " entries";
            return FromField(j, field[*index], find);
        } else {
            return "the field is not a list";
        }
    }

    template <class V>
    static std::string CheckValue(const nlohmann::json& j, bool indexed) {
        if (!indexed) {
            V scratch{};
            return FromField(j, scratch, nullptr);
        }
        if constexpr (kIsList<V>) {
            typename V::value_type entry{};
            return FromField(j, entry, nullptr);
        } else {
            return "the field is not a list";
        }
    }

    // Fills `converted` from `args`; returns what is wrong with them, or empty.
    template <class... P, size_t... I>
    static std::string Convert(const BindArgs& args,
                               std::tuple<std::optional<std::decay_t<P>>...>& converted,
                               std::index_sequence<I...>) {
        if (args.size() != sizeof...(P))
            return "expects " + std::to_string(sizeof...(P)) + " argument(s), got " +
                   std::to_string(args.size());
        ((std::get<I>(converted) = ConvertArg<P>(args[I])), ...);
        std::string error;
        ((std::get<I>(converted) ? void()
                                 : void(error += "argument " + std::to_string(I + 1) + " '" +
                                                 ArgAsString(args[I]) + "' is not a " +
                                                 ArgTypeName<P>() + "; ")),
         ...);
        if (!error.empty()) error.resize(error.size() - 2);
        return error;
    }

    template <class C, class R, class... P, size_t... I>
    static std::string Invoke(C& self, R (C::*fn)(P...), const BindArgs& args,
                              std::index_sequence<I...> seq) {
        std::tuple<std::optional<std::decay_t<P>>...> converted;
        if (auto error = Convert<P...>(args, converted, seq); !error.empty()) return error;
        (self.*fn)(*std::get<I>(converted)...);
        return {};
    }

    template <class P>
    static const char* ArgTypeName() {
        using D = std::decay_t<P>;
        if constexpr (std::is_same_v<D, bool>) return "bool";
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return "int";
        else if constexpr (std::is_floating_point_v<D>) return "float";
        else return "string";
    }

    BindingTable& table_;
    std::string type_;
};

template <class T>
concept HasBindings = requires(BindingBuilder<T>& b) { T::RegisterBindings(b); };

template <class T>
void EnsureBindingsRegistered() {
    // The table only ever grows, so once a type is in it the look-up by name (made for every
    // component added) is not needed again.
    static std::atomic<bool> known{false};
    if (known.load(std::memory_order_acquire)) return;
    auto& table = BindingTable::Global();
    if (!table.TypeRegistered(T::StaticTypeName())) {
        table.MarkRegistered(T::StaticTypeName());
        if constexpr (HasBindings<T>) {
            BindingBuilder<T> b(table, T::StaticTypeName());
            T::RegisterBindings(b);
        }
    }
    known.store(true, std::memory_order_release);
}

// Calls `op` on every component of `target` whose type offers it (as a designer's event does),
// enabled or not, skipping those already being destroyed. Returns how many components took the call; `error` receives argument problems.
int SendMessage(GameObject& target, std::string_view op, const BindArgs& args = {},
                std::string* error = nullptr);

// Writes one declared field of `c` from a value typed by a designer; `path` is the field's name,
// or "name[i]" for one entry of a list. Returns what was wrong, or empty.
std::string SetField(Component& c, std::string_view path, const nlohmann::json& value,
                     const FindObject& find);
// The same checks for a registered type before any of its components exists: the field,
// whether it can be written, and the kind of the value (references in form only).
std::string CheckSetField(std::string_view type, std::string_view path,
                          const nlohmann::json& value);
// The required fields of `c` that are still empty, by name.
std::vector<std::string> UnsetRequiredFields(const Component& c);

}  // namespace engine
