/*
 * Checks the sound manager against fake haptics and a fake application, with settings kept in the
 * store. Most tests create the manager and load its clips inside a ConstructionScope, then look at
 * its sources once the scope has closed. Settings are static and can be written before a manager
 * exists. The sources, the mute flag and the single `instance` belong to the manager object.
 */
#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/FakeApplication.h"
#include "engine/services/FakeHaptics.h"
#include "engine/services/Services.h"
#include "engine/store/Store.h"
#include "game/audio/SFXManager.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

class SFXManagerTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    haptics_ = &loomtest::Installed<engine::FakeHaptics>();
    app_ = &loomtest::Installed<engine::FakeApplication>();
    // Starts at 30, so the 60 expected later has to come from the manager.
    app_->SetTargetFrameRate(30);
  }
  // Creates the manager without a scope and without loading clips, which is enough for tests of
  // the stored settings and vibration.
  SFXManager* Make(const char* name = "sfx") {
    auto* node = engine::Node::Create(name);
    auto* sfx = node->Add<SFXManager>();
    return sfx;
  }
  engine::FakeHaptics* haptics_ = nullptr;
  engine::FakeApplication* app_ = nullptr;
};

TEST_F(SFXManagerTest, FirstLaunchPlaysMusicAndCuesAndSetsTheFrameRate) {
  SFXManager* sfx = nullptr;
  {
    engine::ConstructionScope scope;
    sfx = engine::Node::Create("sfx")->Add<SFXManager>();
    sfx->LoadClips();
  }
  EXPECT_EQ(app_->TargetFrameRate(), 60);
  EXPECT_TRUE(SFXManager::Sound() && SFXManager::Music() && SFXManager::Vibration() &&
              SFXManager::Notification());
  EXPECT_TRUE(sfx->_bg.IsPlaying());
  sfx->Play(SoundType::TapCoil);
  sfx->Play(SoundType::MergeCoil);
  EXPECT_TRUE(sfx->_TapCoil.IsPlaying());
  EXPECT_TRUE(sfx->_MergeCoil.IsPlaying());
  sfx->Vibrate();
  sfx->lightVibrate();
  // The two calls are counted apart: Vibrate as a vibration, lightVibrate as a medium impact.
  EXPECT_EQ(haptics_->vibrations, 1);
  EXPECT_EQ(haptics_->mediumImpacts, 1);
  sfx->Play(99);  // outside the cues: nothing
}

TEST_F(SFXManagerTest, SoundOffSilencesEveryCueWhileMusicPlaysOn) {
  // Written before the manager is created, so it has to pick the setting up by itself.
  SFXManager::SetSoundSetting(false);
  SFXManager* sfx = nullptr;
  {
    engine::ConstructionScope scope;
    sfx = engine::Node::Create("sfx")->Add<SFXManager>();
    sfx->LoadClips();
  }
  for (int i = 1; i <= 12; ++i) sfx->Play(i);
  // The music is playing while this count is 0, so the count covers cues and not the music.
  EXPECT_EQ(engine::AudioDevice::PlayingChannelCount(), 0);
  EXPECT_TRUE(sfx->_bg.IsPlaying());
}

TEST_F(SFXManagerTest, MusicOffStopsAndOnRestartsFromTheStart) {
  SFXManager* sfx = nullptr;
  {
    engine::ConstructionScope scope;
    sfx = engine::Node::Create("sfx")->Add<SFXManager>();
    sfx->LoadClips();
  }
  // Five seconds in, so that a position under 1 later proves a restart and not a resume.
  sfx->_bg.Seek(5.0);
  // As the settings panel switches it.
  SFXManager::SetMusicSetting(!SFXManager::Music());
  // SetMusic takes the opposite of the setting: with Music() now false it gets true and stops;
  // after the next flip it gets false and plays.
  sfx->SetMusic(!SFXManager::Music());
  EXPECT_FALSE(sfx->_bg.IsPlaying());
  SFXManager::SetMusicSetting(!SFXManager::Music());
  sfx->SetMusic(!SFXManager::Music());
  EXPECT_TRUE(sfx->_bg.IsPlaying());
  EXPECT_LT(sfx->_bg.Position(), 1.0);
}

TEST_F(SFXManagerTest, CorruptStoredSettingReadsOff) {
  // Neither 7 nor -1 is a proper on or off value, and both have to read as off.
  engine::Store::Get().WriteInt("Vibration", 7);
  engine::Store::Get().WriteInt("Sound", -1);
  EXPECT_FALSE(SFXManager::Vibration());
  EXPECT_FALSE(SFXManager::Sound());
  auto* sfx = Make();
  sfx->Vibrate();
  EXPECT_EQ(haptics_->vibrations, 0);
  EXPECT_TRUE(sfx->_isSoundMute);
}

TEST_F(SFXManagerTest, SecondManagerDestroysItselfWithoutTouchingTheMusic) {
  SFXManager* first = nullptr;
  {
    engine::ConstructionScope scope;
    first = engine::Node::Create("sfx")->Add<SFXManager>();
    first->LoadClips();
  }
  first->_bg.Seek(3.0);
  double before = first->_bg.Position();
  {
    engine::ConstructionScope scope;
    auto* second = engine::Node::Create("sfx2")->Add<SFXManager>();
    second->LoadClips();
  }
  // The second manager's node is looked up only after a frame, when its destruction has gone
  // through.
  engine::Loop::Step();
  EXPECT_EQ(SFXManager::instance, first);
  EXPECT_EQ(engine::FindNode("sfx2"), nullptr);
  EXPECT_TRUE(first->_bg.IsPlaying());
  EXPECT_GE(first->_bg.Position(), before);
}

// The page's sounds come in its later package, after the game has started: none is there at
// boot (and none is reported missing), each is there once they arrive, and the music starts.
TEST_F(SFXManagerTest, ClipsThatComeLaterAreLoadedOnArrivalAndTheMusicStarts) {
  const auto shipped = engine::Resources::Roots();
  const auto empty = folder() / "no-sounds-yet";
  std::filesystem::create_directories(empty);
  // An empty folder as the sole root makes the clip files impossible to find, while
  // SetAwaitingMore says that they are still to come.
  engine::Resources::SetRoots({empty});
  engine::Resources::SetAwaitingMore(true);
  engine::LogCapture log;
  SFXManager* sfx = nullptr;
  {
    engine::ConstructionScope scope;
    sfx = engine::Node::Create("sfx")->Add<SFXManager>();
    sfx->LoadClips();
  }
  EXPECT_FALSE(sfx->_bg.IsPlaying());
  // Either no clip or a clip without data is accepted here.
  EXPECT_FALSE(sfx->_TapCoil.Clip() && sfx->_TapCoil.Clip()->HasData());
  EXPECT_FALSE(log.Contains("Sounds/", engine::LogLevel::Warning));

  // The roots go back before Arrived is raised, because its listeners load from them at once.
  engine::Resources::SetRoots(shipped);
  engine::Resources::SetAwaitingMore(false);
  engine::Resources::Arrived().Raise();
  EXPECT_TRUE(sfx->_bg.IsPlaying());
  for (int i = 1; i <= 12; ++i) sfx->Play(i);
  // Twelve cues give twelve channels, so no cue cuts off another.
  EXPECT_EQ(engine::AudioDevice::PlayingChannelCount(), 12);
  EXPECT_FALSE(log.Contains("Sounds/", engine::LogLevel::Warning));
}

}  // namespace
