/*
 * Owns the one SDL_mixer device of the process and lends out its channels. Configure only stores
 * settings; the device opens on the first Open or AcquireChannel, and a failure is remembered so
 * that later calls return quickly without logging again. Players acquire a channel, play on it and
 * release it. Close drops all channels, and the generation count lets a holder see that its
 * channel number belongs to an earlier device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct DeviceState {
  AudioSettings settings;
  bool open = false;
  bool failed = false;  // tried and failed; stays quiet until Configure or Close
  bool paused = false;
  // Goes up with each successful open and is not reset by Close.
  int generation = 0;
  int frequency = 0;
  int channels = 0;
  std::string driver;
  // Indexed by mixer channel number; its size must equal the number of channels allocated in
  // SDL_mixer.
  std::vector<bool> channelTaken;
};

// Never freed: players held in statics may still ask about the device while the program
// exits, after ordinary statics are gone.
DeviceState& State() {
  static DeviceState* state = new DeviceState;
  return *state;
}

#if defined(__linux__)
// With no sound card, ALSA prints a page of configuration errors straight to stderr before SDL
// can report one failure. Its error handler is process-wide; point it at a no-op. The library
// stays loaded so the setting lasts.
void QuietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  // Set before loading, so a missing library is not tried again.
  done = true;
  void* lib = SDL_LoadObject("libasound.so.2");
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(lib, "snd_lib_error_set_handler")))
    set(&QuietAlsaHandler);
  SDL_ClearError();
}
#else
void QuietAlsa() {}
#endif

// Also used when sound is disabled by the settings. Needs no open device, and leaves none open.
void Fail(const std::string& why) {
  auto& s = State();
  s.failed = true;
  Log::Info("audio: " + why + "; sound is off");
}

}  // namespace

void AudioDevice::Configure(const AudioSettings& settings) {
  // Also clears an earlier failure, so the next Open tries the new settings.
  Close();
  State().settings = settings;
}

const AudioSettings& AudioDevice::Settings() {
  return State().settings;
}

bool AudioDevice::Open() {
  auto& s = State();
  if (s.open) return true;
  if (s.failed) return false;
  const AudioSettings& want = s.settings;
  if (!want.enabled) {
    Fail("disabled");
    return false;
  }
  if (want.frequency < 8000 || want.frequency > 192000 || want.channels < 1 || want.channels > 2 ||
      want.bufferFrames < 64) {
    Fail("bad settings (" + std::to_string(want.frequency) + " Hz, " +
         std::to_string(want.channels) + " channels, " + std::to_string(want.bufferFrames) +
         " frames)");
    return false;
  }
  // Override priority makes the setting win over an SDL_AUDIODRIVER environment variable.
  if (!want.driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, want.driver.c_str(), SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, AppIdentity::Get().name.c_str());
  if (want.driver.empty() || want.driver == "alsa") QuietAlsa();
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The driver is chosen by now, so the override is lifted and does not bind later starts of the
  // audio subsystem.
  if (!want.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) {
    Fail(std::string("no audio device (") + SDL_GetError() + ")");
    return false;
  }
  // Allow no changes: SDL converts to the hardware's format, so our layout is fixed.
  if (Mix_OpenAudioDevice(want.frequency, AUDIO_S16SYS, want.channels, want.bufferFrames, nullptr,
                          0) != 0) {
    // Copied before the subsystem shuts down, which could replace the error text. The quit
    // balances the successful SDL_InitSubSystem above.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Fail("no audio device (" + why + ")");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(16);
  s.channelTaken.assign(16, false);
  s.open = true;
  s.paused = false;
  ++s.generation;
  int freq = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &chans);
  s.frequency = freq;
  s.channels = chans;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  Log::Info("audio: " + s.driver + " device open, " + std::to_string(freq) + " Hz, " +
            std::to_string(chans) + (chans == 1 ? " channel" : " channels"));
  return true;
}

bool AudioDevice::IsOpen() {
  return State().open;
}

void AudioDevice::Close() {
  auto& s = State();
  // Cleared even when nothing is open: after a failure, Close is what allows another try.
  s.failed = false;
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
  s.paused = false;
  s.frequency = 0;
  s.channels = 0;
  s.driver.clear();
  s.channelTaken.clear();
}

int AudioDevice::Generation() {
  return State().generation;
}
int AudioDevice::Frequency() {
  return State().frequency;
}
int AudioDevice::OutputChannels() {
  return State().channels;
}
std::string AudioDevice::DriverName() {
  return State().driver;
}

void AudioDevice::SetPaused(bool paused) {
  auto& s = State();
  // Without an open device the request is not kept, and Open starts unpaused.
  if (!s.open || s.paused == paused) return;
  s.paused = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

bool AudioDevice::Paused() {
  return State().paused;
}

int AudioDevice::AcquireChannel() {
  auto& s = State();
  if (!Open()) return -1;
  auto free = std::find(s.channelTaken.begin(), s.channelTaken.end(), false);
  // Taken before the resize, which invalidates the iterator. With all 16 channels in use this is
  // 16, the first of the new ones once the table doubles to 32.
  int channel = static_cast<int>(free - s.channelTaken.begin());
  if (free == s.channelTaken.end()) {
    s.channelTaken.resize(s.channelTaken.size() * 2, false);
    Mix_AllocateChannels(static_cast<int>(s.channelTaken.size()));
  }
  s.channelTaken[channel] = true;
  // Keep every owned channel out of reach of "any free channel" plays.
  auto last = std::find(s.channelTaken.rbegin(), s.channelTaken.rend(), true);
  // Reserves everything up to the highest taken channel: with 0 and 3 taken, the distance is 4 and
  // channels 0 to 3 are reserved.
  Mix_ReserveChannels(static_cast<int>(s.channelTaken.rend() - last));
  return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
  auto& s = State();
  // Accepts the -1 of a failed AcquireChannel and calls made after Close. A number is good only
  // for the generation it was acquired in.
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.channelTaken.size())) return;
  Mix_HaltChannel(channel);
  // Effects and volume stay with a channel, so they are reset here for its next owner.
  Mix_UnregisterAllEffects(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  s.channelTaken[channel] = false;
}

int AudioDevice::PlayingChannelCount() {
  // SDL_mixer counts paused channels as playing.
  return State().open ? Mix_Playing(-1) : 0;
}

int AudioDevice::ChannelsPlaying(const SoundClip& clip) {
  auto& s = State();
  // Clips are matched by chunk address. The mixer still reports a channel's last chunk after it
  // ends, so the loop also asks whether the channel is playing.
  const Mix_Chunk* chunk = clip.DecodedChunk();
  if (!s.open || !chunk) return 0;
  int count = 0;
  for (int ch = 0; ch < static_cast<int>(s.channelTaken.size()); ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) ++count;
  return count;
}

}  // namespace engine
