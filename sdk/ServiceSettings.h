// The settings of the outside services the game talks to (ad networks, consent, analytics, remote
// configuration): unit ids and keys, the sandbox networks' behaviour, the collector's address.
// The built-in defaults are designer data; a settings file may change any value they hold, and
// the defaults are also the schema: a key they lack or a value of another type is named in a
// message and the default stands, so a bad file never stops the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class ServiceSettings {
  public:
    explicit ServiceSettings(nlohmann::json defaults = nlohmann::json::object());

    // Lays `overrides` (an object) over the values. Returns one message per value left alone.
    std::vector<std::string> Apply(const nlohmann::json& overrides);
    // A settings file is written by hand; anything larger is not one.
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // Reads a settings file and applies it. Returns what was wrong, each problem once; a file
    // that cannot be read (not a regular file, larger than kMaxFileBytes) or is not JSON
    // changes nothing.
    std::vector<std::string> ApplyFile(const std::filesystem::path& file);

    // Changes one value by its dotted path ("sandbox.mediation.rewarded.fill") from text: JSON
    // ("0.5", "[1, 2]", "true", "\"No fill\"") or a bare word taken as text. Returns why the
    // value was refused, or empty once it is set.
    std::string Set(std::string_view path, std::string_view text);

    // The value at a dotted path, or null when there is none.
    const nlohmann::json* Find(std::string_view path) const;
    // The built-in default at a dotted path, or null when there is none.
    const nlohmann::json* FindDefault(std::string_view path) const;
    // Typed reads of values the defaults hold; a missing path or another type throws
    // std::out_of_range naming the path (a fault in the caller, not in a settings file).
    double Number(std::string_view path) const;
    std::string Text(std::string_view path) const;
    bool Flag(std::string_view path) const;

    const nlohmann::json& All() const { return values_; }
    // What a value must be to stand where `like` stands in the defaults ("a whole number",
    // "a list of numbers", "text"), as the messages about a file name it.
    static std::string ShapeName(const nlohmann::json& like);
    // A new number whenever a value may have changed (unique across all settings objects), so
    // a reader can keep what it worked out from them until then.
    uint64_t version() const { return version_; }

    // The settings of this run: what the command line loaded, or empty until it does.
    static ServiceSettings& Current();
    static void Install(ServiceSettings settings);

  private:
    const nlohmann::json& Typed(std::string_view path, nlohmann::json::value_t type) const;

    static uint64_t NextVersion();

    nlohmann::json defaults_;
    nlohmann::json values_;
    uint64_t version_ = NextVersion();
};

}  // namespace sdk
