/*
 * Opens and closes the game's panels, with one of them current at a time. showPanel finds a panel
 * by its type, in panelsList or under a feature node, and brings it in with a pop when a dialog
 * opens on its own, or with a slide. currPanel and the game's pause flag are shared by all these
 * paths. Closing ends in a callback after the tween, by which time another panel may be current,
 * so the callbacks compare currPanel with their own panel before clearing it.
 */
#include "game/shell/GenericUI.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Services.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/core/Singleton.h"
#include "game/services/MyAdHandler.h"
#include "game/shell/CoinsManager.h"
#include "game/shell/Toast.h"

namespace loom {

using namespace engine;

namespace {

// Calls a named operation on every component of a feature node that has it.
void Send(Node* node, std::string_view operation) {
  if (!node) return;
  // The return value is dropped: a component that does not know the operation is simply passed
  // over.
  for (const auto& c : node->components()) c->CallOperation(operation);
}

}  // namespace

void GenericUI::Created() { ClaimSingleton(instance, this); }

void GenericUI::Started() {
  // A duplicate must not hand over its label or subscribe, or scene loads would be handled twice.
  if (instance != this) return;
  if (CoinsManager::instance && genericCoinTxt)
    CoinsManager::instance->SetCoinText(genericCoinTxt.get());
  if (!subscribed_) {
    sceneLoaded_ = Scenes::Loaded().Subscribe([this](Scene& s) { OnLoadNewScence(s); });
    subscribed_ = true;
  }
}

void GenericUI::Destroyed() {
  // The callback holds this object, so it has to be removed before the object goes.
  if (subscribed_) Scenes::Loaded().Unsubscribe(sceneLoaded_);
  subscribed_ = false;
  // currPanel is static and outlives the object. Only the navigator in charge clears it; a
  // duplicate going away must leave the open panel alone.
  if (instance == this) currPanel = nullptr;
  ReleaseSingleton(instance, this);
}

// Null covers both an index outside the list and a slot left empty, so callers need a single
// check.
BoxTransform* GenericUI::PanelAt(int index) const {
  if (index < 0 || index >= static_cast<int>(panelsList.size())) return nullptr;
  return panelsList[index].get();
}

// Searches the list for the current panel. A panel found under a feature node may be absent from
// the list; the result is then -1 and hideActivePanel does nothing.
int GenericUI::CurrentIndex() {
  if (!instance || !currPanel) return -1;
  for (std::size_t i = 0; i < instance->panelsList.size(); ++i)
    if (instance->panelsList[i].get() == currPanel.get()) return static_cast<int>(i);
  return -1;
}

BoxTransform* GenericUI::FirstChildOf(const Ref<Node>& feature) {
  if (!feature || feature->childCount() == 0) return nullptr;
  return feature->child(0)->transformAs<BoxTransform>();
}

BoxTransform* GenericUI::ContentOf(BoxTransform* panel) {
  if (!panel || panel->node()->childCount() == 0) return nullptr;
  return panel->node()->child(0)->transformAs<BoxTransform>();
}

// Covers the three things the animations below move: the panel's position, its image's fade and
// its content's scale. Each open or close calls this first, so that an older tween cannot pull
// against the new one.
void GenericUI::StopAnimations(BoxTransform* panel) {
  if (!panel) return;
  KillTweens(panel);
  if (Image* image = panel->node()->Get<Image>()) KillTweens(image);
  if (BoxTransform* content = ContentOf(panel)) KillTweens(content);
}

void GenericUI::HideAtOnce(BoxTransform* panel) {
  if (!panel) return;
  StopAnimations(panel);
  panel->node()->SetShown(false);
  // An animation stopped half-way leaves a partial scale or offset; both are put back so the panel
  // is whole when next shown.
  if (BoxTransform* content = ContentOf(panel)) content->SetLocalScale(Vec3::One());
  panel->SetAnchoredPosition({0, 0});
}

void GenericUI::showPanel(PanelType panel) {
  GenericUI* self = instance;
  const int index = static_cast<int>(panel);
  if (!self || index < 0 || index >= kPanelSlots) return;
  switch (panel) {
    case PanelType::hourlyReward:
    case PanelType::Settings:
    case PanelType::DailyReward:
    case PanelType::Missions:
    case PanelType::Rate:
    case PanelType::Gallery:
    case PanelType::Exit: {
      BoxTransform* target = self->PanelAt(index);
      if (!target) {
        Log::Warning("GenericUI: no panel at index " + std::to_string(index));
        return;
      }
      if (!currPanel) {
        currPanel = target;
        self->openPanelScaleUp(target);
      } else {
        // The old panel slides out while the new one slides in. currPanel moves on before the old
        // panel's callback runs, which is how that callback knows to keep the game paused. If both
        // are the same panel, the opening stops the closing tween and the panel slides in afresh.
        self->closePanelSlide(currPanel.get());
        currPanel = target;
        self->openPanelSlide(target);
      }
      return;
    }
    case PanelType::Spin: {
      BoxTransform* target = FirstChildOf(self->handlerSpin);
      if (!target) return;
      // Unlike the other cases, the old panel vanishes without a slide and no callback follows it.
      if (currPanel) HideAtOnce(currPanel.get());
      currPanel = target;
      self->openPanelSlide(target);
      // Sent last, when the panel is already shown and current.
      Send(self->handlerSpin.get(), "openPanelDeeds");
      return;
    }
    case PanelType::Skins:
    case PanelType::Challenge: {
      BoxTransform* target =
          panel == PanelType::Challenge ? FirstChildOf(self->handlerChallenges) : self->PanelAt(index);
      if (!target) return;
      if (currPanel) self->closePanelSlide(currPanel.get());
      // Listeners run before the panel is shown, while currPanel still names the previous one.
      panelOpening.Raise(panel);
      currPanel = target;
      self->openPanelSlide(target);
      return;
    }
    default:
      return;  // the shop and the reserved slots open nothing here
  }
}

void GenericUI::hidePanel(PanelType panel) {
  GenericUI* self = instance;
  if (!self) return;
  // The panel comes from the list by its type, whether or not it is the current one. The type also
  // picks the animation: dialogs shrink away even if they came in with a slide.
  BoxTransform* target = self->PanelAt(static_cast<int>(panel));
  switch (panel) {
    case PanelType::hourlyReward:
    case PanelType::Settings:
    case PanelType::DailyReward:
    case PanelType::Missions:
    case PanelType::Rate:
    case PanelType::Gallery:
    case PanelType::Exit:
      if (target) self->closePanelScaleDown(target);
      return;
    case PanelType::Skins:
    case PanelType::Spin:
    case PanelType::Challenge:
      if (target) self->closePanelSlide(target);
      return;
    default:
      return;
  }
}

void GenericUI::hideActivePanel() {
  const int index = CurrentIndex();
  if (index >= 0) hidePanel(static_cast<PanelType>(index));
}

void GenericUI::setPanelFalse(PanelType panel) {
  if (!instance) return;
  BoxTransform* target = instance->PanelAt(static_cast<int>(panel));
  if (!target) return;
  HideAtOnce(target);
  if (currPanel.get() == target) currPanel = nullptr;
}

void GenericUI::openPanelScaleUp(BoxTransform* panel) {
  if (!panel) return;
  StopAnimations(panel);
  SFXManager::PlayCue(SoundType::Click);
  GlobalValues::isGamePause = true;
  BG = panel->node()->Get<Image>();
  if (BG) {
    // The dim starts fully clear and fades up to kDimAlpha, whatever the last close left in the
    // image.
    BG->SetColor({0, 0, 0, 0});
    TweenFade(BG.get(), kDimAlpha, kFadeInSeconds).Eased(Ease::OutExpo);
  }
  panel->SetAnchoredPosition({0, 0});
  panel->SetLocalScale(Vec3::One());
  panel->node()->SetShown(true);
  if (BoxTransform* content = ContentOf(panel)) {
    // Only the content grows; the panel keeps full size so that its dim covers the screen from the
    // start.
    content->SetLocalScale(Vec3::Zero());
    TweenScale(content, 1.f, kPopSeconds).Eased(Ease::OutBack).Unscaled();
  }
}

void GenericUI::closePanelScaleDown(BoxTransform* panel) {
  if (!panel) return;
  StopAnimations(panel);
  SFXManager::PlayCue(SoundType::Click);
  // The game resumes as soon as the pop close begins, while closePanelSlide waits until its slide
  // has ended.
  GlobalValues::isGamePause = false;
  BG = panel->node()->Get<Image>();
  if (BG) TweenFade(BG.get(), 0, kPopSeconds).Eased(Ease::InExpo);
  BoxTransform* content = ContentOf(panel);
  // The panel may be destroyed during the tween. The callback therefore holds a reference it can
  // test, not a plain pointer.
  Ref<BoxTransform> closing = panel;
  // Hides the panel first and then restores scale and colour, so the reset is not seen. currPanel
  // is cleared only if no other panel has taken its place.
  auto done = [closing] {
    BoxTransform* p = closing.get();
    if (!p) return;
    p->node()->SetShown(false);
    if (BoxTransform* c = ContentOf(p)) c->SetLocalScale(Vec3::One());
    if (Image* image = p->node()->Get<Image>()) image->SetColor({0, 0, 0, 1});
    if (currPanel.get() == p) currPanel = nullptr;
  };
  // Without content there is no scale tween to wait for, so the panel is finished off at once.
  if (!content) {
    done();
    return;
  }
  content->SetLocalScale(Vec3::One());
  TweenScale(content, kPopCloseScale, kPopSeconds).Eased(Ease::InBack).Unscaled().WhenDone(done);
}

void GenericUI::openPanelSlide(BoxTransform* panel) {
  if (!panel) return;
  StopAnimations(panel);
  GlobalValues::isGamePause = true;
  const float width = panel->rect().width;
  // Panels enter from the right and leave to the left: with a width of 1080 the position runs from
  // 1080 to 0 on opening, and from 0 to -1080 on closing.
  panel->SetAnchoredPosition({width, 0});
  panel->SetLocalScale(Vec3::One());
  if (BoxTransform* content = ContentOf(panel)) content->SetLocalScale(Vec3::One());
  // A panel that was faded out by a pop close gets its dim back.
  if (Image* image = panel->node()->Get<Image>())
    if (image->alpha() < kDimAlpha) image->SetAlpha(kDimAlpha);
  panel->node()->SetShown(true);
  TweenAnchorPosX(panel, 0, kSlideSeconds);
}

void GenericUI::closePanelSlide(BoxTransform* panel) {
  if (!panel) return;
  StopAnimations(panel);
  panel->SetLocalScale(Vec3::One());
  if (BoxTransform* content = ContentOf(panel)) content->SetLocalScale(Vec3::One());
  const float width = panel->rect().width;
  Ref<BoxTransform> closing = panel;
  TweenAnchorPosX(panel, -width, kSlideSeconds).WhenDone([closing] {
    BoxTransform* p = closing.get();
    if (!p) return;
    p->node()->SetShown(false);
    // Back to the centre once hidden, because a pop or a direct show does not start from the side.
    p->SetAnchoredPosition({0, 0});
    // A panel that slid in meanwhile keeps the game paused.
    if (!currPanel || currPanel.get() == p) GlobalValues::isGamePause = false;
    if (currPanel.get() == p) currPanel = nullptr;
  });
}

void GenericUI::Update() {
  if (instance == this && Input::KeyReleased(Key::Escape)) OnBackKey();
}

// Handles one layer per press, from the top down: the loading overlay swallows the key, then an
// open shop closes, then the current panel. With nothing open the exit dialog appears, and a
// second press while it is current quits the game.
void GenericUI::OnBackKey() {
  // The overlay covers everything while it runs; a dialog opened under it would be invisible.
  if (loadingPanl && loadingPanl->shownInTree()) return;
  BoxTransform* shop = FirstChildOf(handlerShop);
  if (shop && shop->node()->shownInTree()) {
    hideShopPanel();
    return;
  }
  if (!currPanel) {
    showPanel(PanelType::Exit);
  } else if (currPanel.get() == PanelAt(static_cast<int>(PanelType::Exit))) {
    ONExitYes();
  } else {
    hideActivePanel();
  }
}

void GenericUI::OnLoadNewScence(Scene& scene) {
  // The canvas is given the camera of the newly loaded scene, since the one it used may have gone
  // with the old scene.
  if (genericCanvas) genericCanvas->SetSceneCamera(Camera::primary());
  if (currPanel) {
    // No slide here: the panel has to be gone when the new scene appears.
    HideAtOnce(currPanel.get());
    currPanel = nullptr;
  }
  (void)scene;
  updateSceneUI();
}

void GenericUI::updateSceneUI() {
  // The privacy control belongs to the home screen; elsewhere it stays hidden.
  if (privacySetting)
    privacySetting->SetShown(Scenes::Active().name() == "Home" && showPrivacySettings);
}

void GenericUI::loadHome() {
  // openRatePanel reads this count to decide when to offer a rating.
  ++GlobalValues::sessionLevelCount;
  MyAdHandler::showInterstitial();
  Scenes::Load("Home");
}

void GenericUI::openShopPanel() { showToast("Not Enough Coins"); }

void GenericUI::hideShopPanel() {
  if (!instance) return;
  BoxTransform* shop = instance->PanelAt(static_cast<int>(PanelType::Shop));
  if (shop && shop->node()->shown()) instance->closePanelSlide(shop);
}

void GenericUI::showToast(const std::string& message) {
  if (Toast::instance) Toast::instance->Show(message, kToastSeconds);
}

namespace {
void OpenPage(const std::string& url, const char* what) {
  if (url.empty()) {
    Log::Warning(std::string("GenericUI: no ") + what + " address in the settings (config)");
    return;
  }
  Services::Browser().OpenUrl(url);
}
}  // namespace

void GenericUI::openPrivacyPolicy() {
  SFXManager::PlayCue(SoundType::Click);
  OpenPage(AppConfig::Get().privacyPolicyUrl, "privacy policy");
}

void GenericUI::openTermsOfUse() {
  SFXManager::PlayCue(SoundType::Click);
  OpenPage(AppConfig::Get().termsUrl, "terms of use");
}

void GenericUI::openConsent() {
  if (instance && instance->consentPopUp) instance->consentPopUp->SetShown(true);
}

void GenericUI::ONExitYes() { Services::Application().Quit(); }

}  // namespace loom
