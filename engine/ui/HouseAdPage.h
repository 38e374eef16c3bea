#pragma once
// What the house adverts look like: a page the program hands to HouseAdOverlay. The overlay
// owns the canvases, the countdown, the answers and the lifetimes, and builds the surfaces
// every page stands on (a full-screen backdrop that takes every tap, the banner's strip); the
// page dresses them with its art and its words and hands back the parts the overlay drives.
#include <string>

#include "engine/core/Object.h"
#include "engine/services/AdKind.h"
#include "engine/ui/HouseAdScreen.h"

namespace engine {

class Button;
class Node;

class HouseAdPage {
 public:
  // The consent dialog's two answers.
  struct ConsentButtons {
    Ref<Button> accept;
    Ref<Button> decline;
  };

  virtual ~HouseAdPage() = default;

  // The full-screen advert of `kind`, built on `backdrop` (an image stretched over the screen
  // that takes every tap, so nothing beneath reacts). Returns the parts the countdown drives;
  // any may be left empty.
  virtual HouseAdScreen::View BuildAdvert(Node* backdrop, AdKind kind) const = 0;
  // The consent dialog, built on `backdrop` (as above). Returns its two buttons.
  virtual ConsentButtons BuildConsent(Node* backdrop) const = 0;
  // The banner, built on `strip` (an image along the bottom of the screen, the full width and
  // HouseAdOverlay::kBannerHeight reference units tall).
  virtual void BuildBanner(Node* strip) const = 0;
};

}  // namespace engine
