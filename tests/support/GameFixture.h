#pragma once
// Game tests start from a fresh world, a fresh store in a temporary data folder and the
// shipped tunables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Loop.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"

namespace loomtest {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "loomgame-XXXXXX").string();
    folder_ = mkdtemp(tmpl.data());
    engine::DataFolder::SetPath(folder_);
    engine::Store::Install(std::make_unique<engine::Store>(folder_ / "store.db"));
    engine::Loop::Reset();
    engine::AudioSettings audio;
    audio.driver = "dummy";  // players keep real state without a sound card
    engine::AudioDevice::Configure(audio);
    loom::GlobalValues::ResetRuntime();
    loom::RC_Handler::RestoreDefaults();
  }
  void TearDown() override {
    engine::Loop::Reset();
    engine::Store::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Closes and reopens the store, as a restart of the app would.
  void ReopenStore() {
    engine::Store::Install(nullptr);
    engine::Store::Install(std::make_unique<engine::Store>(folder_ / "store.db"));
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace loomtest
