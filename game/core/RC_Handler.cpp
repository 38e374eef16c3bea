/*
 * Keeps one table that ties remote keys to the static tunable fields, and uses it both to list the
 * current values and to overwrite them from a key and value list. When the component is created
 * and wins the singleton claim, it runs the fetch step, which here passes an empty list, and then
 * makes sure the store holds a player identifier. The fields are static, so readers such as
 * GlobalValues need no instance, and a changed number shows at their next read.
 */
#include "game/core/RC_Handler.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/core/Singleton.h"

namespace loom {
namespace {

struct Field {
  const char* key;
  // The pointer's type also fixes which kind of value the key accepts, since ReadConfigValues asks
  // for exactly the pointed-to type.
  std::variant<bool*, int*, float*> field;
};

// The remote configuration's order.
const std::vector<Field>& Fields() {
  // Built on the first call and reused afterwards. A tunable without a row here is missing from
  // SetupRemoteConfig's list, and its key is ignored with a warning.
  static const std::vector<Field> fields = {
      {"Android_OpenAD_Enabled", &RC_Handler::OpenAds},
      {"Android_banner", &RC_Handler::bannerStartLevel},
      {"Android_Win_Panel", &RC_Handler::winPanelStartLevel},
      {"Android_Interstitial", &RC_Handler::interstitialStartLevel},
      {"Android_Interstitial_Cooldown", &RC_Handler::adCoolDown},
      {"Android_GiftAd_Time_CoolDown", &RC_Handler::giftAdTimeCoolDown},
      {"Android_Gift_coins", &RC_Handler::giftCoins},
      {"Android_gift_nut_count", &RC_Handler::nutCountForGift},
      {"Android_Defaul_Undo", &RC_Handler::defaultUndo},
      {"Android_Defaul_ExtraSpace", &RC_Handler::defaultExtraSpace},
      {"Android_Defaul_Swaps", &RC_Handler::defaultSwaps},
      {"Android_Defaul_Magnet", &RC_Handler::defaultMagnet},
      {"Android_Price_PerkQuickSort", &RC_Handler::priceQuickSort},
      {"Android_Price_PerkSwap", &RC_Handler::priceSwap},
      {"Android_Price_PerkMegaSort", &RC_Handler::priceMegaSort},
      {"Android_Price_Revive", &RC_Handler::priceRevive},
      {"Android_MegaSort_Nut_Count", &RC_Handler::megaSortNutCount},
      {"Android_Perk_Reward_Delay", &RC_Handler::perkRewardLevelDelay},
      {"Android_Reward_Coins_Shop", &RC_Handler::rewardCoinsShop},
      {"Android_LvlComplete_Reward", &RC_Handler::Level_Complete_reward},
  };
  return fields;
}

}  // namespace

RC_Handler::Defaults RC_Handler::SetupRemoteConfig() {
  Defaults out;
  for (const auto& f : Fields())
    std::visit([&](auto* p) { out.emplace_back(f.key, Value(*p)); }, f.field);
  return out;
}

void RC_Handler::FetchRemoteConfig() {
  // No remote service on this platform: the built-in defaults are the settings.
  ReadConfigValues({});
}

// Entries are handled one by one, so a rejected one leaves its field as it was and the rest still
// apply.
void RC_Handler::ReadConfigValues(const Defaults& values) {
  for (const auto& entry : values) {
    const std::string& key = entry.first;
    const Value& value = entry.second;
    bool applied = false;
    for (const auto& f : Fields()) {
      if (key != f.key) continue;
      std::visit(
          [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            // The match is exact, with no conversion: an int 2 sent for Level_Complete_reward, a
            // float, gives null here and is ignored, while 2.0f is taken.
            const T* v = std::get_if<T>(&value);
            // Every number here is a count, a price, a level, seconds or a factor: a negative
            // one (or a float that is no number) would show as a "-3" stock or a price that pays.
            if constexpr (std::is_same_v<T, float>)
              if (v && !(std::isfinite(*v) && *v >= 0)) v = nullptr;
            if constexpr (std::is_same_v<T, int>)
              if (v && *v < 0) v = nullptr;
            if (v) {
              *p = *v;
              applied = true;
            }
          },
          f.field);
    }
    // An unknown key, a wrong kind and a refused number all end here, because each leaves
    // `applied` false.
    if (!applied) engine::Log::Warning("Remote config: ignored value for '" + key + "'");
  }
}

void RC_Handler::logSkip_level(bool) {}

// These numbers repeat the initialisers in the header, so change both together. Booster counts
// already in the store are not touched.
void RC_Handler::RestoreDefaults() {
  adCoolDown = 80;
  giftAdTimeCoolDown = 25;
  OpenAds = true;
  Level_Complete_reward = 1.0f;
  defaultUndo = defaultExtraSpace = defaultSwaps = defaultMagnet = 1;
  priceQuickSort = 70;
  priceSwap = 100;
  priceMegaSort = 250;
  priceRevive = 50;
  megaSortNutCount = 15;
  giftCoins = 5;
  nutCountForGift = 45;
  bannerStartLevel = 1;
  interstitialStartLevel = 4;
  winPanelStartLevel = 4;
  perkRewardLevelDelay = 3;
  rewardCoinsShop = 50;
}

void RC_Handler::EnsurePlayerIdentifier() {
  auto& store = engine::Store::Get();
  // Both the flag and a non-empty identifier are needed to keep the old one; if either is missing,
  // a new identifier is written.
  if (store.ReadInt("isNewItemsUnlock", 0) != 0 && !store.ReadString("uuid").empty()) return;
  // Version-4 GUID in its standard hyphenated form.
  engine::Rng rng(engine::Random::Shared().Next() ^ 0x5eedULL);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(rng.Next() & 0xff);
  // The high four bits become the version, 4, and the low four stay random: 0xab turns into 0x4b.
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  // The top two bits become binary 10, the standard variant: 0xff turns into 0xbf.
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  store.WriteString("uuid", text);
  store.WriteInt("isNewItemsUnlock", 1);
}

void RC_Handler::Created() {
  if (!ClaimSingleton(instance, this)) return;
  SetupRemoteConfig();
  FetchRemoteConfig();
  EnsurePlayerIdentifier();
}

void RC_Handler::Destroyed() {
  ReleaseSingleton(instance, this);
}

}  // namespace loom
