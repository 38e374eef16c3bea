#pragma once
// The game's icons, painted in code once and kept: white glyphs that sit on coloured buttons
// (gear, speaker, note, ...) and full-colour pictures (the wheel, the gift, the coin, ...).
#include "engine/render/Sprite.h"

namespace loom {

class GameIcons {
 public:
  enum class Icon {
    Gear, Wheel, Gift, Trophy, ShopBag, Speaker, Note, Vibrate, Bell, Home, Globe, Palette,
    Gamepad, Coin, CoinPile, Undo, ExtraSpace, Shuffle, Lock, Video, Check, OffMark, Play,
    Calendar, Checklist, Star, Share, Chest, FullScreen,
  };
  static constexpr int kSize = 192;
  static constexpr int kWheelFaceSize = 720, kWheelPointerSize = 130;

  // Starts painting the icons and the wheel's pictures on a worker thread, so that the screens
  // built next find them ready: call before the window opens (its renderer takes a while).
  // The first call for a picture waits for the worker if it is not done.
  static void PaintAhead();

  static engine::SpritePtr Get(Icon icon);
  // The spin wheel's face: eight wedges in alternating colours under a studded rim; wedge k
  // is centred 45k degrees clockwise from the top.
  static engine::SpritePtr WheelFace(int size);
  // A settings switch, 2 : 1: green with the knob on the right when on, grey with it on the
  // left when off.
  static engine::SpritePtr Switch(bool on);
  // A segment of the level path, `width` × `height`: a golden stitched thread when `passed`,
  // pale stitches still to sew when not.
  static engine::SpritePtr PathLine(bool passed, int width, int height);
  // Soft rays around a centre, for glows behind a badge or a reward.
  static engine::SpritePtr Rays(int size, engine::Color color);
  // The wheel's pointer: a red drop pointing down.
  static engine::SpritePtr WheelPointer(int size);
};

}  // namespace loom
