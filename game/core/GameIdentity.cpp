/*
 * Fills in one fixed identity record and hands it to the engine, whose platform layer takes the
 * game's names from it.
 */
#include "game/core/GameIdentity.h"

namespace loom {

engine::AppIdentity GameIdentity::Get() {
  engine::AppIdentity id;
  id.name = "Loomlight";
  id.identifier = "games.loomlight.app";
  id.program = "loomlight";
  id.dataFolder = "loomlight";
  id.dataFolderVariable = "LOOMLIGHT_DATA_DIR";
  id.assetsVariable = "LOOMLIGHT_ASSETS";
  return id;
}

void GameIdentity::Install() { engine::AppIdentity::Set(Get()); }

}  // namespace loom
