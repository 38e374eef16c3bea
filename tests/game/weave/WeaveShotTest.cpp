/*
 * Builds one moment of a stage in play from generated sprites, meshes and materials, renders it
 * off screen and checks colours at chosen points. The scene comes first: cameras, board, picture
 * and deck, with the fixture's host holding the pixel lists that the weaves use up. Two rounds of
 * weaves follow, one given 1.5 s and one caught midway, so woven and blank pixels share the frame.
 * The checks compare the captured image with the live scene, so the loop must not step between
 * capture and checks.
 */
#include <cstdlib>
#include <cmath>
#include <algorithm>

#include "WeaveFixture.h"
#include "tests/support/Pixels.h"
#include "game/board/BoardView.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/Png.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "game/leveldata/LevelAssets.h"
#include "game/board/SewingCoilFX.h"
#include "game/board/BoardView.h"
#include "game/board/GameMeshes.h"

using namespace engine;
using namespace loom;

namespace {

// A bit number, not a mask: the cameras shift it, so 1 becomes the mask 2.
constexpr int kBackdropLayer = 1;
// Draw order within the main camera's view; tiles, slots and shadows use 0, which falls between
// slab and frame.
constexpr int kSlabSort = -1, kFrameSort = 1, kPixelSort = 2;
constexpr float kPitch = 0.3125f;   // one picture row, as the board moves
constexpr float kPictureScale = 0.8f;
constexpr float kPictureZ = 2.6f, kPictureBase = 0.55f, kDeckZ = -6.4f;
const Color kBlankPixel = Color::Hex(0xD5DBE8);

// The centred pivot makes a node's position the middle of its sprite, which the layout arithmetic
// below relies on.
SpritePtr SpriteOf(RgbaImage img, float ppu, const char* name, SpriteBorder border = {}) {
  return Sprite::Create(Texture::FromImage(std::move(img), name), ppu, {0.5f, 0.5f}, border, name);
}

MaterialPtr Lit(const char* name, Color c, float rim = 0.35f, float shine = 0.3f) {
  auto m = Material::Create(name, c);
  m->SetRim(rim);
  m->SetSpecular(shine);
  return m;
}

Node* Child(const char* name, Node* parent, Vec3 pos, Vec3 euler = {}, Vec3 scale = Vec3::One()) {
  Node* n = Node::Create(name, parent);
  n->transform().SetLocalPosition(pos);
  n->transform().SetLocalAngles(euler);
  n->transform().SetLocalScale(scale);
  return n;
}

// The layer here is the display's draw order, not the node layer that the camera masks test.
SpriteDisplay* AddSprite(Node* n, const SpritePtr& s, Color c, int layer) {
  auto* d = n->Add<SpriteDisplay>();
  d->SetSprite(s);
  d->SetColor(c);
  d->SetDrawLayer(layer);
  return d;
}

class WeaveShotTest : public loomtest::WeaveFixture {
 protected:
  // Indexed by colour id. It is a member rather than a local because SewingCoilFX::activeMaterials
  // holds its address, and a member outlives the test body.
  std::vector<MaterialPtr> coilMaterials;
};

// A stage being played: the picture above the board half sewn, three merges sewing on with
// their threads running from the deck, and a coil's thread flying to the deck.
// LOOM_WEAVE_SHOT=path keeps the picture.
TEST_F(WeaveShotTest, DrawsAPicturePartlyWoven) {
  ASSERT_TRUE(Graphics::OpenOffscreen({1080, 1920, 2}));
  std::unique_ptr<LevelAssets> level = LevelAssets::Load(5);
  ASSERT_NE(level, nullptr);
  // Added to the fixture's 4 this makes 16 ropes. All the first weaves start before the loop
  // steps, so each colour needs a rope of its own at once; with none free a weave still sews, but
  // without a thread.
  for (int i = 0; i < 12; ++i) ropes->ropePool.emplace_back(Rope::Create(ropes->node()));

  // Backdrop behind everything.
  Node* backCam = Node::Create("BackdropCamera");
  backCam->transform().SetPosition({0, 0, -10});
  auto* bc = backCam->Add<Camera>();
  bc->SetDepth(-1);
  bc->SetSize(10);
  bc->SetLayerMask(1u << kBackdropLayer);
  Node* back = Node::Create("Backdrop");
  back->SetLayer(kBackdropLayer);
  back->transform().SetLocalScale({6, 0.32f, 1});
  AddSprite(back, SpriteOf(ProceduralTextures::LinearGradient(8, 256, Color::Hex(0xFFD9B8),
                                                              Color::Hex(0xE0748C)), 4, "Backdrop"),
            Color::White(), 0);

  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  auto* cam = camNode->Add<Camera>();
  loom::BoardView::Apply(*cam, {0, 0, 0.6f});
  cam->SetClearMode(CameraClear::Keep);
  // The complement of the backdrop camera's mask, so no node is drawn by both cameras. Keep leaves
  // the backdrop in place under the board.
  cam->SetLayerMask(~(1u << kBackdropLayer));

  // Art.
  for (const Color& c : level->texture_Colors) coilMaterials.push_back(Lit("coil.open", c, 0.4f, 0.35f));
  SewingCoilFX::activeMaterials = &coilMaterials;
  MaterialPtr board = Lit("Board", Color::Hex(0xB86B7E), 0.25f, 0.2f);
  MaterialPtr spoolWood = Lit("Spool", Color::Hex(0xF3E6D2), 0.3f, 0.45f);
  ShapeStyle tileStyle = ShapeStyle::Gradient(Color::Hex(0xFFFDFB), Color::Hex(0xF1DDD8));
  tileStyle.bevel = 0.5f;
  tileStyle.bevelWidth = 10;
  tileStyle.outline = 3;
  tileStyle.outlineColor = Color::Hex(0xD9B3B8);
  // 128 pixels at 136 to the unit are about 0.94 wide, which leaves a thin gap between tiles set
  // one unit apart.
  SpritePtr tile = SpriteOf(ProceduralTextures::RoundedRect(128, 128, 26, tileStyle), 136, "Tile");
  SpritePtr shadow = SpriteOf(ProceduralTextures::Glow(96, {0.25f, 0.1f, 0.15f, 0.5f}, 0.35f), 110, "Shadow");
  ShapeStyle slotStyle = ShapeStyle::Gradient(Color::Hex(0x9C4F66), Color::Hex(0x7E3B50));
  slotStyle.outline = 5;
  slotStyle.outlineColor = Color::Hex(0xF2B8C6);
  slotStyle.bevel = 0.6f;
  SpritePtr slot = SpriteOf(ProceduralTextures::RoundedRect(120, 120, 30, slotStyle), 128, "Slot");
  SpritePtr pixelSprite =
      SpriteOf(ProceduralTextures::RoundedRect(32, 32, 7, ShapeStyle::Solid(Color::White())), 108, "Pixel");
  ShapeStyle frameStyle = ShapeStyle::Gradient(Color::Hex(0xFFFFFF), Color::Hex(0xF4E9EC));
  frameStyle.outline = 6;
  frameStyle.outlineColor = Color::Hex(0xB8697F);
  frameStyle.bevel = 0.4f;
  // The 56-pixel border holds the whole 40-pixel corner radius, so stretching the frame to the
  // picture's size leaves its corners round.
  SpritePtr frame = SpriteOf(ProceduralTextures::RoundedRect(160, 160, 40, frameStyle), 100, "Frame",
                             {56, 56, 56, 56});
  MeshPtr coilMesh = GameMeshes::CoilBody();
  MeshPtr coreMesh = GameMeshes::SpoolCore();
  MeshPtr slabMesh = GameMeshes::RoundedTile(1, 0.3f, 0.06f);

  // The board: a 5 × 5 stage of coils in the level's colours.
  Node* world = Node::Create("World");
  const int W = 5, H = 5;
  // Cells run from z = 0 to -4, so the centre is at -2; 5.5 units a side leave 0.25 beyond the
  // outer cells.
  Node* slab = Child("Slab", world, {0, -0.3f, -(H - 1) / 2.0f}, {}, {W + 0.5f, 1, H + 0.5f});
  auto* slabMeshDisplay = slab->Add<MeshDisplay>();
  slabMeshDisplay->SetMesh(slabMesh);
  slabMeshDisplay->SetMaterials({board, board});
  slabMeshDisplay->SetDrawLayer(kSlabSort);
  const int colors = level->ColorCount();
  Node* flightCoil = nullptr;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Node* cell = Child("Tile", world, {x - (W - 1) / 2.0f, 0, static_cast<float>(-y)});
      AddSprite(Child("Visual", cell, {0, 0.01f, 0}, {90, 0, 0}), tile, Color::White(), 0);
      if ((x == 2 && y == 4) || (x == 0 && y == 2)) continue;  // cells already left
      int id = (x * 3 + y * 2) % colors;
      Node* coilNode = Child("Coil", cell, {0, 0.01f, 0});
      AddSprite(Child("Shadow", coilNode, {0.04f, 0.006f, -0.04f}, {90, 0, 0}), shadow, Color::White(), 0);
      auto* body = Child("Body", coilNode, {}, {0, id * 40.0f, 0})->Add<MeshDisplay>();
      body->SetMesh(coilMesh);
      body->SetMaterial(coilMaterials[static_cast<std::size_t>(id)]);
      auto* core = Child("Spool", coilNode, {})->Add<MeshDisplay>();
      core->SetMesh(coreMesh);
      core->SetMaterial(spoolWood);
      if (x == 3 && y == 4) flightCoil = coilNode;
    }

