#pragma once
// Shared by the audio tests: a dummy device per test and clips made in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace audiotest {

// A mono 16-bit WAV of a quiet sine, `seconds` long.
inline std::vector<unsigned char> ToneWav(double seconds, double hz = 440, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<unsigned char> out(44 + 2 * std::size_t{frames});
  std::size_t at = 0;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<unsigned char>(v >> (8 * i));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(t[i]);
  };
  tag("RIFF");
  put(36 + frames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i)
    put(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * hz * i / rate))),
        2);
  return out;
}

// Polls `done` until it holds or `limit` passes; the mixer runs in real time on its thread.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class DummyDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioSettings settings;
    settings.driver = "dummy";
    engine::AudioDevice::Configure(settings);
    ASSERT_TRUE(engine::AudioDevice::Open());
  }
};

}  // namespace audiotest
