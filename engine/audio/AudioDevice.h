#pragma once
// The audio output, shared by every sound and music player. It opens lazily, on the first
// play or clip decode, and when no device can be opened (a headless box, CI) it says so once
// at info level and every player stays silent: plays do nothing and report not playing.
//
// The mixer always runs 16-bit signed samples in the requested rate and channel count (SDL
// converts to whatever the hardware wants), so decoded clips have a known layout.
#include <string>

namespace engine {

class SoundClip;

struct AudioSettings {
  int frequency = 44100;
  int channels = 2;  // output channels: 1 mono, 2 stereo
  int bufferFrames = 1024;
  // Empty: SDL's own choice ($SDL_AUDIODRIVER is honoured). "dummy" plays into nothing in
  // real time, so players behave as on a real device; tests use it.
  std::string driver;
  // False never opens a device: every player is silent.
  bool enabled = true;
};

class AudioDevice {
 public:
  // Closes an open device; the next use opens with the new settings.
  static void Configure(const AudioSettings& settings);
  static const AudioSettings& Settings();

  // Opens the device if it is not open. False when audio is unavailable; after a failure
  // nothing is retried (and nothing more is logged) until Configure or Close.
  static bool Open();
  static bool IsOpen();
  // Stops everything and closes the device. Players and clips reopen it on their next use.
  static void Close();
  // For a program about to exit: stops everything and opens nothing more until Configure, but
  // leaves the device to the exit. Close waits for the mixer thread to wake from its sleep
  // (about 60 ms on the dummy driver); this returns at once.
  static void StopForExit();
  // Counts successful opens; clips and players compare it to know their decoded data and
  // channel still belong to the open device.
  static int Generation();

  // The open device's rate, channels and driver name (0, 0, "" while closed).
  static int Frequency();
  static int OutputChannels();
  static std::string DriverName();

  // Pauses or resumes every sound and the music (app sent to the background and back).
  // Sounds started while paused wait with the others.
  static void SetPaused(bool paused);
  static bool Paused();

  // A mixer channel for one player's exclusive use; -1 when the device is not open.
  static int AcquireChannel();
  static void ReleaseChannel(int channel);

  // How many channels are sounding; how many are sounding `clip`.
  static int PlayingChannelCount();
  static int ChannelsPlaying(const SoundClip& clip);
};

}  // namespace engine
