#pragma once
// An attack–decay–sustain–release envelope, read at a time since the note began. The attack
// rises along a curve, the decay and release fall exponentially, so notes end without clicks.
namespace sfx {

class Envelope {
 public:
  // attack: seconds to full level; decay: time constant towards `sustain` (0–1);
  // release: time constant after the note's length has passed.
  Envelope(double attack, double decay, double sustain, double release, double curve = 1)
      : attack_(attack), decay_(decay), sustain_(sustain), release_(release), curve_(curve) {}

  // Level at `t` seconds for a note held `length` seconds.
  double At(double t, double length) const;
  // Seconds after which a note of `length` has fallen below -80 dB.
  double End(double length) const;

 private:
  double Held(double t) const;

  double attack_, decay_, sustain_, release_, curve_;
};

}  // namespace sfx