  // The picture: 32 × 32 pixels upright behind the board, row 0 at the top.
  const int rows = static_cast<int>(level->texture_Data.size()) / 32;
  // 32 × 0.3125 × 0.8 = 8 units, so the frame below is 8.6 wide and its centre is 4 above the
  // picture's base.
  const float side = 32 * kPitch * kPictureScale;
  Node* frameNode = Child("Frame", world, {0, kPictureBase + side / 2, kPictureZ + 0.05f});
  auto* fs = AddSprite(frameNode, frame, Color::White(), kFrameSort);
  fs->SetScaling(SpriteScaling::NineSlice);
  fs->SetSize({side + 0.6f, side + 0.6f});
  Node* picture = Child("BaseParent", world, {0, kPictureBase, kPictureZ}, {},
                        Vec3::One() * kPictureScale);
  // A pixel's index is its child index under the picture, so pixels are created in order and
  // nothing else may be put under this node.
  for (int p = 0; p < rows * 32; ++p) {
    // Columns are centred on x = 0: column 0 lies at -15.5 × 0.3125 = -4.84 before the parent's
    // scale. Rows count down from the top, and the last one sits half a pitch above the base.
    Vec3 pos{((p % 32) - 15.5f) * kPitch, (rows - 1 - p / 32 + 0.5f) * kPitch, 0};
    AddSprite(Child("Pixel", picture, pos), pixelSprite, kBlankPixel, kPixelSort);
  }
  host.baseParent = picture;
  host.colors = level->texture_Colors;
  host.pixelsIndex.assign(static_cast<std::size_t>(colors), {});
  // Two triples for each colour: the first weave takes half of its pixels, rounded down, and the
  // second takes the rest.
  host.colorPairCount.assign(static_cast<std::size_t>(colors), 2);
  const int band = level->Slices[0] * 32;
  // Only the rows of the first slice can be sewn, and walking p upwards keeps each list ascending,
  // as the weaves expect. Pixels below the band stay blank.
  for (int p = 0; p < band; ++p) host.pixelsIndex[level->texture_Data[static_cast<std::size_t>(p)]].push_back(p);
  host.totalStagePixels = band;

