/*
 * Sells and applies board themes. Ownership is a set of bits in GlobalValues indexed by scheme,
 * while cards and calls use the offer's index, so the code goes through OfferAt to get from one to
 * the other. Choose checks, pays, records the purchase and puts the theme on, then has Refresh
 * redraw every card from the stored state.
 */
#include "game/home/SkinsHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "game/audio/SFXManager.h"
#include "game/core/Singleton.h"
#include "game/i18n/Localization.h"
#include "game/shell/CoinsManager.h"

namespace loom {

namespace {

bool Valid(int offer) { return offer >= 0 && offer < kSkinOfferCount; }

const SkinOffer& OfferAt(int offer) { return kSkinOffers[static_cast<std::size_t>(offer)]; }

}  // namespace

void SkinsHandler::Created() { ClaimSingleton(instance, this, false); }

void SkinsHandler::Destroyed() { ReleaseSingleton(instance, this); }

bool SkinsHandler::Owns(int offer) {
  if (!Valid(offer)) return false;
  const SkinOffer& o = OfferAt(offer);
  // Schemes are bits: a stored 5 (binary 101) owns schemes 0 and 2, which are offers 1 and 3. A
  // negative scheme is caught first, as shifting by it would be undefined.
  return o.price == 0 || o.scheme < 0 || (GlobalValues::OwnedSkins() >> o.scheme & 1);
}

bool SkinsHandler::InUse(int offer) {
  return Valid(offer) && OfferAt(offer).scheme == GlobalValues::SkinInUse();
}

void SkinsHandler::Choose(int offer) {
  if (!Valid(offer)) {
    engine::Log::Warning("SkinsHandler: no theme " + std::to_string(offer));
    return;
  }
  const SkinOffer& o = OfferAt(offer);
  if (!Owns(offer)) {
    // The wallet refuses a price beyond the balance with its own toast.
    if (GlobalValues::Coins() < o.price) {
      // Nothing is bought or put on here: the call is made for its refusal, and the return leaves
      // the chosen theme as it was.
      if (CoinsManager::instance) CoinsManager::instance->DeductCoins(o.price);
      else engine::Log::Warning("SkinsHandler: not enough coins for " + std::string(o.name));
      return;
    }
    CoinsManager::Spend(o.price);
    // Adds one bit and keeps the rest: owning 1 and buying scheme 2 gives 1 | 4 = 5.
    GlobalValues::SetOwnedSkins(GlobalValues::OwnedSkins() | 1 << o.scheme);
    SFXManager::PlayCue(SoundType::CoinCollect);
  } else {
    SFXManager::PlayCue(SoundType::Click);
  }
  GlobalValues::SetChosenSkin(o.scheme);
  Refresh();
}

void SkinsHandler::Refresh() {
  for (int i = 0; i < kSkinOfferCount; ++i) {
    Card& card = cards[static_cast<std::size_t>(i)];
    const bool owned = Owns(i);
    const bool inUse = InUse(i);
    if (card.action) {
      card.action->SetText(!owned ? std::to_string(OfferAt(i).price)
                                  : Localization::Translate(inUse ? "In use" : "Use"));
    }
    if (card.coin) card.coin->SetShown(!owned);
    if (card.face) card.face->SetSprite(!owned ? buyFace : inUse ? inUseFace : useFace);
    if (card.chosenFrame) card.chosenFrame->SetShown(inUse);
  }
}

void SkinsHandler::onFeaturePanelEnable() {
  if (panelLockObj) panelLockObj->SetShown(!isFeatureUnlocked());
  Refresh();
}

// "Choose0" to "Choose6": the offers in the panel's order, for scripts.
bool SkinsHandler::CallOperation(std::string_view name) {
  constexpr std::string_view prefix = "Choose";
  // Exactly one character must follow the prefix; anything outside 0 to 6 fails Valid and goes on
  // to the base class, as "Choose7" does.
  if (name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix) {
    const int offer = name.back() - '0';
    if (Valid(offer)) {
      Choose(offer);
      return true;
    }
  }
  return FeatureSystem::CallOperation(name);
}

}  // namespace loom
