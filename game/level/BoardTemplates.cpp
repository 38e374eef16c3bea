/*
 * Builds the board's pieces in code as node trees. Each factory returns a lambda, so nothing
 * exists until the template is called with a parent, and each call makes a fresh tree with its own
 * components. The lambdas create the root, add the game component, hang the visual children under
 * it and store pointers to those children in the component's fields. Configure gives the finished
 * set to the LevelController, while LockTile carries two more templates for later use. Child order
 * and parentage matter, because other code finds parts by child index.
 */
#include "game/level/BoardTemplates.h"

#include "engine/core/Transform.h"
#include "engine/input/HitBox.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/WorldText.h"
#include "game/board/Coil.h"
#include "game/board/CoilLock.h"
#include "game/board/TilesController.h"
#include "game/board/Tube.h"
#include "game/board/Wall.h"
#include "game/level/LevelController.h"

namespace loom {

using engine::ArtRegistry;
using engine::Node;
using engine::Vec3;

namespace {

// Position, angles and scale are all local to `parent`; the angles are in degrees, so {90, 0, 0}
// lays an upright sprite flat on the board.
Node* Child(const char* name, Node* parent, Vec3 pos = {}, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
  Node* n = Node::Create(name, parent);
  n->transform().SetLocalPosition(pos);
  n->transform().SetLocalAngles(euler);
  n->transform().SetLocalScale(scale);
  return n;
}

// Returns the display so that a caller can store it in the piece's component, as the coil and the
// tube do.
engine::MeshDisplay* Mesh(Node* n, const char* mesh, std::vector<engine::MaterialPtr> mats) {
  auto* d = n->Add<engine::MeshDisplay>();
  d->SetMesh(ArtRegistry::GetMesh(mesh));
  d->SetMaterials(std::move(mats));
  return d;
}

// Does not lay the sprite down itself: the caller turns the node by 90 degrees about x, or sets a
// camera facing as the shackle does.
engine::SpriteDisplay* FlatSprite(Node* n, const char* sprite, engine::Color c = engine::Color::White()) {
  auto* s = n->Add<engine::SpriteDisplay>();
  s->SetSprite(ArtRegistry::GetSprite(sprite));
  s->SetColor(c);
  return s;
}

// The slab under a cell: neighbouring slabs meet, so the cells read as one board.
void BaseSlab(Node* parent) {
  Node* base = Child("Base", parent, {0, -BoardTemplates::kSlabHeight, 0});
  auto* slab = Mesh(base, BoardTemplates::kTileBaseMesh,
                    {ArtRegistry::GetMaterial(BoardTemplates::kTileBaseMaterial),
                     ArtRegistry::GetMaterial(BoardTemplates::kTileBaseMaterial)});
  slab->SetDrawLayer(BoardTemplates::kBaseSortingLayer);
}

// Facing per StageData::Direction (Up, Down, Right, Left): Up is the far row (+z).
constexpr std::array<Vec3, 4> kFacing = {Vec3{0, 0, 0}, Vec3{0, 180, 0}, Vec3{0, 90, 0}, Vec3{0, 270, 0}};

}  // namespace

engine::Template BoardTemplates::StageBoard(Vec3 start) {
  // `start` is captured by value, since the template is called after this function has returned.
  return [start](Node* parent) {
    Node* board = Node::Create("StageBoard", parent);
    board->transform().SetLocalPosition(start);
    return board;
  };
}

engine::Template BoardTemplates::Tile() {
  return [](Node* parent) {
    Node* tile = Node::Create("Tile", parent);
    auto* collider = tile->Add<engine::HitBox>();
    // A height of 0.7 centred at 0.35 spans y 0 to 0.7, so the box stands on the tile's origin.
    // GameController::CellTapPoint aims at that same top, 0.7; change the two together.
    collider->SetCenter({0, 0.35f, 0});
    collider->SetSize({0.96f, 0.7f, 0.96f});
    auto* controller = tile->Add<TilesController>();
    // Visual has to stay the tile's first and only child here: GameController::SwapsCoils looks
    // for the coil at child index 1. Another child added to the tile root would take that place.
    Node* visual = Child("Visual", tile);
    controller->Tile = FlatSprite(Child("Floor", visual, {0, 0.002f, 0}, {90, 0, 0}), "floor.tile.wood");
    BaseSlab(visual);
    return tile;
  };
}

engine::Template BoardTemplates::CoilPiece() {
  return [](Node* parent) {
    Node* root = Node::Create("Coil", parent);
    // Lifts the whole coil above the floor sprite, which lies at 0.002, so the flat shadow and
    // outlines inside it do not share the floor's plane.
    root->transform().SetLocalPosition({0, 0.01f, 0});
    auto* coil = root->Add<Coil>();
    Node* body = Child("Body", root);
    Node* thread = Child("Thread", body);
    // The placeholder only fills the slot; the colour is not known when the template is built, so
    // the display is handed to Coil.
    coil->coilMEsh = Mesh(thread, kCoilMesh, {ArtRegistry::PlaceholderMaterial()});
    Node* spool = Child("Spool", body);
    Mesh(spool, kSpoolMesh, {ArtRegistry::GetMaterial(kSpoolMaterial)});
    coil->_Spool = spool;
    spool->SetShown(false);
    Node* outline = Child("Outline", body);
    coil->_outline = outline;
    coil->_outLine0 = FlatSprite(Child("Outline0", outline, {0, 0.004f, 0}, {90, 0, 0}), kOutlineSprite);
    // The second outline is 5% larger and 0.001 lower than the first, so it shows as a rim around
    // it and the two never lie in one plane.
    coil->_outLine1 = FlatSprite(Child("Outline1", outline, {0, 0.003f, 0}, {90, 0, 0}, {1.05f, 1.05f, 1}),
                                 kOutlineSprite);
    outline->SetShown(false);
    // The shadow hangs under the root and not under Body, so moving, turning or scaling Body
    // leaves it lying on the tile.
    Node* shadow = Child("Shadow", root, {0.05f, 0.001f, -0.05f}, {90, 0, 0});
    FlatSprite(shadow, kShadowSprite);
    return root;
  };
}

engine::Template BoardTemplates::LockTile() {
  return [](Node* parent) {
    Node* root = Node::Create("CoilLock", parent);
    root->transform().SetLocalPosition({0, 0.01f, 0});
    auto* lock = root->Add<CoilLock>();
    // Takes the closed scale from Coil, so a locked coil keeps the size of a closed one if that
    // constant changes.
    Node* body = Child("Body", root, {}, {0, 20, 0}, Coil::kClosedScale);
    Mesh(body, kCoilMesh, {ArtRegistry::GetMaterial(kLockedMaterial)});
    Node* padlock = Child("Padlock", root, {0, 0.36f, -0.36f}, {-12, 0, 0});
    Mesh(padlock, kPadlockMesh, {ArtRegistry::GetMaterial(kPadlockMaterial),
                                 ArtRegistry::GetMaterial(kLockedMaterial)});
    // The shackle: a ring standing just behind the lock body, so the body hides its lower half.
    Node* shackle = Child("Shackle", padlock, {0, 0.16f, 0.05f}, {}, {0.3f, 0.3f, 1});
    auto* ring = FlatSprite(shackle, kShackleSprite, engine::Color::Hex(0xC98A12));
    ring->SetFacing(engine::SpriteFacing::Camera);
    Node* shadow = Child("Shadow", root, {0.05f, 0.001f, -0.05f}, {90, 0, 0});
    FlatSprite(shadow, kShadowSprite);
    lock->_animation = root;
    // These two fields hold templates, not nodes: no coil or burst is built along with the lock.
    // The coil template is separate from the builder's `coil` field, so replacing that field does
    // not change what a lock holds.
    lock->coil = CoilPiece();
    lock->PS = UnlockBurst();
    return root;
  };
}

engine::Template BoardTemplates::WallPiece() {
  return [](Node* parent) {
    Node* root = Node::Create("Wall", parent);
    auto* wall = root->Add<Wall>();
    // The order of kWallMeshes becomes the index into WallMesh, so reordering the ids changes
    // which mesh an index picks.
    for (const char* id : kWallMeshes) wall->WallMesh.push_back(ArtRegistry::GetMesh(id));
    // Indexed by direction: Right is entry 2, a turn of 90 degrees about y. The table must keep
    // the order of StageData::Direction.
    wall->Angles = kFacing;
    Node* body = Child("Body", root);
    Mesh(body, kWallMeshes[0], {ArtRegistry::PlaceholderMaterial(), ArtRegistry::PlaceholderMaterial()});
    // Only the body starts hidden. The slab hangs under the root, so the cell still reads as part
    // of the board while no wall is shown.
    body->SetShown(false);
    wall->_wall = body;
    BaseSlab(root);
    return root;
  };
}

engine::Template BoardTemplates::TubePiece() {
  return [](Node* parent) {
    Node* root = Node::Create("Tube", parent);
    auto* tube = root->Add<Tube>();
    tube->Angles = kFacing;
    Node* view = Child("View", root, {0, 0.01f, 0});
    tube->_view = view;
    tube->meshRenderer = Mesh(view, kTubeMesh, {ArtRegistry::PlaceholderMaterial(), ArtRegistry::PlaceholderMaterial()});
    tube->meshRenderer->SetSubMeshOrder({1, 0});
    // The label is a sibling of View, so turning the tube to its direction does not carry the
    // number round with it.
    Node* label = Child("Count", root, {0, 0.98f, 0.05f});
    auto* text = label->Add<engine::WorldText>();
    text->SetFontSize(0.62f);
    text->SetWeight(engine::FontWeight::Black);
    text->SetOutlineWidth(0.07f);
    text->SetFacing(engine::SpriteFacing::Camera);
    tube->_countText = text;
    return root;
  };
}

engine::Template BoardTemplates::UnlockBurst() {
  return [](Node* parent) {
    Node* root = Node::Create("UnlockBurst", parent);
    auto* fx = root->Add<engine::ParticleEffect>();
    engine::ParticleSettings s;
    s.duration = 0.6f;
    s.looping = false;
    // The burst does not start by itself: whoever creates it has to play it. With a rate of 0 and
    // no looping, its particles come from the single burst entry.
    s.autoPlay = false;
    s.rate = 0;
    s.bursts = {engine::ParticleBurst{0, 18, 1, 0.1f}};
    s.lifetime = {0.35f, 0.6f};
    s.speed = {1.5f, 3.0f};
    s.size = {0.12f, 0.26f};
    s.spread = 70;
    s.gravity = {0, -4, 0};
    s.firstColor = engine::Color::Hex(0xFFE08A);
    s.secondColor = engine::Color::White();
    s.blend = engine::BlendMode::Additive;
    // The effect removes itself when it is done, so a pointer to it must not be kept past that
    // point.
    s.whenDone = engine::ParticleEnd::Destroy;
    fx->SetSettings(s);
    fx->SetTexture(ArtRegistry::SparkleTexture());
    return root;
  };
}

// Must run before the builder creates any piece. `start` affects only the stage boards; the other
// templates place themselves relative to the parent they are given.
void BoardTemplates::Configure(LevelController& builder, Vec3 start) {
  builder.StageBoard = StageBoard(start);
  builder.Tile = Tile();
  builder.coil = CoilPiece();
  builder.Wall = WallPiece();
  builder.LockTile = LockTile();
  builder.Tube = TubePiece();
}

}  // namespace loom
