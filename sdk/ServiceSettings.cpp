/*
 * Keeps two JSON trees: the built-in defaults, which the methods here only read, and the current
 * values laid over them. A whole object, a file and a single path with its text all end in Apply,
 * where ApplyInto checks each entry against the default at the same place, stores the good ones
 * and lists the rest as problems. Reading walks a dotted path through one of the trees, and the
 * typed getters throw when nothing suitable is there. One shared instance is reached through
 * Current and replaced by Install.
 */
#include "sdk/ServiceSettings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/OutsideInput.h"
#include "sdk/SandboxKind.h"

namespace sdk {

namespace {

std::string TypeName(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// Whether `value` may stand where the defaults hold `like`: the same kind, whole numbers where
// the default is whole, and list items of the kind the default's items have.
bool SameShape(const nlohmann::json& like, const nlohmann::json& value) {
    if (like.is_number_integer() || like.is_number_unsigned()) {
        if (value.is_number_integer() || value.is_number_unsigned()) return true;
        if (!value.is_number_float()) return false;
        // A whole number written with a point (4.0); nothing too large to be one.
        const double d = value.get<double>();
        // 4.0 passes and 4.5 does not, as its floor is 4. The bound lies just under 2^63, about
        // 9.22e18, so an accepted number still fits a signed 64-bit integer.
        return std::isfinite(d) && std::floor(d) == d && std::abs(d) < 9.0e18;
    }
    if (like.is_number()) return value.is_number();
    if (like.is_array()) {
        if (!value.is_array()) return false;
        // An empty default gives no item to compare with, so it takes a list of anything.
        if (like.empty()) return true;
        // Only the default's first item counts: a default of [1, 2.5] starts with a whole number
        // and so refuses [0.5, 2].
        for (const auto& item : value)
            if (!SameShape(like.front(), item)) return false;
        return true;
    }
    return like.type() == value.type();
}

std::string ItemsName(const nlohmann::json& like) {
    if (like.is_number_integer() || like.is_number_unsigned()) return "a whole number";
    if (!like.is_array() || like.empty()) return TypeName(like);
    // Cuts the article off the item's name: for [0.5, 2], "a number" becomes "a list of numbers".
    return "a list of " + TypeName(like.front()).substr(TypeName(like.front()).find(' ') + 1) + "s";
}

// Why a value of the right shape still cannot be used where it stands (a chance above 1, a
// region nobody knows), or empty.
std::string RangeProblem(const std::string& path, const nlohmann::json& value) {
    // Runs only after SameShape has accepted the value, so a setting whose default is a number can
    // be converted to double below.
    constexpr std::string_view sandbox = "sandbox.";
    if (path.starts_with(sandbox)) return SandboxValueProblem(path.substr(sandbox.size()), value);
    if (path == "device.notificationPermission" &&
        !(value == "granted" || value == "denied" || value == "notDetermined"))
        return "should be granted, denied or notDetermined";
    // The analytics outbox and uploader cannot work below these.
    static const std::pair<std::string_view, double> atLeast[] = {
        {"analytics.outboxMaxEvents", 0},
        {"analytics.uploadBatchSize", 1},
        {"analytics.backoffCapSeconds", 1},
        {"analytics.uploadTimeoutSeconds", 0.1}};
    // An uploadBatchSize of 0 is refused with "should be a number of at least 1.0".
    for (const auto& [where, least] : atLeast)
        if (path == where && !(value.get<double>() >= least))
            return "should be a number of at least " + nlohmann::json(least).dump();
    return {};
}

// Lays `overrides` over `values`. Each value is held to the shape of the built-in default at its
// place, never to the value an earlier override left there: a chance set to 1 still takes 0.5.
void ApplyInto(nlohmann::json& values, const nlohmann::json& defaults,
               const nlohmann::json& overrides, const std::string& prefix,
               std::vector<std::string>& problems) {
    for (const auto& [key, value] : overrides.items()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        auto it = values.find(key);
        const auto like = defaults.find(key);
        // Overrides can never add a key; it must exist in both trees.
        if (it == values.end() || like == defaults.end()) {
            problems.push_back("unknown setting '" + path + "'");
        } else if (it->is_object()) {
            // Sections merge key by key, so the siblings of an overridden key keep their values.
            if (value.is_object())
                ApplyInto(*it, *like, value, path, problems);
            else
                problems.push_back("'" + path + "' should be an object, not " + TypeName(value));
        } else if (!SameShape(*like, value)) {
            problems.push_back("'" + path + "' should be " + ItemsName(*like) + ", not " +
                               TypeName(value));
        } else if (auto problem = RangeProblem(path, value); !problem.empty()) {
            problems.push_back("'" + path + "' " + problem + ", not " + value.dump());
        } else {
            *it = value;
        }
    }
}

}  // namespace

std::string ServiceSettings::ShapeName(const nlohmann::json& like) { return ItemsName(like); }

namespace {

const nlohmann::json* FindIn(const nlohmann::json& values, std::string_view path) {
    // An empty path returns the root itself. The result points into the tree, so it must not be
    // kept across a change to the settings.
    const nlohmann::json* at = &values;
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return at;
}

}  // namespace

// The copy has to happen before the move. Members are initialised in the order they are declared,
// so defaults_ must stay declared ahead of values_.
ServiceSettings::ServiceSettings(nlohmann::json defaults)
    : defaults_(defaults), values_(std::move(defaults)) {}

std::vector<std::string> ServiceSettings::Apply(const nlohmann::json& overrides) {
    std::vector<std::string> problems;
    if (!overrides.is_object()) {
        problems.push_back("the settings should be a JSON object, not " + TypeName(overrides));
        return problems;
    }
    ApplyInto(values_, defaults_, overrides, "", problems);
    // Changes even when every entry was refused; only a non-object leaves it alone.
    version_ = NextVersion();
    return problems;
}

std::vector<std::string> ServiceSettings::ApplyFile(const std::filesystem::path& file) {
    std::string text, why;
    nlohmann::json doc;
    // This failure and the next return before Apply, so values and version stay as they were.
    if (!engine::ReadOutsideFile(file, kMaxFileBytes, text, why))
        return {why + "; the defaults stand"};
    // Not JSON, too deep, or a number too large for any setting (1e999).
    if (!engine::ParseOutsideJson(text, doc, why))
        return {"'" + file.string() + "' is not valid JSON (" + why + "); the defaults stand"};
    auto problems = Apply(doc);
    for (auto& p : problems) p = file.string() + ": " + p + "; it keeps its default";
    return problems;
}

std::string ServiceSettings::Set(std::string_view path, std::string_view text) {
    if (auto deep = engine::JsonDepthProblem(text); !deep.empty()) return "the value is " + deep;
    nlohmann::json value;
    try {
        // 0.5 becomes a number and true a boolean; a bare word such as granted is not JSON and is
        // kept as text, so it needs no quotes.
        value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        return "'" + std::string(text) + "' is too large a number for any setting";
    } catch (const nlohmann::json::parse_error&) {
        value = std::string(text);
        // dump() throws on invalid UTF-8. Trying it here keeps the later problem messages, which
        // dump the value, from throwing.
        try {
            (void)value.dump();
        } catch (const nlohmann::json::type_error&) {
            return "the value is not UTF-8 text";
        }
    }
    // Find would answer an empty path with the whole tree, hence the separate test.
    if (path.empty() || !Find(path)) return "unknown setting '" + std::string(path) + "'";
    std::vector<std::string> keys;
    for (size_t begin = 0; begin <= path.size();) {
        // The min turns "no more dots" into the end of the path, so the last key is taken and
        // begin then passes the size, ending the loop.
        const auto dot = std::min(path.find('.', begin), path.size());
        keys.emplace_back(path.substr(begin, dot - begin));
        begin = dot + 1;
    }
    nlohmann::json overrides = std::move(value);
    // Wraps from the innermost key outwards: "a.b" with 0.5 becomes {"b": 0.5}, then {"a": {"b":
    // 0.5}}.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        overrides = nlohmann::json::object({{*key, std::move(overrides)}});
    auto problems = Apply(overrides);
    // An object given for a section can raise several problems; the first is returned, and its
    // accepted entries stay applied.
    return problems.empty() ? std::string() : problems.front();
}

const nlohmann::json* ServiceSettings::Find(std::string_view path) const {
    return FindIn(values_, path);
}

const nlohmann::json* ServiceSettings::FindDefault(std::string_view path) const {
    return FindIn(defaults_, path);
}

const nlohmann::json& ServiceSettings::Typed(std::string_view path,
                                             nlohmann::json::value_t type) const {
    const auto* v = Find(path);
    // number_float stands for any number here, so a setting stored as the integer 100 can still be
    // read by Number.
    const bool number = type == nlohmann::json::value_t::number_float;
    if (!v || (number ? !v->is_number() : v->type() != type))
        throw std::out_of_range("no setting '" + std::string(path) + "' of that type");
    return *v;
}

double ServiceSettings::Number(std::string_view path) const {
    return Typed(path, nlohmann::json::value_t::number_float).get<double>();
}

std::string ServiceSettings::Text(std::string_view path) const {
    return Typed(path, nlohmann::json::value_t::string).get<std::string>();
}

bool ServiceSettings::Flag(std::string_view path) const {
    return Typed(path, nlohmann::json::value_t::boolean).get<bool>();
}

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings current;
    return current;
}

// Assigns into the same object, so references from Current stay good, but pointers from Find do
// not.
void ServiceSettings::Install(ServiceSettings settings) { Current() = std::move(settings); }

uint64_t ServiceSettings::NextVersion() {
    // Shared by all instances, so no two calls to Apply get the same number, on any thread; the
    // first is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace sdk
