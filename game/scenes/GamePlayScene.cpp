#include "game/scenes/GamePlayScene.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/BoardView.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/board/BoardTemplates.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/home/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/PaletteAsset.h"
#include "game/level/Rope.h"
#include "game/level/RopeController.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/SortOrders.h"

namespace loom {

using namespace engine;

namespace {

constexpr float kPixelPitch = 0.3125f;
constexpr int kRowWidth = LevelAssets::kRowWidth;
const Color kBlankPixel{0.93f, 0.91f, 0.88f, 1};
// The picture stands upright behind the far row; the deck sits between them.
constexpr Vec3 kPictureAnchor{0, 5.6f, 4.5f};
constexpr Vec3 kDeckAnchor{0, 0, 2.2f};
constexpr Vec3 kCameraTarget{0, 0.5f, 1.5f};

// The palette lives for the run: every level reads the same items.
const PaletteAsset* Palette() {
  static std::unique_ptr<PaletteAsset> palette = PaletteAsset::LoadResource();
  return palette.get();
}

// The picture board: a frame and one blank pixel sprite per picture pixel, 32 to a row from
// the top. `Board` (moved up as stages advance) is the pixels' parent's parent.
Node* BuildPicture(int pixels, Node** baseParent) {
  Node* holder = Node::Create("PictureHolder");
  holder->transform().SetPosition(kPictureAnchor);
  Node* board = Node::Create("Board", holder);
  Node* base = Node::Create("BaseParent", board);
  float left = -(kRowWidth - 1) * kPixelPitch / 2;
  static SpritePtr blank = Sprite::Create(
      Texture::FromImage(ProceduralTextures::RoundedRect(32, 32, 7, ShapeStyle::Solid(Color::White())),
                         "PicturePixel"),
      108, {0.5f, 0.5f}, {}, "PicturePixel");
  for (int p = 0; p < pixels; ++p) {
    Node* px = Node::Create("Pixel", base);
    px->transform().SetLocalPosition(
        {left + (p % kRowWidth) * kPixelPitch, -(p / kRowWidth) * kPixelPitch, 0});
    auto* s = px->Add<SpriteDisplay>();
    s->SetSprite(blank);
    s->SetColor(kBlankPixel);
    s->SetDrawLayer(2);
  }
  *baseParent = base;
  return board;
}

Text* BuildHintPanel() {
  Node* canvas = Node::CreateWith<RectTransform>("GamePlayCanvas");
  canvas->Add<Canvas>()->SetDrawOrder(SortOrders::kScene);
  Node* panel = ui::Rect("HintPanel", canvas, {0.5f, 0}, {0, 300}, {900, 130});
  Image* bg = panel->Add<Image>();
  bg->SetSprite(UiShapes::RoundedRect(40, ShapeStyle::Solid(Color::White())));
  bg->SetColor(Color::Hex(0x3B2A4A).WithAlpha(0.75f));
  bg->SetTakesTaps(false);
  Text* hint = ui::Label(panel, "tutorialTxt", "", 54, Color::White(), {0, 0}, {860, 120});
  chrome::BuildPill(canvas, "HomeButton", "Home", {0.5f, 0}, {0, 110}, {360, 130},
                    chrome::PillLook::Violet, [] { GenericUI::loadHome(); });
  panel->SetShown(false);
  return hint;
}

}  // namespace

GameController* BuildGamePlayScene() {
  // Once per run (and again after a test cleared the registry).
  if (!ArtRegistry::HasMesh(BoardTemplates::kCoilMesh)) GameArt::RegisterAll();
  Node::Create("GoLoading")->Add<GoLoading>();

  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  Camera* cam = camNode->Add<Camera>();
  BoardView::Apply(*cam, kCameraTarget);

  RopeController::Create(nullptr);

  Node* deckNode = Node::Create("DeckHolder");
  deckNode->transform().SetPosition(kDeckAnchor);
  DeckGame* deck = DeckGame::Create(deckNode);

  Node* stages = Node::Create("LevelStages");
  auto* builder = Node::Create("LevelController")->Add<LevelController>();
  BoardTemplates::Configure(*builder, {LevelController::kSlideDistance, 0, 0});
  builder->ObjectParent = stages;
  builder->tutorialTxt = BuildHintPanel();

  // The controller is created inactive so its fields are wired before it starts the level.
  Node* ctrlNode = Node::Create("GameController");
  ctrlNode->SetShown(false);
  auto* ctrl = ctrlNode->Add<GameController>();
  ctrl->paletteAsset = Palette();
  ctrl->levelController = builder;
  ctrl->deck = deck;
  ctrl->LevelStages = stages;
  ctrl->levelLoaded = [](GameController& c) {
    Node* base = nullptr;
    c.Board = BuildPicture(static_cast<int>(c.levelAssets->texture_Data.size()), &base);
    c.BaseParent_ = base;
    // At rest before stage 0 the band's first row would stand at the holder; start low.
    c.Board->transform().SetLocalPosition({0, -5, 0});
  };
  ctrlNode->SetShown(true);
  return ctrl;
}

}  // namespace loom
