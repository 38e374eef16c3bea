// The shipped sounds: every cue the game plays and the music exist, decode, do not clip, and
// the music is long enough and wraps without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::SoundClip;

class SoundAssetsTest : public audiotest::DummyDeviceTest {};

const char* const kCues[] = {"Click",        "CoinCollect",    "Completion", "Win",
                             "FailedLevels", "NewOpenPanel",   "TapCoil",    "MergeCoil",
                             "StartThread",  "completionClap", "Star",       "SingleCoin"};

int Peak(std::span<const std::int16_t> pcm) {
  int peak = 0;
  for (std::int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST_F(SoundAssetsTest, EveryCueLoadsAndSoundsClean) {
  engine::LogCapture log;
  for (const char* name : kCues) {
    SCOPED_TRACE(name);
    auto clip = SoundClip::Load(std::string("Sounds/") + name);
    ASSERT_TRUE(clip->HasData());
    double seconds = clip->Duration();
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 3.0);
    int peak = Peak(clip->Samples());
    EXPECT_LT(peak, 32000);  // below full scale: nothing clips
    EXPECT_GT(peak, 3000);   // and clearly audible
  }
  EXPECT_EQ(log.Count("audio:", engine::LogLevel::Warning), 0);
}

// A click at the loop point is a jump in slope: the second difference across the wrap must
// look like any other inside the piece.
double Bend(const std::vector<float>& x, std::size_t i) {
  std::size_t n = x.size();
  return std::fabs(x[(i + 1) % n] - 2 * x[i % n] + x[(i + n - 1) % n]);
}

TEST_F(SoundAssetsTest, MusicIsLongAndLoopsWithoutASeam) {
  auto track = engine::MusicTrack::Load("Sounds/BG");
  ASSERT_TRUE(track->HasData());
  EXPECT_GE(track->Duration(), 30.0);

  // Decoded whole at its own rate and layout (44.1 kHz stereo, the device's), so the samples
  // are the file's.
  auto bytes = engine::Resources::LoadBytes("Sounds/BG", ".ogg");
  ASSERT_TRUE(bytes);
  auto clip = SoundClip::FromBytes(*bytes, "BG");
  auto pcm = clip->Samples();
  ASSERT_FALSE(pcm.empty());
  EXPECT_LT(Peak(pcm), 32000);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    std::vector<float> x(pcm.size() / 2);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = pcm[2 * i + c] / 32768.0f;
    std::vector<float> bends(x.size() - 2);
    for (std::size_t i = 1; i + 1 < x.size(); ++i) bends[i - 1] = static_cast<float>(Bend(x, i));
    auto k = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() * 999 / 1000);
    std::nth_element(bends.begin(), k, bends.end());
    double wrap = std::max(Bend(x, 0), Bend(x, x.size() - 1));
    EXPECT_LE(wrap, *k);
    EXPECT_LE(std::fabs(x.front() - x.back()), 0.05);
  }
}

TEST_F(SoundAssetsTest, TheSoundsStayLean) {
  std::uintmax_t total = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::Resources::MainRoot() / "Sounds"))
    if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_LT(total, 1500u * 1024);
}

}  // namespace
