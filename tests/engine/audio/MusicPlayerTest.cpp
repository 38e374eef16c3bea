/*
 * Plays music tracks built in memory on the dummy device and checks looping, seeking, muting and
 * which player controls the music. There is one music stream: starting a second player silences
 * the first, and only the current owner can stop it. Positions move in real time, so tests poll or
 * allow margins.
 */
#include <gtest/gtest.h>

#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::MusicPlayer;
using engine::MusicTrack;

namespace {

class MusicPlayerTest : public audiotest::DummyDeviceTest {
 protected:
  // The short track can loop or end within a test, while the long one outlasts it. Both are
  // created with the fixture, before SetUp configures the device.
  std::shared_ptr<MusicTrack> short_ = MusicTrack::FromBytes(audiotest::ToneWav(0.3), "short");
  std::shared_ptr<MusicTrack> long_ = MusicTrack::FromBytes(audiotest::ToneWav(20), "long");
};

TEST_F(MusicPlayerTest, PlaysLoopsAndStops) {
  MusicPlayer music(short_);
  EXPECT_TRUE(music.Loop());
  EXPECT_NEAR(short_->Duration(), 0.3, 0.01);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  // Three times the track's length later it still plays, and its position has wrapped.
  bool wrapped = false;
  double last = 0;
  // The predicate returns false on purpose, turning WaitFor into a sampler that runs for the full
  // 900 ms. A drop from 0.29 to 0.01 counts as a wrap because 0.01 + 0.1 < 0.29; the margin
  // ignores small backward steps.
  audiotest::WaitFor(
      [&] {
        double p = music.Position();
        wrapped = wrapped || p + 0.1 < last;
        last = p;
        return false;
      },
      std::chrono::milliseconds(900));
  EXPECT_TRUE(wrapped);
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Position(), 0);
}

TEST_F(MusicPlayerTest, WithoutLoopTheTrackEnds) {
  MusicPlayer music(short_);
  music.SetLoop(false);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(audiotest::WaitFor([&] { return !music.IsPlaying(); }));
}

TEST_F(MusicPlayerTest, PlayStartsFromTheBeginning) {
  MusicPlayer music(long_);
  music.Play();
  // Seeking far ahead makes the restart visible: a Play that merely carried on would report about
  // 12, not below 1.
  music.Seek(12);
  EXPECT_GT(music.Position(), 11.9);
  music.Play();
  EXPECT_LT(music.Position(), 1);
}

TEST_F(MusicPlayerTest, MuteStopsAndBlocksPlay) {
  MusicPlayer music(long_);
  music.Play();
  music.SetMute(true);
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
  music.SetMute(false);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicPlayerTest, TheLastPlayerOwnsTheStream) {
  MusicPlayer first(long_), second(short_);
  first.Play();
  second.Play();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  first.Stop();  // not the owner: leaves the music alone
  EXPECT_TRUE(second.IsPlaying());
  {
    // Ownership of the stream moves with the player, and the moved-from one must still answer
    // IsPlaying.
    MusicPlayer moved(std::move(second));
    EXPECT_TRUE(moved.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
  }
  EXPECT_FALSE(second.IsPlaying());  // the owner was destroyed and stopped its music
  first.Play();
  EXPECT_TRUE(first.IsPlaying());
}

TEST_F(MusicPlayerTest, BadTracksAreSilent) {
  // The bytes begin like an Ogg file but stop far short of a complete page header.
  MusicPlayer corrupt(MusicTrack::FromBytes({'O', 'g', 'g', 'S', 0, 0}, "corrupt"));
  corrupt.Play();
  EXPECT_FALSE(corrupt.IsPlaying());
  MusicPlayer none;
  none.Play();
  EXPECT_FALSE(none.IsPlaying());
}

}  // namespace
