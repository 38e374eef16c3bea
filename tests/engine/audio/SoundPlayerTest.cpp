/*
 * Plays sound clips through separate players on the dummy device and checks how players, clips and
 * mixer channels relate. A player takes a channel when it plays, reuses it on replay and gives it
 * up when destroyed, while several players can share one clip. The channel counts belong to the
 * whole device, so a test can see sounds that a player's own state would not reveal. Reconfiguring
 * the device ends playback but leaves players and clips usable.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioDevice;
using engine::SoundClip;
using engine::SoundPlayer;

namespace {

class SoundPlayerTest : public audiotest::DummyDeviceTest {
 protected:
  // Long enough that nothing ends on its own during a test.
  std::shared_ptr<SoundClip> long_ = SoundClip::FromBytes(audiotest::ToneWav(20), "long");
  std::shared_ptr<SoundClip> other_ = SoundClip::FromBytes(audiotest::ToneWav(20, 660), "other");
};

TEST_F(SoundPlayerTest, TwoPlayersSoundTogether) {
  SoundPlayer a(long_), b(other_);
  a.Play();
  b.Play();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_NE(a.Channel(), b.Channel());
  EXPECT_EQ(AudioDevice::PlayingChannelCount(), 2);

  // Two players of one clip overlap too: each has its own channel.
  SoundPlayer c(long_);
  c.Play();
  EXPECT_TRUE(a.IsPlaying());
  // Counted per clip: a and c share long_, and b is left out because it plays other_.
  EXPECT_EQ(AudioDevice::ChannelsPlaying(*long_), 2);
}

TEST_F(SoundPlayerTest, PlayingAgainRestartsFromTheStart) {
  SoundPlayer p(long_);
  p.Play();
  int channel = p.Channel();
  // Playback must get past 0.3 first, or a position below 0.2 after the second Play would prove
  // nothing.
  ASSERT_TRUE(audiotest::WaitFor([&] { return p.Position() >= 0.3; }));
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_LT(p.Position(), 0.2);  // back at the start, give or take an output buffer
  EXPECT_EQ(p.Channel(), channel);
  // The restart replaces the earlier sound; a leftover copy on another channel would make this 2.
  EXPECT_EQ(AudioDevice::ChannelsPlaying(*long_), 1);
  EXPECT_EQ(AudioDevice::PlayingChannelCount(), 1);
}

TEST_F(SoundPlayerTest, MuteSilencesAndBlocksPlay) {
  SoundPlayer p(long_);
  p.Play();
  p.SetMute(true);
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingChannelCount(), 0);
  p.SetMute(false);
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
}

TEST_F(SoundPlayerTest, StopAndTheClipsEnd) {
  SoundPlayer p(long_);
  p.Play();
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_EQ(p.Position(), 0);

  SoundPlayer blip(SoundClip::FromBytes(audiotest::ToneWav(0.05), "blip"));
  blip.Play();
  EXPECT_TRUE(audiotest::WaitFor([&] { return !blip.IsPlaying(); }));

  SoundPlayer loop(SoundClip::FromBytes(audiotest::ToneWav(0.2), "loop"));
  loop.SetLoop(true);
  loop.Play();
  // Passing the middle of the 0.2 s clip comes first, since the position also starts below 0.1 and
  // the next wait would succeed without a wrap.
  ASSERT_TRUE(audiotest::WaitFor([&] { return loop.Position() >= 0.1; }));
  EXPECT_TRUE(audiotest::WaitFor([&] { return loop.Position() < 0.1; }));  // wrapped
  EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(SoundPlayerTest, VolumeIsKeptAcrossPlays) {
  SoundPlayer p(long_);
  p.SetVolume(0.5f);
  p.Play();
  EXPECT_FLOAT_EQ(p.Volume(), 0.5f);
  // Volume is capped at 1, so 3 reads back as 1.
  p.SetVolume(3);
  EXPECT_FLOAT_EQ(p.Volume(), 1);
}

TEST_F(SoundPlayerTest, ChannelsAreReturnedAndReused) {
  int first;
  {
    SoundPlayer p(long_);
    p.Play();
    first = p.Channel();
  }
  EXPECT_EQ(AudioDevice::PlayingChannelCount(), 0);  // a destroyed player falls silent
  SoundPlayer q(other_);
  q.Play();
  // The channel goes back to a common pool: a different player with a different clip receives the
  // same number.
  EXPECT_EQ(q.Channel(), first);

  // More players than the mixer starts with: each still gets a channel of its own.
  std::vector<SoundPlayer> many;
  // Growing the vector moves the players, so they are all in place before the first one plays.
  for (int i = 0; i < 40; ++i) many.emplace_back(long_);
  for (auto& p : many) p.Play();
  EXPECT_EQ(AudioDevice::ChannelsPlaying(*long_), 40);
}

TEST_F(SoundPlayerTest, PlayersSurviveTheDeviceReopening) {
  SoundPlayer p(long_);
  p.Play();
  engine::AudioSettings mono;
  mono.driver = "dummy";
  mono.channels = 1;
  mono.frequency = 22050;
  // The new layout halves the rate and drops to one channel, so samples decoded for the old one no
  // longer fit. Duration is in seconds and stays at 20.
  AudioDevice::Configure(mono);
  EXPECT_FALSE(p.IsPlaying());
  p.Play();  // reopens the device, decodes the clip again for it
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_EQ(AudioDevice::OutputChannels(), 1);
  EXPECT_NEAR(long_->Duration(), 20, 0.01);
}

TEST_F(SoundPlayerTest, BadClipsAreSilentWithOneWarning) {
  engine::LogCapture log;
  auto corrupt = SoundClip::FromBytes({'R', 'I', 'F', 'F', 1, 2, 3}, "Sounds/Corrupt");
  SoundPlayer p(corrupt);
  p.Play();
  // The second attempt shows that the warning comes once per clip, not once per Play.
  p.Play();
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_EQ(log.Count("'Sounds/Corrupt' does not decode", engine::LogLevel::Warning), 1);

  auto missing = SoundClip::Load("Sounds/NoSuchCue");
  // Load hands back a usable object even when nothing was found, so callers test HasData rather
  // than the pointer.
  EXPECT_FALSE(missing->HasData());
  SoundPlayer m(missing);
  m.Play();
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_EQ(log.Count("'Sounds/NoSuchCue' not found", engine::LogLevel::Warning), 1);

  SoundPlayer none;
  none.Play();
  EXPECT_FALSE(none.IsPlaying());
}

}  // namespace
