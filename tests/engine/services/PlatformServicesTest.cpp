#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopBrowser.h"
#include "engine/services/DesktopPackageQuery.h"
#include "engine/services/DesktopReview.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/FakeAds.h"
#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The scheme decides, in upper or lower case, but more must follow it. A line break is refused,
// and so is text such as "--help", which an opener could take for an option.
TEST(DesktopBrowser, OpensOnlyWebAndStoreLinks) {
  struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=games.loomlight.app", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=games.loomlight.app", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://example.com/\nsecond", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::DesktopBrowser::IsAllowed(c.url), c.allowed) << c.url;

  engine::LogCapture log;
  // The opener does not exist, so the warning shows that the link was turned down by the check and
  // not by a failed launch.
  engine::DesktopBrowser browser("/nonexistent/opener");
  EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("refusing to open 'file:///etc/passwd'", engine::LogLevel::Warning));
}

TEST(DesktopBrowser, HandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
  enginetest::TempFolder dir;
  const fs::path out = dir / "args.txt";
  const fs::path opener = dir / "opener";
  // The script writes the number of its arguments and then each one, all followed by "|". It fills
  // a temporary file and renames it, so the waiting loop below never reads a half-written result.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                        << out.string() << ".tmp' '" << out.string() << "'\n";
  chmod(opener.c_str(), 0755);

  // Full of characters a shell would act on. They must arrive unchanged as a single argument, and
  // no file "pwned" may appear.
  const std::string url = "https://example.com/a?b=1&c=$(touch pwned);rm -rf x `id`";
  engine::DesktopBrowser browser(opener.string());
  ASSERT_TRUE(browser.OpenUrl(url));
  // OpenUrl does not wait for the opener to finish, so the test looks for the file for up to 5 s.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url + "|");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(DesktopShareSheet, PutsTheTextOnTheClipboardAndNamesTheFile) {
  std::string clipboard;
  // Returns true to say that the text was taken. Without a hook, as further down, the text goes to
  // the log instead.
  engine::DesktopShareSheet::SetClipboardHook([&](const std::string& t) {
    clipboard = t;
    return true;
  });
  engine::DesktopShareSheet share;
  engine::LogCapture log;
  share.Share({"/data/screenshot.png", "Loomlight", "Explore and release your Inner artist as did I\nlink\n"});
  EXPECT_EQ(clipboard, "Explore and release your Inner artist as did I\nlink\n");
  EXPECT_TRUE(log.Contains("/data/screenshot.png"));

  engine::DesktopShareSheet::SetClipboardHook(nullptr);
  share.Share({"", "Subject goes here", "Hello world!"});
  EXPECT_TRUE(log.Contains("text: Hello world!"));
}

TEST(DesktopPlatform, ReviewFailsAndNothingIsInstalled) {
  // Drops tasks left in the queue by earlier tests, so the pump below runs only this one's.
  engine::MainThread::Clear();
  engine::DesktopReview review;
  std::optional<engine::ReviewResult> result;
  review.Prepare([&](const engine::ReviewResult& r) { result = r; });
  // The failure is queued and not reported from inside Prepare.
  EXPECT_FALSE(result);
  engine::MainThread::Pump();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_FALSE(result->error.empty());

  engine::DesktopPackageQuery packages;
  // An empty list with ok set means that the query worked and found nothing, which differs from a
  // failed query.
  EXPECT_TRUE(packages.InstalledPackages().ok);
  EXPECT_TRUE(packages.InstalledPackages().names.empty());
  EXPECT_FALSE(packages.IsInstalled("com.android.vending"));
}