  // The deck: seven slots, five spools.
  std::vector<SewingCoilFX*> deck;
  for (int i = 0; i < 7; ++i) {
    AddSprite(Child("Slot", world, {i - 3.0f, 0, kDeckZ}, {90, 0, 0}), slot, Color::White(), 0);
    if (i >= 5) continue;
    SewingCoilFX* fx = SewingCoilFX::Create(world);
    fx->node()->SetShown(true);
    fx->node()->transform().SetPosition({i - 3.0f, 0.01f, kDeckZ});
    // The coil's own slot stays empty until Init gives the spool a colour; the second slot is the
    // wooden core.
    fx->meshes[0]->SetMaterials({nullptr, spoolWood});
    deck.push_back(fx);
  }

  // Earlier merges: the first half of every colour of the band.
  for (int c = 0; c < colors; ++c)
    if (!host.pixelsIndex[static_cast<std::size_t>(c)].empty()) {
      // Weave passes on the fixture's coil as the place the thread starts from, so it has to be
      // set before each call.
      coil = deck[0]->node();
      Weave(c);
    }
  // Time for these shares to be sewn, for popped pixels to shrink back to scale 1 and for used
  // threads to hide, half a second after their last move.
  Loop::StepSeconds(1.5f, 0.05f);
  const int before = host.stagePixelCount;
  ASSERT_GT(before, 0);

