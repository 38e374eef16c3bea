#pragma once
// Keeps the missions: the working list, read from the data folder's "JSON/Missions.txt" (or
// the game's own missions), its cells, and the file, written when progress is pending and the
// app loses focus, the panel hides or the manager goes, and at once after a claim. Each
// showing opens the list on the mission that waits for its claim.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/home/MissionsList.h"

namespace loom {

class MissionsScrollerController;

class MissionsManager : public engine::Component {
 public:
  static inline engine::Ref<MissionsManager> instance;
  std::string _path = "JSON";
  std::string _objectiveFileName = "Missions.txt";
  MissionsList REFRENCELIST = MissionsList::Defaults();
  MissionsList _missionsList;
  engine::Ref<MissionsScrollerController> _missionsScroller;
  bool _isFileUpdated = false;

  void BeginInitialization();
  void UpdateProgress(int missionIndex, int amount);
  void MissionComplete(int index);
  void SaveToPersistentPath();
  void InitScroller();
  std::filesystem::path FilePath() const;
  // A mission reached its target and waits for its claim (the home sign).
  bool HasClaimable() const;
  // The mission the list opens on: the first waiting for its claim (the one the home sign
  // tells of), else the first not yet done, else the first.
  int MissionToShow() const;

  void AppFocused(bool focused) override;
  void AppQuitting() override;

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  void SaveIfPending();
};

}  // namespace loom
