#pragma once
// The kinds of full-screen advert, and their names in config.json and the log.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class AdKind { Interstitial = 0, RewardedVideo = 1, RewardedInterstitial = 2, AppOpen = 3 };

inline constexpr std::array<AdKind, 4> kAdKinds{AdKind::Interstitial, AdKind::RewardedVideo,
                                                AdKind::RewardedInterstitial, AdKind::AppOpen};

constexpr std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewardedVideo";
    case AdKind::RewardedInterstitial: return "rewardedInterstitial";
    case AdKind::AppOpen: return "appOpen";
  }
  return "?";
}

inline std::optional<AdKind> AdKindFromName(std::string_view name) {
  for (AdKind k : kAdKinds)
    if (AdKindName(k) == name) return k;
  return std::nullopt;
}

// Rewarded adverts report whether they were watched to the end.
constexpr bool IsRewarded(AdKind kind) {
  return kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial;
}

constexpr std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace engine
