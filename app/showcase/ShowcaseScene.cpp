/*
 * Assembles the gallery's scene in code: a board of coils, a half-woven picture, a deck of spools
 * with threads, and a shelf of plain shapes. BuildScene takes the shared art, sets up the cameras
 * and calls one builder per part, each hanging its nodes under a root through Child. Layers and
 * camera masks decide which camera sees which nodes, and camera depth decides the order they draw
 * in. After that ThreadWave and Spin move their nodes on each update, and the returned handles
 * give the caller the two particle effects.
 */
#include "ShowcaseScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "ShowcaseArt.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/PolylineDisplay.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/WorldText.h"
#include "game/board/BoardView.h"

using namespace engine;

namespace showcase {
namespace {

// Layer numbers are bit positions in the camera masks, so these two give bits 2 and 4.
constexpr int kBackdropLayer = 1;
constexpr int kShelfLayer = 2;
// Sorting layers: the board slab under everything, the picture's frame, its pixels, then
// threads and effects over the lot.
constexpr int kSlabSort = -1, kFrameSort = 1, kPixelSort = 2, kThreadSort = 3;

// A waving thread from a fixed start to an end: an S-shaped cubic curve whose sideways wave
// travels along it and fades out at the end.
class ThreadWave : public Component {
 public:
  Vec3 start, end;
  // amplitude is the sideways reach in world units, frequency the number of full waves along the
  // thread, and phase an angle in radians.
  float amplitude = 0.1f, frequency = 2, phase = 0;
  // Borrowed, and must be set before the first Rebuild or Update, which use it without a check.
  PolylineDisplay* line = nullptr;

  // Recomputes all points from start, end and phase and replaces those of the line. Call it after
  // changing a field if the result must show before the next Update.
  void Rebuild() {
    Vec3 d = end - start;
    float length = d.Length();
    // Ends that nearly coincide get a zero direction instead of a division by almost nothing.
    Vec3 dir = length > 1e-5f ? d / length : Vec3{};
    // Perpendicular to both the thread and the z axis, so the sway stays in the x-y plane. A
    // thread running exactly along z would have a zero cross product here.
    Vec3 side = Cross(dir, {0, 0, 1}).Normalized();
    // Two points per unit of length, within 5 to 20. The deck's first thread is about 9.7 long and
    // gets 19. The lower limit also keeps n - 1 above zero for the division below.
    int n = std::clamp(static_cast<int>(std::lround(length * 2)), 5, 20);
    // The inner control points lean to opposite sides by a fifth of the length, which makes the S.
    Vec3 p0 = start, p1 = start + side * (length * 0.2f), p2 = end - side * (length * 0.2f), p3 = end;
    std::vector<Vec3> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n - 1), u = 1 - t;
      Vec3 base = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
      float wave = std::sin(t * kPi * 2 * frequency + phase);
      // The factor 1 - t brings the sway to zero at the end, so the thread stays on its pixel. At
      // the start it is 1, so the first point swings by up to amplitude around start.
      pts[static_cast<std::size_t>(i)] = base + side * ((1 - t) * amplitude * wave);
    }
    line->SetPoints(std::move(pts));
  }

 protected:
  void Update() override {
    // With the default frequency of 2 this adds 6 radians a second, about one cycle per second,
    // whatever the frame rate.
    phase += Time::delta() * frequency * 3;
    Rebuild();
  }
};

class Spin : public Component {
 public:
  Vec3 degreesPerSecond{0, 40, 0};

 protected:
  void Update() override {
    // Multiplying the step on the right turns the node about its own axes, so a tilted shape keeps
    // its tilt while spinning.
    transform().SetLocalRotation(transform().localRotation() * Quat::FromAngles(degreesPerSecond * Time::delta()));
  }
};

Node* Child(const char* name, Node* parent, Vec3 pos, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
  Node* n = Node::Create(name, parent);
  n->transform().SetLocalPosition(pos);
  n->transform().SetLocalAngles(euler);
  n->transform().SetLocalScale(scale);
  return n;
}

