#pragma once
// Places notes of the instruments in time and mixes them to a stereo bus with a shared room.
// A loop render wraps every tail past the end back onto the start and runs the room twice, so
// the file's end flows into its start exactly as the piece would continue.
#include <vector>

#include "app/sfxgen/Reverb.h"
#include "app/sfxgen/Synth.h"
#include "app/sfxgen/Voices.h"

namespace sfx {

struct Event {
  double start = 0;  // seconds
  Voice voice = Voice::Bell;
  Note note;
  float gain = 1;
  float pan = 0;   // -1 left … 1 right
  float send = 0;  // share sent to the room
};

class Sequencer {
 public:
  explicit Sequencer(int rate) : rate_(rate) {}

  int Rate() const { return rate_; }
  void Add(const Event& e) { events_.push_back(e); }
  // Adds a ready-made sound (a noise burst, a sweep) at `start`.
  void AddSamples(double start, Samples s, float gain, float pan, float send);
  void SetRoom(const ReverbSettings& room, float wet) {
    room_ = room;
    wet_ = wet;
  }

  // Everything, tails included, `extra` seconds of room after the last sound.
  Stereo RenderOnce(double extra = 0.2) const;
  // Exactly `period` seconds that repeat without a seam.
  Stereo RenderLoop(double period) const;

 private:
  struct Placed {
    double start;
    Samples samples;
    float gain, pan, send;
  };
  // Dry and send buses, unwrapped; with a `period`, start times are taken modulo it.
  void Mix(Stereo& dry, Stereo& send, double period) const;

  int rate_;
  std::vector<Event> events_;
  std::vector<Placed> placed_;
  ReverbSettings room_;
  float wet_ = 0;
};

}  // namespace sfx
