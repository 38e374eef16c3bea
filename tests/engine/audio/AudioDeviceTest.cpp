/*
 * Checks the audio device in two states: unable to open, where players and clips must stay silent
 * without failing, and open on the dummy driver, where layout, reopening and pausing are observed.
 * The device is static state shared by the players, so each test configures it first. Playback
 * advances in real time on another thread, which is why the pause test sleeps and polls.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

struct Unavailable {
  const char* name;
  AudioSettings settings;
};

class AudioUnavailableTest : public ::testing::TestWithParam<Unavailable> {};

// The clip and track bytes are valid, so the silence, zero duration and empty samples come from
// the device alone. Calls that would change playback must be harmless as well.
TEST_P(AudioUnavailableTest, EverythingIsSilentWithOneInfoLine) {
  LogCapture log;
  AudioDevice::Configure(GetParam().settings);
  auto clip = SoundClip::FromBytes(audiotest::ToneWav(1), "tone");
  SoundPlayer sound(clip);
  MusicPlayer music(MusicTrack::FromBytes(audiotest::ToneWav(1), "music"));
  // Repeated plays show that the info line is logged once, not once per attempt.
  for (int i = 0; i < 3; ++i) {
    sound.Play();
    music.Play();
  }
  sound.SetVolume(0.5f);
  music.Seek(0.5);
  sound.Stop();
  AudioDevice::SetPaused(true);
  EXPECT_FALSE(AudioDevice::IsOpen());
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(sound.Position(), 0);
  EXPECT_EQ(sound.Channel(), -1);
  EXPECT_EQ(clip->Duration(), 0);
  EXPECT_TRUE(clip->Samples().empty());
  EXPECT_EQ(AudioDevice::PlayingChannelCount(), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_NE(log.Lines()[0].text.find("sound is off"), std::string::npos);
}

AudioSettings Driver(const char* name) {
  AudioSettings s;
  s.driver = name;
  return s;
}

AudioSettings Disabled() {
  AudioSettings s;
  s.enabled = false;
  return s;
}

// Keeps the working dummy driver, so the zero frequency is the only reason for the device to stay
// closed.
AudioSettings BadRate() {
  AudioSettings s = Driver("dummy");
  s.frequency = 0;
  return s;
}

// The name becomes part of the test's name, where GoogleTest accepts no spaces or dashes; hence
// NoSuchDriver beside the driver string no-such-driver.
INSTANTIATE_TEST_SUITE_P(Cases, AudioUnavailableTest,
                         ::testing::Values(Unavailable{"NoSuchDriver", Driver("no-such-driver")},
                                           Unavailable{"Disabled", Disabled()},
                                           Unavailable{"BadSettings", BadRate()}),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioDeviceTest : public audiotest::DummyDeviceTest {};

TEST_F(AudioDeviceTest, OpensWithTheRequestedLayout) {
  EXPECT_EQ(AudioDevice::DriverName(), "dummy");
  EXPECT_EQ(AudioDevice::Frequency(), 44100);
  EXPECT_EQ(AudioDevice::OutputChannels(), 2);
  // Closing and opening again together raise the generation by exactly one.
  int generation = AudioDevice::Generation();
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::IsOpen());
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_EQ(AudioDevice::Generation(), generation + 1);
}

TEST_F(AudioDeviceTest, PauseHoldsEverySound) {
  SoundPlayer sound(SoundClip::FromBytes(audiotest::ToneWav(5), "tone"));
  sound.Play();
  AudioDevice::SetPaused(true);
  // Read after pausing, so the later comparison can demand exact equality instead of a tolerance.
  double held = sound.Position();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(sound.Position(), held);
  EXPECT_TRUE(sound.IsPlaying());
  SoundPlayer late(SoundClip::FromBytes(audiotest::ToneWav(5), "late"));
  late.Play();  // started while paused: waits too (after at most one output buffer)
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  double lateHeld = late.Position();
  EXPECT_LT(lateHeld, 0.05);
  AudioDevice::SetPaused(false);
  EXPECT_TRUE(
      audiotest::WaitFor([&] { return sound.Position() > held && late.Position() > lateHeld; }));
}

}  // namespace
