#include "game/scenes/GamePlayScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/level/BoardTemplates.h"
#include "game/board/BoardView.h"
#include "game/board/DeckGame.h"
#include "game/board/ExtraCoil.h"
#include "game/core/GlobalValues.h"
#include "game/shell/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/home/captureScreenShots.h"
#include "game/level/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelOutcomes.h"
#include "game/level/PictureWindow.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/board/Rope.h"
#include "game/board/RopeController.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/scenes/GamePlayScreen.h"
#include "game/ui/fx/SafeAreaCamera.h"
#include "game/ui/fx/SafeAreaDetection.h"

namespace loom {

using namespace engine;

namespace {

constexpr float kPixelPitch = GamePlayLayout::kRowPitch;
constexpr int kRowWidth = LevelAssets::kRowWidth;
const Color kBlankPixel{0.95f, 0.93f, 0.90f, 1};
constexpr Vec3 kDeckAnchor{0, 0, GamePlayLayout::kDeckZ};

// The palette lives for the run: every level reads the same items.
const PaletteAsset* Palette() {
  static std::unique_ptr<PaletteAsset> palette = PaletteAsset::LoadResource();
  return palette.get();
}

// A picture cell: a plain square a little wider than the row pitch, so neighbouring cells
// overlap by a hair: edge to edge, their soft edges met on some column of screen pixels and
// showed the frame through as a thin line.
constexpr float kPixelOverlap = 1.04f;
SpritePtr PixelSprite() {
  static SpritePtr sprite = [] {
    return Sprite::Create(Texture::FromImage(ProceduralTextures::RoundedRect(32, 32, 0.5f, ShapeStyle::Solid(Color::White())),
                                             "PicturePixel"),
                          32 / (kPixelPitch * kPixelOverlap), {0.5f, 0.5f}, {}, "PicturePixel");
  }();
  return sprite;
}

// The picture's place: the holder faces the camera at the layout's place and scale, and the
// frame (the scheme's printer) surrounds the window of rows, just behind the pixels.
void PlacePicture(GameController& c, Node* holder, const GamePlayLayout& layout) {
  holder->transform().SetPosition(layout.picturePosition);
  holder->transform().SetRotation(BoardView::Rotation());
  holder->transform().SetLocalScale(Vec3{layout.pictureScale, layout.pictureScale, layout.pictureScale});
  if (c.PrinterSprite) {
    const float perPixel = 1 / (layout.pixelsPerUnit * layout.pictureScale);  // holder units
    const float centre = -5 + kPixelPitch / 2 + layout.windowRows * kPixelPitch / 2;
    c.PrinterSprite->transform().SetLocalPosition({0, centre, 0.02f});
    const Vec2 size{layout.pictureFrame.width * perPixel, layout.pictureFrame.height * perPixel};
    c.PrinterSprite->SetSize(size);
    // The window sizes the frame from here on: it closes in on the whole picture at the win.
    if (auto* window = holder->Get<PictureWindow>()) {
      window->frameSize = size;
      window->Invalidate();
      window->Refresh();
    }
  }
}

// The picture: `Board` (moved up as stages advance) holds one blank pixel per picture pixel,
// 32 to a row from the top; the frame shows the layout's window of rows.
void BuildPicture(GameController& c, Node* holder, const GamePlayLayout& layout) {
  Node* board = Node::Create("Board", holder);
  Node* base = Node::Create("BaseParent", board);
  const int pixels = static_cast<int>(c.levelAssets->texture_Data.size());
  const float left = -(kRowWidth - 1) * kPixelPitch / 2;
  for (int p = 0; p < pixels; ++p) {
    Node* px = Node::Create("Pixel", base);
    px->transform().SetLocalPosition({left + (p % kRowWidth) * kPixelPitch, -(p / kRowWidth) * kPixelPitch, 0});
    auto* sprite = px->Add<SpriteDisplay>();
    sprite->SetSprite(PixelSprite());
    sprite->SetColor(kBlankPixel);
    sprite->SetDrawLayer(2);
  }
  // Before stage 0 the board stands low, so the first band rises into the frame.
  board->transform().SetLocalPosition({0, -5, 0});
  c.Board = board;
  c.BaseParent_ = base;

  auto* window = holder->Add<PictureWindow>();
  window->Board = board;
  window->BaseParent = base;
  window->windowRows = layout.windowRows;
  window->frame = c.PrinterSprite;
  window->Refresh();
  PlacePicture(c, holder, layout);
}

// Lays the level out again when the safe area changes mid-level (a rotation, a notch reported
// late): camera, picture, deck base and the screen's bars move together, never the camera alone.
class LayoutRefit : public Component {
 public:
  std::function<void()> refit;

