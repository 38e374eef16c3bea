#pragma once
// Game tests start from a fresh world, an empty data folder (the store opens there on first
// use), the fake services and the shipped tunables: the reset of tests/support/Isolation.h.
// The test main runs it around every test; SetUp runs it again so a table test can start a
// case afresh with TearDown(); SetUp().
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/store/Store.h"
#include "tests/support/Isolation.h"

namespace loomtest {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  void TearDown() override { ResetWorld(); }
  // Closes and reopens the store, as a restart of the app would.
  void ReopenStore() {
    engine::Store::Install(nullptr);
    engine::Store::Install(std::make_unique<engine::Store>(folder() / "store.db"));
  }
  std::filesystem::path folder() const { return DataFolderOfTest(); }
};

}  // namespace loomtest