MeshDisplay* AddMesh(Node* n, const MeshPtr& mesh, std::vector<MaterialPtr> mats, int drawLayer = 0) {
  auto* d = n->Add<MeshDisplay>();
  d->SetMesh(mesh);
  d->SetMaterials(std::move(mats));
  d->SetDrawLayer(drawLayer);
  return d;
}

SpriteDisplay* AddSprite(Node* n, const SpritePtr& sprite, Color c = Color::White(), int drawLayer = 0,
                         int order = 0) {
  auto* s = n->Add<SpriteDisplay>();
  s->SetSprite(sprite);
  s->SetColor(c);
  s->SetDrawLayer(drawLayer);
  s->SetDrawOrder(order);
  return s;
}

// The picture: a small landscape, 32 × 16, colour ids into the thread palette.
int PictureAt(int x, int y) {  // y from the bottom
  // The near hill stays between 0.8 and 5.6 rows and the far ridge between 4.8 and 9.2. The tests
  // below run front to back and the first match wins, so their order is what hides one shape
  // behind another. Results must stay within 0 to 7, as they index the palette.
  float hill = 3.2f + 1.6f * std::sin(x * 0.35f + 0.6f) + 0.8f * std::sin(x * 0.9f);
  float far = 7.0f + 2.2f * std::sin(x * 0.22f + 2.0f);
  float sx = x - 23.5f, sy = y - 11.5f;
  if (y < hill) {
    // At x = 1, y = 5 the sum is 22, a multiple of 11, and the hill is about 5.1 high, so the cell
    // is a flower; x is odd, so it gets 7. The bottom row has none.
    if ((x * 7 + y * 3) % 11 == 0 && y > 0) return (x % 2) ? 7 : 0;  // flowers
    return 3;
  }
  // Squared distances give a disc and a ring around it. At y = 12, x = 26 gives 6.5 and colour 2,
  // while x = 27 gives 12.5 and colour 1.
  if (sx * sx + sy * sy < 9.5f) return 2;
  if (sx * sx + sy * sy < 16) return 1;
  if (y < far) return 6;
  return y > 12 ? 5 : 4;
}

void BuildBoard(Node* root, const Art& art) {
  // C coil (open if lower-case), W wall, T tube, . empty.
  const char* rows[5] = {"CCWWCC", "CCcTCC", "C.cc.C", "ccCccc", "cc..cc"};
  // Must match the row strings above, which are indexed up to these limits.
  const int W = 6, H = 5;
  // Centres the columns: x runs from -2.5 to 2.5, while rows go from z = 0 down to -4.
  const float offset = (W - 1) / 2.0f;
  Node* board = Child("StageBoard", root, {0, 0, 0});
  Node* slab = Child("Slab", board, {0, -0.3f, -(H - 1) / 2.0f}, {}, {W + 0.5f, 1, H + 0.5f});
  AddMesh(slab, art.boardSlab, {art.board, art.board}, kSlabSort);
  int colour = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      char c = rows[y][x];
      Vec3 pos{x - offset, 0, static_cast<float>(-y)};
      if (c == 'W') {
        // The two wall cells use one mesh; the right one is turned half round so the pair mirrors.
        // Walls skip the floor tile.
        Node* wall = Child("Wall", board, pos, {0, x == 2 ? 0.0f : 180.0f, 0});
        AddMesh(wall, art.walls[2], {art.wallTop, art.wallSide});
        continue;
      }
      Node* tile = Child((std::to_string(x) + std::to_string(y)).c_str(), board, pos);
      Node* visual = Child("Visual", tile, {0, 0.01f, 0}, {90, 0, 0});
      AddSprite(visual, art.floorTile);
      if (c == 'T') {
        Node* tube = Child("Tube", tile, {0, 0.0f, 0}, {0, 180, 0});
        AddMesh(tube, art.tube, {art.tubeBody, art.tubeMouth})->SetSubMeshOrder({1, 0});
        Node* label = Child("Count", tile, {0, 0.98f, 0.05f});
        auto* t = label->Add<WorldText>();
        t->SetText("5");
        t->SetFontSize(0.62f);
        t->SetWeight(FontWeight::Black);
        t->SetOutlineWidth(0.07f);
        t->SetOutlineColor(art.wallSide->color());
        t->SetFacing(SpriteFacing::Camera);
        continue;
      }
      if (c == '.') continue;
      bool open = c == 'c';
      // colour counts coils only, not cells. The four coils of the first row get 0, 5, 2 and 7;
      // since 5 and 8 share no factor, neighbours in a row differ.
      int id = (colour++ * 5 + y) % kThreadColors;
      Node* coil = Child(std::to_string(id).c_str(), tile, {0, 0.01f, 0});
      // With the coil's own 0.01 this lies at 0.016, just over the floor sprite at 0.01, so the
      // two flat sprites do not share a plane.
      Node* shadow = Child("Shadow", coil, {0.04f, 0.006f, -0.04f}, {90, 0, 0});
      AddSprite(shadow, art.contactShadow);
      // Closed coils are narrower and flatter, and only open ones get a spool core. The turn by id
      // varies the look between colours.
      Node* body = Child("Body", coil, {}, {0, id * 40.0f, 0}, open ? Vec3{1, 1, 1} : Vec3{0.9f, 0.7f, 0.9f});
      AddMesh(body, art.coil, {open ? art.open[id] : art.closed[id]});
      if (open) {
        Node* core = Child("Spool", coil, {});
        AddMesh(core, art.spoolCore, {art.spool});
      }
    }
}

