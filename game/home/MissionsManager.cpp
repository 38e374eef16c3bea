/*
 * Owns the mission list, loads it from the data folder and writes it back. BeginInitialization
 * picks the saved list or the game's own and passes it to the scroller. Cells then report by list
 * index: progress only marks the list as changed, while a claim is written at once. Pending
 * progress is saved when the object is disabled or destroyed, or the app loses focus or quits.
 */
#include "game/home/MissionsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/Moment.h"
#include "engine/store/DataFolder.h"
#include "game/home/MissionsScrollerController.h"

namespace loom {

using namespace engine;

// Relative to the data folder; the rename below joins it to DataFolder::Path() itself.
std::filesystem::path MissionsManager::FilePath() const {
  return std::filesystem::path(_path) / _objectiveFileName;
}

void MissionsManager::BeginInitialization() {
  if (instance && instance.get() != this) Destroy(node());
  else instance = this;
  const std::string relative = FilePath().generic_string();
  // Set first, so a missing or unreadable file leaves the game's own missions in place.
  _missionsList = REFRENCELIST;
  if (DataFolder::Exists(relative)) {
    // Stands as the reason when the file cannot be read at all; FromJson replaces it when the text
    // does not parse.
    std::string error = "unreadable";
    std::optional<MissionsList> read;
    if (auto text = DataFolder::ReadFile(relative)) read = MissionsList::FromJson(*text, error);
    if (read) {
      _missionsList = std::move(*read);
    } else {
      // Kept aside, so the next save cannot overwrite it unseen; the game's missions are used.
      const std::string aside = relative + ".damaged-" + Moment::Now().Format("yyyyMMdd-HHmmss");
      // With an error code the rename does not throw on a file system failure; it ends up in the
      // log and loading goes on.
      std::error_code ec;
      std::filesystem::rename(DataFolder::Path() / relative, DataFolder::Path() / aside, ec);
      Log::Error("Exception : the missions file " + (DataFolder::Path() / relative).string() +
                 " could not be read (" + error + "); " +
                 (ec ? "it could not be moved aside (" + ec.message() + ")"
                     : "kept as " + (DataFolder::Path() / aside).string()) +
                 "; the game's own missions are used");
    }
  }
  InitScroller();
}

void MissionsManager::InitScroller() {
  if (_missionsScroller) _missionsScroller->LoadScroller(_missionsList);
}

void MissionsManager::UpdateProgress(int missionIndex, int amount) {
  if (missionIndex < 0 || missionIndex >= static_cast<int>(_missionsList.objectives.size())) return;
  // Not capped at the target: 45 of 50 plus 10 is stored as 55, and Claimable compares with >=.
  _missionsList.objectives[static_cast<std::size_t>(missionIndex)].progress += amount;
  _isFileUpdated = true;
}

void MissionsManager::MissionComplete(int index) {
  if (index < 0 || index >= static_cast<int>(_missionsList.objectives.size())) return;
  _missionsList.objectives[static_cast<std::size_t>(index)].isCompleted = true;
  // Saved at once: a restart before the next save would offer the same claim again.
  SaveToPersistentPath();
  // The whole list was just written, including any progress that was waiting.
  _isFileUpdated = false;
}

namespace {
bool Claimable(const Mission& m) { return !m.isCompleted && m.progress >= m.target; }
}  // namespace

bool MissionsManager::HasClaimable() const {
  const auto& list = _missionsList.objectives;
  return std::any_of(list.begin(), list.end(), Claimable);
}

// The first claimable mission, else the first unclaimed one, else 0. With a claimed mission, one
// at 2 of 5 and one at 3 of 3 it returns 2; were the last at 1 of 3, it would return 1.
int MissionsManager::MissionToShow() const {
  const auto& list = _missionsList.objectives;
  auto it = std::find_if(list.begin(), list.end(), Claimable);
  if (it == list.end())
    it = std::find_if(list.begin(), list.end(), [](const Mission& m) { return !m.isCompleted; });
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void MissionsManager::Enabled() {
  if (_missionsScroller) _missionsScroller->ShowCell(MissionToShow());
}

void MissionsManager::SaveToPersistentPath() {
  // The folder must exist before the file can be put in it.
  DataFolder::MakeFolder(_path);
  DataFolder::ReplaceFileAtomically(FilePath().generic_string(), _missionsList.ToJson());
}

void MissionsManager::SaveIfPending() {
  if (!_isFileUpdated) return;
  SaveToPersistentPath();
  _isFileUpdated = false;
}

void MissionsManager::Disabled() { SaveIfPending(); }
void MissionsManager::AppFocused(bool focused) {
  if (!focused) SaveIfPending();
}
void MissionsManager::AppQuitting() { SaveIfPending(); }
void MissionsManager::Destroyed() {
  SaveIfPending();
  // Only the registered manager clears the pointer, so the end of a duplicate leaves the
  // registered one reachable.
  if (instance.get() == this) instance = nullptr;
}

}  // namespace loom
