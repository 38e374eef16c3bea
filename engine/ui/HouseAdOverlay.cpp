/*
 * Puts three kinds of surface on screen (advert, consent dialog, banner), each under a root node
 * of its own that outlives scene loads. Each Present call makes the root, lets page_ dress it,
 * then keeps a reference that later tells whether that surface is up. Callbacks are handed on or
 * answered on the spot, so a caller gets its "no" even when there is no page. Consent state lives
 * in a shared object, because the dialog's buttons hold it as well as the overlay.
 */
#include "engine/ui/HouseAdOverlay.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HouseAdPage.h"
#include "engine/ui/HouseAdScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

namespace {

// The draw order ranks the surfaces: consent (32010) lies over an advert (32000), which lies over
// the banner (31000), so a question can be answered while an advert runs.
Node* Root(const char* name, int order) {
  Node* n = Node::CreateWith<BoxTransform>(name);
  n->Add<Canvas>()->SetDrawOrder(order);
  Scenes::KeepAcrossLoads(n);
  return n;
}

// An image stretched over `parent`: it takes every tap, so nothing beneath reacts.
Node* Backdrop(Node* parent, const char* name) {
  Node* n = ui::Fill(name, parent);
  n->Add<Image>();
  return n;
}

}  // namespace

HouseAdOverlay::HouseAdOverlay(std::shared_ptr<const HouseAdPage> page) : page_(std::move(page)) {}

void HouseAdOverlay::PresentAdvert(AdKind kind, double seconds, std::function<void(bool)> onClosed) {
  if (HouseAdScreen* old = advert_.get(); old && !old->closed()) {
    Log::Warning("House ads: a new advert replaces one still on screen");
    old->Dismiss();
  }
  if (!page_) {
    Log::Error("House ads: no page to show; the advert ends unwatched");
    if (onClosed) onClosed(false);
    return;
  }
  Node* root = Root("HouseAdvert", kAdvertOrder);
  HouseAdScreen::View view = page_->BuildAdvert(Backdrop(root, "Backdrop"), kind);
  auto* screen = root->Add<HouseAdScreen>();
  // The view must be built by now: Setup takes over its parts together with the callback.
  screen->Setup(kind, seconds, std::move(view), std::move(onClosed));
  advert_ = screen;
}

void HouseAdOverlay::PresentConsent(std::function<void(bool)> onDecided) {
  // consent_ itself is never null; a set root is what marks a dialog as open.
  if (consent_->root) {
    // One dialog at a time: the earlier question is answered "no" and the new one waits.
    Log::Warning("House ads: the consent dialog is already open");
    auto earlier = std::move(consent_->onDecided);
    // The open dialog stays up and its buttons now answer the new question, as they share this
    // state. The swap comes before the call so that an earlier callback that asks again finds the
    // new question in place.
    consent_->onDecided = std::move(onDecided);
    if (earlier) earlier(false);
    return;
  }
  if (!page_) {
    Log::Error("House ads: no page to show; consent is declined");
    if (onDecided) onDecided(false);
    return;
  }
  // Each dialog gets fresh state, so a late tap on an old dialog's button finds that dialog's root
  // empty and cannot answer this one.
  consent_ = std::make_shared<Consent>();
  consent_->onDecided = std::move(onDecided);
  Node* root = Root("ConsentDialog", kConsentOrder);
  HouseAdPage::ConsentButtons buttons = page_->BuildConsent(Backdrop(root, "Dim"));
  std::shared_ptr<Consent> state = consent_;
  if (Button* yes = buttons.accept.get()) yes->clicked().Subscribe([state] { state->Answer(true); });
  if (Button* no = buttons.decline.get()) no->clicked().Subscribe([state] { state->Answer(false); });
  consent_->root = root;
}

// The first answer wins: it empties root, so a second tap returns false. Everything is cleared
// before the callback runs, which lets the callback open another dialog, and no member is touched
// after it.
bool HouseAdOverlay::Consent::Answer(bool granted) {
  if (!root) return false;
  Destroy(root.get());
  root = nullptr;
  auto done = std::move(onDecided);
  onDecided = nullptr;
  if (done) done(granted);
  return true;
}

bool HouseAdOverlay::IsShowingAdvert() const { return advert_ && !advert_->closed(); }

bool HouseAdOverlay::IsAskingConsent() const { return static_cast<bool>(consent_->root); }

bool HouseAdOverlay::AnswerConsent(bool granted) { return consent_->Answer(granted); }

void HouseAdOverlay::SetBannerVisible(bool visible) {
  // Asking for the state already in place does nothing, so repeated calls never stack a second
  // banner.
  if (visible == static_cast<bool>(banner_)) return;
  if (!visible) {
    Destroy(banner_.get());
    banner_ = nullptr;
    return;
  }
  if (!page_) {
    Log::Error("House ads: no page to show; the banner stays hidden");
    return;
  }
  Node* root = Root("HouseBanner", kBannerOrder);
  Node* strip = ui::Rect("Strip", root, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
  auto* rt = strip->transformAs<BoxTransform>();
  // Anchors at both bottom corners tie the width to the root's. With a size offset of {0, 150} the
  // strip is exactly as wide as the root and 150 units tall, and the bottom pivot makes it grow
  // upwards from the edge.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeOffset({0, kBannerHeight});
  rt->SetAnchoredPosition({0, 0});
  strip->Add<Image>();
  page_->BuildBanner(strip);
  banner_ = root;
}

}  // namespace engine