void BuildPicture(Node* root, const Art& art) {
  const int PW = 32, PH = 16;
  const float pitch = 0.25f, z = 2.6f, base = 0.45f;
  // Half a pitch is taken off because pixels are placed by their centres: rows run from 0.45 to
  // 4.2, with the middle at 2.325. The small z offset puts the frame behind the pixels.
  Node* frame = Child("Frame", root, {0, base + PH * pitch / 2 - pitch / 2, z + 0.05f});
  auto* fs = AddSprite(frame, art.frame, Color::White(), kFrameSort);
  fs->SetScaling(SpriteScaling::NineSlice);
  fs->SetSize({PW * pitch + 0.7f, PH * pitch + 0.7f});
  Node* pixels = Child("BaseParent", root, {0, 0, z});
  const int woven = 12;  // rows woven so far, and part of the next
  for (int y = 0; y < PH; ++y)
    for (int x = 0; x < PW; ++x) {
      Node* p = Child("Pixel", pixels, {(x - (PW - 1) / 2.0f) * pitch, base + y * pitch, 0}, {}, {0.92f, 0.92f, 1});
      // Twelve full rows and 19 cells of the next make 403 of 512. The deck's threads end at x =
      // 16 to 18 of that row, the last cells done, so move them along with these limits.
      bool done = y < woven || (y == woven && x < 19);
      Color c = done ? art.threads[PictureAt(x, y)] : Color::Hex(0xE4E8F1);
      AddSprite(p, art.pixel, c, kPixelSort);
    }
  Node* title = Child("Title", root, {0, base + PH * pitch + 0.34f, z});
  auto* t = title->Add<WorldText>();
  t->SetText("Level 12");
  t->SetFontSize(0.55f);
  t->SetWeight(FontWeight::Black);
  t->SetColor(Color::White());
  t->SetOutlineWidth(0.06f);
  t->SetOutlineColor(Color::Hex(0x3D4C8F));
  t->SetDrawLayer(kThreadSort);
}

// Repeats the layout constants of BuildPicture, so both must change together. It also counts on
// the picture's parents staying at the origin: pixel (16, 12) gives (0.125, 3.45, 2.6).
Vec3 PixelWorld(int x, int y) {
  const int PW = 32;
  const float pitch = 0.25f, z = 2.6f, base = 0.45f;
  return {(x - (PW - 1) / 2.0f) * pitch, base + y * pitch, z};
}

