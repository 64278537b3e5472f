// Designer bindings: the operations a component type offers by name to buttons, animation
// and path events, scene recipes and scenario scripts. A component type declares them in a
// static RegisterBindings(BindingBuilder<T>&); the engine registers a type when its first
// component is added.
#pragma once

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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

private:
    struct Entry {
        Fn fn;
        ArgCheck check;
    };
    std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> ops_;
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

private:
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
    auto& table = BindingTable::Global();
    if (table.TypeRegistered(T::StaticTypeName())) return;
    table.MarkRegistered(T::StaticTypeName());
    if constexpr (HasBindings<T>) {
        BindingBuilder<T> b(table, T::StaticTypeName());
        T::RegisterBindings(b);
    }
}

// Calls `op` on every component of `target` whose type offers it (as a designer's event does),
// enabled or not, skipping those already being destroyed. Returns how many components took the call; `error` receives argument problems.
int SendMessage(GameObject& target, std::string_view op, const BindArgs& args = {},
                std::string* error = nullptr);

}  // namespace engine
