#pragma once
// Loomlight's house adverts, drawn in the game's own style: the full-screen advert (a gradient
// backdrop, a heart of thread pixels half woven among a few coils, the big title, the tagline,
// a "free to play" badge, a countdown ring and a close button), the consent dialog (a paper
// card under a ribbon) and the banner ("Loomlight — Weave every picture, one coil at a time").
// The game hands it to the engine's HouseAdOverlay at boot (Install).
#include "engine/ui/HouseAdPage.h"

namespace loom {

class GameAdPage : public engine::HouseAdPage {
 public:
  engine::HouseAdScreen::View BuildAdvert(engine::Node* backdrop, engine::AdKind kind) const override;
  ConsentButtons BuildConsent(engine::Node* backdrop) const override;
  void BuildBanner(engine::Node* strip) const override;

  // The status line under the advert for the whole seconds still to run.
  static std::string StatusText(engine::AdKind kind, int secondsLeft);

  // Makes the desktop's advert presenter a HouseAdOverlay showing this page.
  static void Install();
};

}  // namespace loom