SceneHandles BuildDeck(Node* root, const Art& art) {
  SceneHandles h;
  const float z = -6.4f;
  // Colour ids per slot; a negative value marks an empty slot.
  const int spools[7] = {3, 3, 5, 0, 0, -1, -1};
  for (int i = 0; i < 7; ++i) {
    Node* slot = Child("Slot", root, {i - 3.0f, 0, z}, {90, 0, 0});
    AddSprite(slot, art.slot);
    if (spools[i] < 0) continue;
    Node* spool = Child("SewingCoilFX", root, {i - 3.0f, 0.01f, z}, {0, i * 25.0f, 0}, {0.95f, 0.95f, 0.95f});
    AddMesh(spool, art.deckSpool, {art.open[spools[i]], art.spool});
  }
  // Threads from three spools to pixels being woven.
  struct T {
    int slot, px, py;
  };
  // Each slot named here must hold a spool, because its id indexes the palette below and -1 would
  // fall outside it.
  const T threads[3] = {{1, 16, 12}, {2, 17, 12}, {4, 18, 12}};
  for (const T& t : threads) {
    Node* n = Child("Rope", root, {});
    auto* line = n->Add<PolylineDisplay>();
    line->SetDrawLayer(kThreadSort);
    Color c = art.threads[spools[t.slot]];
    line->SetColors(c, c);
    line->SetWidths(0.16f, 0.1f);
    auto* wave = n->Add<ThreadWave>();
    wave->line = line;
    wave->start = {t.slot - 3.0f, 0.55f, z};
    wave->end = PixelWorld(t.px, t.py);
    // A different phase per slot keeps the threads from swaying in step.
    wave->phase = t.slot * 1.3f;
    wave->amplitude = 0.35f;
    // Gives the line its points at once instead of leaving it empty until the first Update; line,
    // start and end must be set by now.
    wave->Rebuild();
  }
  // A merge burst over the middle slot.
  Node* burst = Child("CoilPS", root, {0, 0.8f, z});
  auto* ps = burst->Add<ParticleEffect>();
  ParticleSettings s;
  s.duration = 1.6f;
  // With no steady rate, the particles come from the burst alone.
  s.rate = 0;
  s.bursts = {{0, 36, 1, 0}};
  s.lifetime = {0.6f, 1.1f};
  s.speed = {2.5f, 5.0f};
  s.size = {0.18f, 0.42f};
  s.spread = 70;
  s.gravity = {0, -6, 0};
  s.drag = 0.8f;
  s.angularVelocity = {-180, 180};
  s.firstColor = Color::Hex(0xFFF3B0);
  s.secondColor = Color::Hex(0xFFB347);
  s.sizeByAge = Curve{{0, 0.4f}, {0.15f, 1}, {1, 0.2f}};
  s.colorByAge = Gradient::FadeOut(Color::White(), 0.5f);
  s.blend = BlendMode::Additive;
  ps->SetSettings(s);
  ps->SetTexture(ArtRegistry::SparkleTexture());
  ps->SetDrawLayer(kThreadSort);
  ps->SetSeed(7);
  ps->Play();
  h.sparkles = ps;
  return h;
}

void BuildShelf(const Art& art) {
  Node* camNode = Node::Create("ShelfCamera");
  camNode->transform().SetPosition({0, 2.65f, -10});
  camNode->transform().SetAngles({12, 0, 0});
  auto* cam = camNode->Add<Camera>();
  // Fractions of the screen: at 1080 by 1920 this is the strip from x 270 to 810 and y 606 to 726,
  // between the overlay's two buttons and just above its language panel.
  cam->SetViewport({0.25f, 606.0f / 1920, 0.5f, 120.0f / 1920});
  cam->SetSize(0.7f);
  cam->SetDepth(1);
  // Leaves the colours already drawn in place, so the shapes appear over the main view.
  cam->SetClearMode(CameraClear::Keep);
  cam->SetLayerMask(1u << kShelfLayer);

  Node* shelf = Node::Create("Shelf");
  shelf->transform().SetPosition({0, 0, 0});
  struct Item {
    MeshPtr mesh;
    std::vector<MaterialPtr> mats;
    Vec3 euler;
    float y;
  };
  const Item items[5] = {
      {art.sphere, {art.open[5]}, {}, 0.45f},
      {art.box, {art.open[3]}, {20, 35, 0}, 0.5f},
      {art.cylinder, {art.chrome}, {0, 0, 0}, 0.0f},
      {art.coin, {art.gold}, {-70, 0, 0}, 0.5f},
      {art.tube, {art.tubeBody, art.tubeMouth}, {0, 215, 0}, 0.05f},
  };
  for (int i = 0; i < 5; ++i) {
    Node* n = Child("Shape", shelf, {(i - 2) * 1.25f, items[i].y, 0}, items[i].euler);
    // Set on each shape itself: the shelf camera sees only this layer and the main camera leaves
    // it out.
    n->SetLayer(kShelfLayer);
    auto* md = AddMesh(n, items[i].mesh, items[i].mats);
    // Recognises the tube by its mesh handle; it is the one item here with two materials.
    if (items[i].mesh == art.tube) md->SetSubMeshOrder({1, 0});
    if (i == 1 || i == 3) n->Add<Spin>()->degreesPerSecond = {0, 45, 0};
  }
}

}  // namespace

