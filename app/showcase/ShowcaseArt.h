#pragma once
// The gallery's palette and shared art, drawn in code.
#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace showcase {

constexpr int kThreadColors = 8;

struct Art {
  std::array<engine::Color, kThreadColors> threads;
  std::array<engine::MaterialPtr, kThreadColors> open;    // lit thread
  std::array<engine::MaterialPtr, kThreadColors> closed;  // dimmed thread of a closed coil
  engine::MaterialPtr spool, floor, wallTop, wallSide, tubeBody, tubeMouth, board, chrome, gold;
  engine::MeshPtr coil, spoolCore, deckSpool, tile, boardSlab, tube, sphere, box, cylinder, coin;
  engine::MeshPtr walls[6];
  engine::SpritePtr floorTile, contactShadow, slot, pixel, frame, backdrop, ring;
};

const Art& GetArt();

}  // namespace showcase
