// An --offline run leaves the machine neither through HTTP nor through the system browser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/services/MainThread.h"
#include "engine/services/OfflineBrowser.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"
#include "tests/support/Isolation.h"

namespace {

namespace fs = std::filesystem;

// A script named xdg-open goes into a folder at the head of PATH, so a browser launched by that
// name would leave a file behind. The test checks which service types get installed, then how each
// refuses a request.
TEST(OfflineRun, InstallsTheOfflineHttpAndABrowserThatNeverOpens) {
  // A stand-in opener first in $PATH: it would leave a mark if anything started it.
  const fs::path dir = loomtest::DataFolderOfTest();
  const fs::path bin = dir / "bin", mark = dir / "opened";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
  // The script needs its execute bit, since a PATH search passes over files that cannot be run and
  // the trap would never spring.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* oldPath = getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

  const std::string data = (dir / "data").string();
  const char* argv[] = {"loomlight", "--offline", "--data-dir", data.c_str()};
  auto options = engine::AppOptions::Parse(4, argv);
  ASSERT_TRUE(options.offline);
  engine::App::Configure(4, argv, options);

  EXPECT_NE(dynamic_cast<engine::OfflineBrowser*>(&engine::Services::Browser()), nullptr);
  EXPECT_NE(dynamic_cast<engine::OfflineHttp*>(&engine::Services::Http()), nullptr);
  engine::LogCapture log;
  EXPECT_FALSE(engine::Services::Browser().OpenUrl("https://example.org/privacy"));
  EXPECT_TRUE(log.Contains("offline, not opening https://example.org/privacy"));

  std::string error;
  engine::Services::Http().Get("https://example.org/geo", [&](const engine::HttpResponse& r) { error = r.error; });
  // The callback must have run before error is read: an empty string holds no "offline", so a
  // reply that never came fails the check too.
  engine::MainThread::Pump();
  EXPECT_NE(error.find("offline"), std::string::npos) << error;

  // A launched process would run on its own, so it gets time to create the mark before its absence
  // counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(mark)) << "the system browser was started";
  setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
