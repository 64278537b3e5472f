// Names of the objects the sandbox ad networks put on screen, so players' stand-ins (the
// autoplay bot, scenario scripts, tests) can find and press them like a player would.
#pragma once

namespace sdk::sandbox_names {

// The full-screen ad overlay and its close button (present once the ad may be closed).
inline constexpr const char* kAdOverlay = "AdOverlay";
inline constexpr const char* kAdCloseButton = "AdCloseBtn";
// The overlay's countdown text, and the close button's caption before and after the ad has
// run its full length (a rewarded ad may be skipped, forfeiting the reward).
inline constexpr const char* kAdCountdown = "AdCountdown";
inline constexpr const char* kSkipCaption = "Skip";
inline constexpr const char* kCloseCaption = "Close";
// The consent form and its two buttons.
inline constexpr const char* kConsentForm = "ConsentForm";
inline constexpr const char* kConsentCard = "Card";  // holds the two buttons
inline constexpr const char* kConsentAcceptButton = "ConsentAcceptBtn";
inline constexpr const char* kConsentRefuseButton = "ConsentRefuseBtn";
// Banner and medium-rectangle views: this prefix, the network and the kind
// ("AdBanner_direct_banner2", "AdBanner_mediation_banner").
inline constexpr const char* kBannerPrefix = "AdBanner_";

}  // namespace sdk::sandbox_names