  // Three merges sewing now, from spools 0, 1 and 3; a fourth spool being wound by a flight.
  // The three colours with most left, so their shares are still being sewn.
  std::vector<int> sewing(static_cast<std::size_t>(colors));
  for (int c = 0; c < colors; ++c) sewing[static_cast<std::size_t>(c)] = c;
  // Runs after the first round, so the sizes compared are what is left of each colour.
  std::sort(sewing.begin(), sewing.end(), [&](int a, int b) {
    return host.pixelsIndex[static_cast<std::size_t>(a)].size() > host.pixelsIndex[static_cast<std::size_t>(b)].size();
  });
  // The level needs at least three colours: a shorter list would be padded with colour 0.
  sewing.resize(3);
  const int slots[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    SewingCoilFX* fx = deck[static_cast<std::size_t>(slots[i])];
    fx->Init(sewing[static_cast<std::size_t>(i)]);
    fx->meshes[0]->SetMaterials({coilMaterials[static_cast<std::size_t>(sewing[i])], spoolWood});
    fx->Unwinding(1.8f);
    coil = fx->node();
    Weave(sewing[static_cast<std::size_t>(i)]);
    // Staggers the merges. With the last step below, the first has run 3 × 0.02 + 0.03 = 0.09 s at
    // capture, while even a share of 10 pixels takes 10 × 0.02 = 0.2 s.
    Loop::Step(0.02f);
  }
  for (int i : {2, 4}) {
    int id = (i * 5 + 1) % colors;
    deck[static_cast<std::size_t>(i)]->Init(id);
    deck[static_cast<std::size_t>(i)]->meshes[0]->SetMaterials(
        {coilMaterials[static_cast<std::size_t>(id)], spoolWood});
  }
  Rope* flight = ropes->GetAvailableRope();
  ASSERT_NE(flight, nullptr);
  // The pool hands out its first hidden rope without marking it, so showing the rope is what
  // claims it.
  flight->node()->SetShown(true);
  flight->InitRope(flightCoil->transform().position(), level->texture_Colors[1], true);
  deck[4]->Winding(3);
  // False means this is not the last move, so no hide is scheduled. The call also draws the thread
  // at once, from the coil in the front row to one unit above spool 4.
  flight->MoveToTarget(deck[4]->transform().position() + Vec3{0, 1, 0}, false);
  Loop::Step(0.03f);

  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  if (const char* keep = std::getenv("LOOM_WEAVE_SHOT")) Png::Save(*img, keep);

  // The backdrop's warm top; a woven pixel at rest in its colour and a blank one still blank;
  // the sewing spools in their colours just above their feet.
  using loomtest::PixelOf;
  EXPECT_TRUE(loomtest::SameHue(loomtest::PixelAt(*img, 20, 1900), Color::Hex(0xFFD9B8)));
  int wovenSeen = 0, blankSeen = 0;
  for (int p = 0; p < picture->childCount() && (wovenSeen == 0 || blankSeen == 0); ++p) {
    Node* px = picture->child(p);
    // A pixel pops to scale 2 when coloured and shrinks back to 1. The picture's 0.8 sits on the
    // parent, so 1 is the resting local scale.
    if (std::fabs(px->transform().localScale().x - 1) > 1e-3f) continue;  // still popping
    const Color c = px->Get<SpriteDisplay>()->color();
    const Color seen = PixelOf(*img, *cam, px->transform().position());
    if (c == kBlankPixel && blankSeen == 0 && p > 32 * 20) {  // a row far from the threads
      EXPECT_TRUE(loomtest::Near(seen, kBlankPixel, 0.06f)) << "blank pixel " << p;
      ++blankSeen;
    } else if (c != kBlankPixel && wovenSeen == 0 &&
               std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.4f) {  // a vivid one
      // Hue means little for greyish colours, hence the spread above 0.4: (0.85, 0.2, 0.2) has
      // 0.65 and passes, while a pale (1, 0.85, 0.72) has 0.28 and is passed over.
      EXPECT_TRUE(loomtest::SameHue(seen, c, 0.15f)) << "woven pixel " << p;
      ++wovenSeen;
    }
  }
  // The loop stops once it has one of each, so a 0 here means that no pixel qualified.
  EXPECT_EQ(wovenSeen, 1);
  EXPECT_EQ(blankSeen, 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(loomtest::SameHue(PixelOf(*img, *cam, deck[static_cast<std::size_t>(slots[i])]->transform().position() + Vec3{0, 0.1f, 0}),
                                  level->texture_Colors[static_cast<std::size_t>(sewing[static_cast<std::size_t>(i)])], 0.15f))
        << "sewing spool " << i;
  // Together these two bounds show that the second round has begun sewing and that the stage is
  // still unfinished.
  EXPECT_GT(host.stagePixelCount, before);
  EXPECT_LT(host.stagePixelCount, band);
  int threads = 0;
  for (const auto& r : ropes->ropePool) threads += r->node()->shown() ? 1 : 0;
  // Three sewing threads and the flight.
  EXPECT_GE(threads, 4);
}

}  // namespace
