#pragma once
// Every test starts from the same world: the test main calls ResetWorld() before each test
// (before its fixture is built) and after it (once its fixture is gone), and fixtures that
// start over inside a test call it from their SetUp.
//
// ResetWorld() puts every engine global back as a fresh process has it (the loop and its
// scenes, hooks, routines, delayed calls and tweens; time and its scale; the shared random
// generator and the particle seeds; input and pointer presses; the screen size and safe area;
// the render backend and light; the art registry; the asset roots and the shipped settings;
// the main-thread queue and clocks; the script commands and fields), gives the test a fresh
// empty data folder with no store open, the dummy audio device, and the fake services:
// FakeAds, FakeAnalytics, FakeApplication, FakeBrowser, FakeHaptics, FakePackageQuery,
// FakeReview, FakeShareSheet and OfflineHttp, so no test can open the real browser, reach
// the network or use the sound card unless it installs the real service itself. In game
// test binaries it also resets the game's globals (runtime values and tunables, booster and
// pause flags, the static events and instance slots, the ad and tracker counters, the start
// flags of the loading flow).
#include <filesystem>
#include <type_traits>
#include <typeinfo>

#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeApplication.h"
#include "engine/services/FakeBrowser.h"
#include "engine/services/FakeHaptics.h"
#include "engine/services/FakeHttp.h"
#include "engine/services/FakePackageQuery.h"
#include "engine/services/FakeReview.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"

namespace loomtest {

void ResetWorld();

// The test's data folder (fresh and empty at the start of each test).
std::filesystem::path DataFolderOfTest();

namespace detail {
[[noreturn]] void FailNotInstalled(const char* type);

template <class T>
T* Current() {
  if constexpr (std::is_base_of_v<engine::Ads, T>) return dynamic_cast<T*>(&engine::Services::Ads());
  else if constexpr (std::is_base_of_v<engine::Analytics, T>) return dynamic_cast<T*>(&engine::Services::Analytics());
  else if constexpr (std::is_base_of_v<engine::Application, T>) return dynamic_cast<T*>(&engine::Services::Application());
  else if constexpr (std::is_base_of_v<engine::Browser, T>) return dynamic_cast<T*>(&engine::Services::Browser());
  else if constexpr (std::is_base_of_v<engine::Haptics, T>) return dynamic_cast<T*>(&engine::Services::Haptics());
  else if constexpr (std::is_base_of_v<engine::Http, T>) return dynamic_cast<T*>(&engine::Services::Http());
  else if constexpr (std::is_base_of_v<engine::PackageQuery, T>) return dynamic_cast<T*>(&engine::Services::PackageQuery());
  else if constexpr (std::is_base_of_v<engine::Review, T>) return dynamic_cast<T*>(&engine::Services::Review());
  else if constexpr (std::is_base_of_v<engine::ShareSheet, T>) return dynamic_cast<T*>(&engine::Services::ShareSheet());
  else static_assert(sizeof(T) == 0, "not a service");
}
}  // namespace detail

// The fake service ResetWorld installed (or the one a test installed since), to script or
// inspect it, e.g. Installed<engine::FakeBrowser>().opened. Stops the test binary with a
// message when the service in place is not a T.
template <class T>
T& Installed() {
  T* s = detail::Current<T>();
  if (!s) detail::FailNotInstalled(typeid(T).name());
  return *s;
}

}  // namespace loomtest
