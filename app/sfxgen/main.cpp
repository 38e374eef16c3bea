// sfxgen: renders every sound cue and the background music of the game with our own
// synthesiser, writes them to the asset folder, then reads them back through the engine's
// audio code and checks them by numbers (levels, clipping, lengths, the music's loop seam).
//
//   sfxgen [--out DIR] [--quality Q]
//
// DIR defaults to the source tree's assets/Sounds. Exits non-zero if anything fails a check.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/sfxgen/Analysis.h"
#include "app/sfxgen/Cues.h"
#include "app/sfxgen/Music.h"
#include "app/sfxgen/VorbisWriter.h"
#include "app/sfxgen/WavWriter.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "game/core/GameIdentity.h"

namespace fs = std::filesystem;

namespace {

// Shared by rendering, the WAV header and the device that checks the files. They must agree, or
// the measured lengths would not be those of the file.
constexpr int kCueRate = 22050;
constexpr int kMusicRate = 44100;
constexpr double kCuePeakCeilingDb = -1;
// The music sits a few dB under the cues, so both can play at full volume.
constexpr double kMusicPeakDb = -7;
constexpr double kMinMusicSeconds = 30;

// Raised by Fail and read at the end of main, so a run goes on after a failed check and can report
// several.
int g_failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "sfxgen: FAIL %s\n", what.c_str());
  ++g_failures;
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<unsigned char> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Kb(const fs::path& p) {
  std::error_code ec;
  auto size = fs::file_size(p, ec);
  char text[32];
  std::snprintf(text, sizeof text, "%6.1f KB", ec ? 0.0 : static_cast<double>(size) / 1024);
  return text;
}

// Decoded samples of one channel, back in [-1, 1].
sfx::Samples Channel(std::span<const std::int16_t> pcm, int channels, int which) {
  // Picks one value per frame: for stereo, which = 1 reads pcm[1], pcm[3] and so on. Dividing by
  // 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  sfx::Samples out(pcm.size() / static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] =
        pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(which)] / 32768.0f;
  return out;
}

// Sets the format before opening. A failure is counted but does not stop the caller, which goes on
// to its decoding.
void OpenDevice(int rate, int channels) {
  engine::AudioSettings s;
  s.driver = "dummy";
  s.frequency = rate;
  s.channels = channels;
  engine::AudioDevice::Configure(s);
  if (!engine::AudioDevice::Open()) Fail("cannot open the dummy audio device to check the files");
}

// Takes each cue through rendering, finishing, measuring and writing. The levels come from the
// float samples, before dither and rounding; CheckCues repeats the clipping test on what the file
// holds.
void WriteCues(const fs::path& out) {
  std::printf("%-15s %-10s %7s %9s %8s %8s %8s  %s\n", "cue", "file", "seconds", "size", "peak dB",
              "rms dB", "loud dB", "sound");
  for (const auto& cue : sfx::Cues()) {
    sfx::Samples s = cue.render(kCueRate);
    sfx::FinishCue(s, kCueRate, cue.loudDb, kCuePeakCeilingDb, cue.maxSeconds);
    sfx::Level l = sfx::Measure(s, kCueRate);
    fs::path file = out / (cue.name + ".wav");
    std::string error;
    if (!sfx::WriteWav(file, s, 1, kCueRate, &error)) Fail(error);
    std::printf("%-15s %-10s %7.3f %9s %8.1f %8.1f %8.1f  %s\n", cue.name.c_str(), ".wav",
                l.seconds, Kb(file).c_str(), l.peakDb, l.rmsDb, l.loudDb, cue.character.c_str());
    // The 0.01 dB of slack lets a cue sit right on the ceiling: a peak of -0.995 dB passes, -0.98
    // dB fails.
    if (l.clipped > 0 || l.peakDb > kCuePeakCeilingDb + 0.01) Fail(cue.name + " clips");
    if (l.seconds < 0.03 || l.seconds > 3) Fail(cue.name + " has an odd length");
    if (l.loudDb < -30) Fail(cue.name + " is nearly silent");
  }
}

// Needs the files WriteCues left under the same names. One that gives no samples is reported and
// skipped, since there would be nothing to measure.
void CheckCues(const fs::path& out) {
  OpenDevice(kCueRate, 1);
  for (const auto& cue : sfx::Cues()) {
    fs::path file = out / (cue.name + ".wav");
    auto clip = engine::SoundClip::FromBytes(ReadAll(file), file.string());
    sfx::Samples back = Channel(clip->Samples(), 1, 0);
    if (back.empty()) {
      Fail(cue.name + ": the engine cannot decode " + file.string());
      continue;
    }
    sfx::Level l = sfx::Measure(back, kCueRate);
    if (l.clipped > 0) Fail(cue.name + " clips once decoded");
  }
}