 protected:
  void Enabled() override {
    if (!subscription_)
      subscription_ = SafeAreaDetection::OnSafeAreaChanged.Subscribe([this](Rect) { if (refit) refit(); });
  }
  void Disabled() override {
    if (subscription_) SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(subscription_);
    subscription_ = 0;
  }
  void Destroyed() override { Disabled(); }

 private:
  Event<Rect>::Id subscription_ = 0;
};

}  // namespace

GameController* BuildGamePlayScene() {
  // Once per run (and again after a test cleared the registry).
  if (!ArtRegistry::HasMesh(BoardTemplates::kCoilMesh)) GameArt::RegisterAll();
  Node::Create("GoLoading")->Add<GoLoading>();
  if (captureScreenShots::Armed()) Node::Create("captureScreenShots")->Add<captureScreenShots>();

  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  Camera* cam = camNode->Add<Camera>();
  BoardView::Apply(*cam);
  camNode->Add<SafeAreaCamera>();
  camNode->Add<SafeAreaDetection>();
  // The background surface fills the view behind everything.
  Node* bgNode = Node::Create("Background", camNode);
  bgNode->transform().SetLocalPosition({0, 0, 100});
  auto* background = bgNode->Add<SpriteDisplay>();
  background->SetDrawLayer(-5);

  RopeController::Create(nullptr);

  Node* deckNode = Node::Create("DeckHolder");
  deckNode->transform().SetPosition(kDeckAnchor);
  DeckGame* deck = DeckGame::Create(deckNode);
  if (deck->ExtraSpace) {
    Vec3 p = deck->ExtraSpace->transform().localPosition();
    deck->ExtraSpace->transform().SetLocalPosition({p.x, GamePlayLayout::kExtraRowLift, p.z});
  }
  // The deck's base faces the camera behind the spools.
  Node* baseNode = Node::Create("DeckBase", deckNode);
  baseNode->transform().SetRotation(BoardView::Rotation());
  auto* deckBase = baseNode->Add<SpriteDisplay>();
  deckBase->SetScaling(SpriteScaling::NineSlice);
  deckBase->SetDrawLayer(-1);
  // The extra row's parked spools stand on a tray of the same look.
  if (deck->ExtraSpace) ExtraRowTray::Create(deckNode, deck->ExtraSpace.get(), deckBase);

  Node* stages = Node::Create("LevelStages");
  auto* builder = Node::Create("LevelController")->Add<LevelController>();
  BoardTemplates::Configure(*builder, {LevelController::kSlideDistance, 0, 0});
  builder->ObjectParent = stages;

  GamePlayScreenParts screen = BuildGamePlayScreen();
  builder->tutorialTxt = screen.hint;

  Node* holder = Node::Create("PictureHolder");
  AnimationClip victory(GameController::kVictoryClip, 1.0f);
  victory.Track("Board", AnimProperty::Scale)
      .Key(0, Vec3::One())
      .Eased(0.35f, Vec3{1.05f, 1.05f, 1}, Ease::OutQuad)
      .Eased(1.0f, Vec3::One(), Ease::InOutSine);
  auto* clips = holder->Add<AnimationPlayer>();
  clips->SetAutoPlay(false);
  clips->AddClip(std::move(victory));
  Node* frameNode = Node::Create("Printer", holder);
  auto* frame = frameNode->Add<SpriteDisplay>();
  frame->SetScaling(SpriteScaling::NineSlice);
  frame->SetDrawLayer(2);

  // The controller is created inactive so its fields are wired before it starts the level.
  Node* ctrlNode = Node::Create("GameController");
  ctrlNode->SetShown(false);
  auto* ctrl = ctrlNode->Add<GameController>();
  ctrl->paletteAsset = Palette();
  ctrl->levelController = builder;
  ctrl->deck = deck;
  ctrl->LevelStages = stages;
  ctrlNode->Add<LevelOutcomes>();
  ctrl->BackgroundMesh = background;
  ctrl->PrinterSprite = frame;
  ctrl->Deck_Sprite = deckBase;
  Ref<Node> holderRef = holder;
  Ref<Camera> camRef = cam;
  Ref<SpriteDisplay> bgRef = background, deckBaseRef = deckBase;
  Ref<GameController> ctrlRef = ctrl;
  // The safe area the level was last laid out for: a second announcement of the same one
  // changes nothing.
  auto laidOutFor = std::make_shared<std::optional<Rect>>();
  auto applyLayout = [holderRef, camRef, bgRef, deckBaseRef, screen, laidOutFor](GameController& c, bool first) {
    const Rect safeNow = SafeAreaDetection::Current();
    if (!first && *laidOutFor == safeNow) return;
    *laidOutFor = safeNow;
    const GamePlayLayout layout = GamePlayLayout::Compute(GamePlayLayout::ForLevel(*c.levelAssets, Screen::size(), safeNow));
    if (Camera* camera = camRef.get()) {
      BoardView::Apply(*camera, layout.cameraTarget, layout.cameraSize);
      const Rect safe = layout.safeArea();
      const Vec2 size = Screen::size();
      camera->SetViewport({safe.x / size.x, safe.y / size.y, safe.width / size.x, safe.height / size.y});
      if (SpriteDisplay* bg = bgRef.get()) {
        const float h = 2 * layout.cameraSize;
        bg->SetSize({h * safe.width / std::max(1.f, safe.height) + 1, h + 1});
        bg->SetScaling(SpriteScaling::NineSlice);
      }
    }
    if (SpriteDisplay* base = deckBaseRef.get()) {
      const float u = 1 / layout.pixelsPerUnit;
      base->SetSize({layout.deck.width * u + 0.2f, layout.deck.height * u * 0.8f});
      // Under the spools' lower part, behind them.
      base->transform().SetLocalPosition(Vec3{0, 0.25f, 0} + BoardView::Rotation() * Vec3{0, 0, 1.5f});
    }
    if (holderRef) {
      if (first) BuildPicture(c, holderRef.get(), layout);
      else PlacePicture(c, holderRef.get(), layout);
    }
    if (first && holderRef) {
      // The win's close-up flies in from where the frame showed the whole picture.
      Ref<PictureWindow> window = holderRef->Get<PictureWindow>();
      SetWinPicture(screen, *c.levelAssets, kBlankPixel, [window]() -> std::optional<Rect> {
        return window ? window->wholeOnScreen() : std::nullopt;
      });
    }
    ApplyScreenLayout(screen, layout);
  };
  ctrl->levelLoaded = [applyLayout](GameController& c) { applyLayout(c, true); };
  ctrlNode->Add<LayoutRefit>()->refit = [applyLayout, ctrlRef] {
    if (GameController* c = ctrlRef.get(); c && c->levelAssets && c->Board) applyLayout(*c, false);
  };
  ctrlNode->SetShown(true);
  return ctrl;
}

}  // namespace loom