TEST(DesktopApplication, TakesItsIdentityFromTheConfigAndQuitsThroughTheHook) {
  // Reads the configuration again, so values cached by an earlier test play no part.
  engine::AppConfig::Reload();
  const auto& config = engine::AppConfig::Get();
  EXPECT_EQ(config.identifier, "games.loomlight.app");
  EXPECT_EQ(config.GeoUrl(), config.geoHost + "/json");
  EXPECT_EQ(config.StorePageUrl(), config.storeHost + "/store/apps/details?id=games.loomlight.app");

  engine::DesktopApplication app(config);
  EXPECT_EQ(app.Identifier(), "games.loomlight.app");
  EXPECT_EQ(app.Title(), "Loomlight");
  EXPECT_EQ(app.Version(), LOOM_VERSION);
  EXPECT_EQ(app.TargetFrameRate(), 60);
  app.SetTargetFrameRate(30);
  EXPECT_EQ(app.TargetFrameRate(), 30);
  // A negative rate selects the default of 60 again.
  app.SetTargetFrameRate(-1);
  EXPECT_EQ(app.TargetFrameRate(), 60);

  int quits = 0;
  // Takes the place of really quitting. It refers to a local counter, so it is removed right after
  // the call.
  engine::DesktopApplication::SetQuitHook([&] { ++quits; });
  app.Quit();
  engine::DesktopApplication::SetQuitHook(nullptr);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(app.QuitRequested());
}

TEST(AppConfig, ABadSettingIsNamedAndKeepsItsDefault) {
  engine::LogCapture log;
  // Mixes good and bad entries: each bad one must keep its own default without spoiling its
  // neighbours. A number is no product name, "often" is no readiness, so 1.0 stays, and -3 seconds
  // leaves the default of 15.
  auto c = engine::AppConfig::FromJson(nlohmann::json::parse(R"({
      "productName": 7, "geoHost": "https://geo.example/",
      "ads": {"ready": {"interstitial": "never", "appOpen": 0.3, "rewardedVideo": "often"},
              "houseAdSeconds": {"rewardedVideo": -3}}})"),
                                       "assets/config.json");
  EXPECT_EQ(c.productName, engine::AppIdentity::Get().name);  // the program's own name
  // The slash at the end of geoHost is dropped before "/json" is added, so the address has no
  // double slash.
  EXPECT_EQ(c.GeoUrl(), "https://geo.example/json");
  EXPECT_EQ(c.adReadiness[engine::Index(engine::AdKind::Interstitial)].Rate(), 0.0);
  EXPECT_DOUBLE_EQ(c.adReadiness[engine::Index(engine::AdKind::AppOpen)].Rate(), 0.3);
  EXPECT_EQ(c.adReadiness[engine::Index(engine::AdKind::RewardedVideo)].Rate(), 1.0);
  EXPECT_EQ(c.houseAdSeconds[engine::Index(engine::AdKind::RewardedVideo)], 15);
  EXPECT_TRUE(log.Contains("assets/config.json: \"productName\"", engine::LogLevel::Warning));
  // Nested settings are named by their full dotted path, so the log line leads straight to the
  // entry.
  EXPECT_TRUE(log.Contains("\"ads.ready.rewardedVideo\" should be \"always\"", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("\"ads.houseAdSeconds.rewardedVideo\" should be a number", engine::LogLevel::Warning));
}

TEST(Services, GiveTheDesktopImplementationsUntilAFakeIsInstalled) {
  engine::Services::Reset();
  EXPECT_NE(dynamic_cast<engine::DesktopAds*>(&engine::Services::Ads()), nullptr);
  EXPECT_EQ(engine::Services::Application().Title(), "Loomlight");

  auto fake = std::make_unique<engine::FakeAds>();
  // Kept before the move, since the registry owns the fake from then on; the pointer is good until
  // Reset.
  auto* ads = fake.get();
  engine::Services::SetAds(std::move(fake));
  EXPECT_EQ(&engine::Services::Ads(), ads);

  std::vector<bool> focus;
  std::vector<engine::AppState> states;
  engine::Services::Application().FocusChanged().Subscribe([&](bool f) { focus.push_back(f); });
  ads->AppStateChanged().Subscribe([&](engine::AppState s) { states.push_back(s); });
  // One call reaches both listeners: the application reports the focus itself, and the adverts see
  // losing it as Background and regaining it as Foreground.
  engine::Services::NotifyFocus(false);
  engine::Services::NotifyFocus(true);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(states, (std::vector<engine::AppState>{engine::AppState::Background, engine::AppState::Foreground}));
  // Removes the fake, so later tests don't find it in the registry.
  engine::Services::Reset();
}

}  // namespace