// Creates the whole scene and returns borrowed pointers to its two particle effects, sparkles from
// BuildDeck and uiCoins from here.
SceneHandles BuildScene() {
  const Art& art = GetArt();

  // Backdrop: its own camera behind everything, drawing a soft vertical gradient.
  Node* backCam = Node::Create("BackdropCamera");
  backCam->transform().SetPosition({0, 0, -10});
  auto* bc = backCam->Add<Camera>();
  bc->SetDepth(-1);
  bc->SetSize(10);
  // Same as the gradient's second colour, so any area the sprite leaves uncovered fits in with it.
  bc->SetClearColor(Color::Hex(0x4F5FA8));
  bc->SetLayerMask(1u << kBackdropLayer);
  Node* back = Node::Create("Backdrop");
  back->SetLayer(kBackdropLayer);
  // The sprite is 8 / 4 = 2 by 256 / 4 = 64 units, so this makes it 12 wide and 20.48 high.
  back->transform().SetLocalScale({6, 0.32f, 1});
  AddSprite(back, art.backdrop);

  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  auto* cam = camNode->Add<Camera>();
  loom::BoardView::Apply(*cam, {0, 0, -3.75f});
  // Clearing here would wipe out the backdrop drawn before it.
  cam->SetClearMode(CameraClear::Keep);
  cam->SetLayerMask(~((1u << kBackdropLayer) | (1u << kShelfLayer)));

  Node* world = Node::Create("World");
  BuildBoard(world, art);
  BuildPicture(world, art);
  SceneHandles h = BuildDeck(world, art);
  BuildShelf(art);

  // Coins bursting around the coin counter, drawn among the UI.
  Node* coins = Node::Create("CoinsParticles");
  // A starting place in the overlay's reference pixels; an overlay given this effect moves and
  // scales it with the screen.
  coins->transform().SetPosition({835, 1845, 0});
  auto* cp = coins->Add<ParticleEffect>();
  ParticleSettings s;
  s.duration = 2;
  s.rate = 0;
  s.bursts = {{0, 9, 1, 0}};
  s.lifetime = {0.7f, 1.0f};
  // In screen space these are pixels, not world units, hence speeds in the hundreds and a gravity
  // of -900.
  s.speed = {120, 300};
  s.size = {34, 52};
  s.spread = 180;
  s.gravity = {0, -900, 0};
  s.drag = 1.5f;
  s.firstColor = Color::White();
  s.colorByAge = Gradient::FadeOut(Color::White(), 0.7f);
  s.sizeByAge = Curve{{0, 0.6f}, {0.2f, 1}, {1, 0.8f}};
  s.unscaledTime = true;
  s.space = ParticleSpace::Local;  // the overlay scales the node with the screen
  cp->SetSettings(s);
  cp->SetScreenSpace(true);
  cp->SetSeed(3);
  {
    // Uses the same colours, outline and gloss as the overlay's coin, so the burst matches the
    // counter's icon; keep the two alike.
    ShapeStyle coin = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF0A81C));
    coin.outline = 5;
    coin.outlineColor = Color::Hex(0xC77A0E);
    coin.gloss = 0.8f;
    cp->SetTexture(Texture::FromImage(ProceduralTextures::Circle(64, coin), "Coin"));
  }
  cp->Play();
  h.uiCoins = cp;
  return h;
}

}  // namespace showcase