// Normalises first, so the printed levels and seam are those of the samples that get encoded.
// Measuring here as well as in CheckMusic tells a fault in the rendering from one added by the
// encoder.
void WriteMusic(const fs::path& out, float quality) {
  sfx::MusicInfo info = sfx::BackgroundInfo();
  sfx::Stereo music = sfx::RenderBackground(kMusicRate);
  sfx::NormalisePeak(music, kMusicPeakDb);
  std::printf("\nBG: %d bars at %.0f bpm, loop %.3f s, %d Hz stereo\n", info.bars, info.bpm,
              info.seconds, kMusicRate);
  // Each side is checked alone, because a click in one channel would be weakened in an average of
  // both.
  for (int c = 0; c < 2; ++c) {
    const sfx::Samples& s = c == 0 ? music.left : music.right;
    sfx::Level l = sfx::Measure(s, kMusicRate);
    sfx::Seam seam = sfx::MeasureSeam(s);
    std::printf(
        "  %s rendered: peak %.1f dB, rms %.1f dB, loudest 50 ms %.1f dB, dc %.5f; seam "
        "step %.5f (p99.9 %.5f), bend %.5f (p99.9 %.5f)\n",
        c == 0 ? "left " : "right", l.peakDb, l.rmsDb, l.loudDb, l.dc, seam.step, seam.stepP999,
        seam.bend, seam.bendP999);
    if (l.clipped > 0) Fail("BG clips");
    if (!seam.Continuous()) Fail("BG's loop seam is not continuous before encoding");
    if (l.seconds < kMinMusicSeconds) Fail("BG is shorter than 30 s");
  }
  sfx::Samples interleaved(2 * music.Size());
  for (std::size_t i = 0; i < music.Size(); ++i) {
    interleaved[2 * i] = music.left[i];
    interleaved[2 * i + 1] = music.right[i];
  }
  sfx::VorbisWriter vorbis;
  fs::path file = out / "BG.ogg";
  // A failed write is only counted; CheckMusic still runs and reads whatever is at that path.
  if (!vorbis.Write(file, interleaved, 2, kMusicRate, quality, "Loomlight background"))
    Fail(vorbis.Error());
  std::printf("  BG.ogg %s at quality %.2f\n", Kb(file).c_str(), quality);
}

void CheckMusic(const fs::path& out) {
  // Decoded at its own rate and layout, so what we measure is the file, not a resampler.
  OpenDevice(kMusicRate, 2);
  fs::path file = out / "BG.ogg";
  auto bytes = ReadAll(file);
  // The same bytes are read twice: the track gives the length the stream states, the clip gives
  // the samples. The 30 s check uses the stated length, and the printout shows both for
  // comparison.
  auto track = engine::MusicTrack::FromBytes(bytes, file.string());
  double seconds = track->Duration();
  auto clip = engine::SoundClip::FromBytes(bytes, file.string());
  auto pcm = clip->Samples();
  if (pcm.empty()) {
    Fail("the engine cannot decode " + file.string());
    return;
  }
  std::printf("  decoded: %.3f s (stream says %.3f s)\n",
              static_cast<double>(pcm.size() / 2) / kMusicRate, seconds);
  if (seconds < kMinMusicSeconds) Fail("BG decodes shorter than 30 s");
  for (int c = 0; c < 2; ++c) {
    sfx::Samples s = Channel(pcm, 2, c);
    sfx::Level l = sfx::Measure(s, kMusicRate);
    sfx::Seam seam = sfx::MeasureSeam(s);
    std::printf(
        "  %s decoded: peak %.1f dB, rms %.1f dB; seam step %.5f (p99.9 %.5f, ratio "
        "%.2f), bend %.5f (p99.9 %.5f, ratio %.2f)\n",
        c == 0 ? "left " : "right", l.peakDb, l.rmsDb, seam.step, seam.stepP999, seam.StepRatio(),
        seam.bend, seam.bendP999, seam.BendRatio());
    if (l.clipped > 0) Fail("BG clips once decoded");
    if (!seam.Continuous()) Fail("BG's loop seam clicks once decoded");
  }
}

}  // namespace

// Returns 2 for bad arguments, 1 when the folder cannot be created or a check failed, and 0
// otherwise.
int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  fs::path out = fs::path(LOOM_SOURCE_ASSETS) / "Sounds";
  float quality = 0.1f;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, fails this test and ends in the usage message.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--quality" && i + 1 < argc) {
      quality = std::strtof(argv[++i], nullptr);
    } else {
      std::fprintf(stderr, "usage: sfxgen [--out DIR] [--quality Q]\n");
      return 2;
    }
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  std::error_code ec;
  // A folder that already exists is not an error, so a second run overwrites the files in place.
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", out.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::printf("writing to %s\n\n", out.string().c_str());
  // Each check reads what the writer before it left on disk, so the order of these four calls
  // matters.
  WriteCues(out);
  CheckCues(out);
  WriteMusic(out, quality);
  CheckMusic(out);
  engine::AudioDevice::Close();

  std::uintmax_t total = 0;
  // Adds up the regular files in the folder, including those this run did not write. If the folder
  // cannot be opened, ec is set and the loop does nothing.
  for (const auto& entry : fs::directory_iterator(out, ec))
    if (entry.is_regular_file()) total += entry.file_size();
  std::printf("\ntotal %.1f KB in %s\n", static_cast<double>(total) / 1024, out.string().c_str());
  if (g_failures) {
    std::fprintf(stderr, "sfxgen: %d check(s) failed\n", g_failures);
    return 1;
  }
  return 0;
}
