/*
 * Draws the game's icons, wheel parts, switches, path pieces and light rays from plain shapes at
 * run time, and hands them out as cached sprites. Each paint function layers fills on an
 * IconPainter from back to front, with the origin in the middle and y pointing up. PaintAhead can
 * start a worker that fills a map of finished images by sprite name. The getters for icons, wheel
 * parts and switches look in their own cache, then go through Made, which takes the waiting image
 * or paints on the spot. PathLine and Rays skip that map and paint when first asked. Nothing locks
 * the shared state, so PaintAhead and the getters belong on one thread.
 */
#include "game/scenes/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <tuple>

#include "game/scenes/IconPainter.h"

namespace loom {

using namespace engine;
using P = IconPainter;
using Shape = IconPainter::Shape;

namespace {

const Color kWhite = Color::White();
const Color kGold = Color::Hex(0xFFC83A);
const Color kGoldDark = Color::Hex(0xD98A14);
const Color kGoldLight = Color::Hex(0xFFE9A0);

// Turns a colour channel into 0..255, rounding to the nearest step: 0.5 gives 127.5, so 128. The
// clamp comes first, so a channel outside 0..1 still fits two hex digits in the name Rays builds.
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); }

// Unit vector for an angle counted clockwise from the top: 0 gives (0, 1) and 90 gives (1, 0).
// Sine and cosine are swapped against the usual order for this reason. The arcs below count the
// other way, from the right: -45 to 45 opens to the right and 0 to 180 is the upper half.
Vec2 Dir(float degFromTop) {
  const float a = degFromTop * kRadPerDeg;
  return {std::sin(a), std::cos(a)};
}

// Five-pointed star with its first tip straight up. Ten points lie 36 degrees apart, even ones on
// the outer radius and odd ones on the inner, so the tips fall at 0, 72, 144, 216 and 288 degrees.
Shape Star(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) pts.push_back(c + Dir(i * 36.f) * (i % 2 ? inner : outer));
  return P::Polygon(pts);
}

void PaintGear(P& p) {
  Shape gear = P::Circle({0, 0}, 0.52f);
  // Boxes take half sizes, so a tooth centred at 0.66 with half height 0.17 spans 0.49 to 0.83 and
  // its foot sinks into the 0.52 disc without a gap. The box angle is negated because Dir turns
  // clockwise while shapes turn the other way.
  for (int i = 0; i < 8; ++i)
    gear = P::Union(gear, P::Box(Dir(i * 45.f) * 0.66f, {0.14f, 0.17f}, 0.05f, -i * 45.f));
  p.FillRaised(P::Minus(gear, P::Circle({0, 0}, 0.22f)), kWhite);
}

void PaintWheel(P& p) {
  const Color colors[] = {Color::Hex(0xFF5A7A), Color::Hex(0xFFC83A), Color::Hex(0x4CC3F0),
                          Color::Hex(0x7BD957)};
  p.Fill(P::Circle({0, -0.05f}, 0.86f), Color{0.2f, 0.1f, 0.3f, 0.3f});
  p.Fill(P::Circle({0, 0}, 0.86f), kWhite);
  // Each wedge is 45 degrees wide and centred on k * 45, so wedge 0 sits at the top. The triangle
  // reaches out to 1.5 to keep its straight outer edge beyond the circle (1.5 * cos 22.5 is about
  // 1.39), and the cut at 0.72 gives the round edge. With four colours, opposite wedges match.
  for (int k = 0; k < 8; ++k) {
    Shape wedge = P::Polygon({{0, 0}, Dir(k * 45.f - 22.5f) * 1.5f, Dir(k * 45.f + 22.5f) * 1.5f});
    p.Fill(P::Intersect(wedge, P::Circle({0, 0}, 0.72f)), colors[k % 4]);
  }
  // The half-step offset puts a stud at the end of each line between two wedges; radius 0.79 is
  // the middle of the white rim from 0.72 to 0.86.
  for (int k = 0; k < 8; ++k) p.Fill(P::Circle(Dir(k * 45.f + 22.5f) * 0.79f, 0.045f), kGoldDark);
  p.Fill(P::Circle({0, 0}, 0.2f), kGoldDark);
  p.Fill(P::Circle({0, 0}, 0.15f), kGold);
  // Painted last so that its tip, at 0.62, overlaps the coloured disc.
  p.FillRaised(P::Polygon({{-0.2f, 0.98f}, {0.2f, 0.98f}, {0, 0.62f}}), Color::Hex(0xE04848));
}

void PaintGift(P& p) {
  const Color red = Color::Hex(0xFF5A7A), redDark = Color::Hex(0xD9345A);
  p.FillRaised(P::Box({-0.08f, -0.32f}, {0.56f, 0.42f}, 0.07f), red);
  p.Fill(P::Box({-0.08f, 0.16f}, {0.66f, 0.15f}, 0.06f), redDark);
  p.Fill(P::Box({-0.08f, -0.2f}, {0.11f, 0.52f}, 0.02f), kGold);
  p.Fill(P::Ellipse({-0.3f, 0.44f}, {0.22f, 0.12f}, 30), kGold);
  p.Fill(P::Ellipse({0.14f, 0.44f}, {0.22f, 0.12f}, -30), kGold);
  p.Fill(P::Circle({-0.08f, 0.36f}, 0.1f), kGoldDark);
  // A small clock: the reward comes back every hour.
  p.FillRaised(P::Circle({0.52f, -0.5f}, 0.36f), kWhite);
  p.Fill(P::Ring({0.52f, -0.5f}, 0.3f, 0.07f), Color::Hex(0x2E9C8A));
  p.Fill(P::Line({0.52f, -0.5f}, {0.52f, -0.28f}, 0.07f), Color::Hex(0x2E4A5A));
  p.Fill(P::Line({0.52f, -0.5f}, {0.68f, -0.5f}, 0.07f), Color::Hex(0x2E4A5A));
}

// Cup, handles, stem and foot are joined into one shape before the fill, so the inner halves of
// the handle rings vanish into the cup and no seams show.
void PaintTrophy(P& p) {
  Shape cup = P::Polygon({{-0.52f, 0.72f}, {0.52f, 0.72f}, {0.46f, 0.22f}, {0.18f, -0.1f},
                          {-0.18f, -0.1f}, {-0.46f, 0.22f}});
  Shape handles = P::Union(P::Ring({-0.5f, 0.42f}, 0.2f, 0.09f), P::Ring({0.5f, 0.42f}, 0.2f, 0.09f));
  Shape body = P::Union(P::Union(cup, handles), P::Box({0, -0.3f}, {0.09f, 0.22f}));
  body = P::Union(body, P::Box({0, -0.64f}, {0.42f, 0.13f}, 0.05f));
  p.FillRaised(body, kGold);
  p.Fill(P::Ellipse({-0.22f, 0.42f}, {0.08f, 0.2f}, -10), kGoldLight);
  p.Fill(Star({0.06f, 0.36f}, 0.2f, 0.09f), kGoldDark);
}

void PaintShopBag(P& p) {
  Shape bag = P::Polygon({{-0.55f, 0.3f}, {0.55f, 0.3f}, {0.66f, -0.72f}, {-0.66f, -0.72f}});
  p.FillRaised(P::Union(P::Grown(bag, 0.05f), P::Arc({0, 0.32f}, 0.28f, 0.11f, 0, 180)), kWhite);
  p.Fill(P::Circle({-0.28f, 0.12f}, 0.06f), Color::Hex(0x3A86E0));
  p.Fill(P::Circle({0.28f, 0.12f}, 0.06f), Color::Hex(0x3A86E0));
  p.Fill(Star({0, -0.3f}, 0.26f, 0.11f), kGold);
}

void PaintSpeaker(P& p) {
  Shape s = P::Grown(P::Polygon({{-0.62f, 0.2f}, {-0.32f, 0.2f}, {0.02f, 0.52f}, {0.02f, -0.52f},
                                 {-0.32f, -0.2f}, {-0.62f, -0.2f}}), 0.04f);
  s = P::Union(s, P::Arc({0.04f, 0}, 0.34f, 0.11f, -45, 45));
  p.FillRaised(P::Union(s, P::Arc({0.04f, 0}, 0.6f, 0.11f, -45, 45)), kWhite);
}

// Two joined notes. The right head and stem are the left ones moved by (0.74, 0.14), and the beam
// rises by the same 0.14, so a change to one note has to be carried over to the other and to the
// beam.
void PaintNote(P& p) {
  Shape n = P::Union(P::Ellipse({-0.36f, -0.46f}, {0.22f, 0.16f}, 20),
                     P::Ellipse({0.38f, -0.32f}, {0.22f, 0.16f}, 20));
  n = P::Union(n, P::Line({-0.17f, -0.42f}, {-0.17f, 0.5f}, 0.1f));
  n = P::Union(n, P::Line({0.57f, -0.28f}, {0.57f, 0.64f}, 0.1f));
  p.FillRaised(P::Union(n, P::Line({-0.17f, 0.52f}, {0.57f, 0.66f}, 0.22f)), kWhite);
}

void PaintVibrate(P& p) {
  Shape phone = P::Minus(P::Box({0, 0}, {0.3f, 0.56f}, 0.1f), P::Box({0, 0.04f}, {0.19f, 0.4f}, 0.03f));
  // One zigzag on each side of the phone; multiplying x by the side mirrors the same three
  // strokes.
  for (float side : {-1.f, 1.f}) {
    const float x0 = side * 0.5f, x1 = side * 0.66f;
    phone = P::Union(phone, P::Line({x0, 0.3f}, {x1, 0.12f}, 0.08f));
    phone = P::Union(phone, P::Line({x1, 0.12f}, {x0, -0.06f}, 0.08f));
    phone = P::Union(phone, P::Line({x0, -0.06f}, {x1, -0.24f}, 0.08f));
  }
  p.FillRaised(phone, kWhite);
}

void PaintBell(P& p) {
  Shape b = P::Union(P::Circle({0, 0.18f}, 0.38f),
                     P::Polygon({{-0.38f, 0.18f}, {0.38f, 0.18f}, {0.56f, -0.34f}, {-0.56f, -0.34f}}));
  b = P::Union(b, P::Box({0, -0.38f}, {0.64f, 0.08f}, 0.06f));
  b = P::Union(b, P::Circle({0, -0.56f}, 0.13f));
  p.FillRaised(P::Union(b, P::Circle({0, 0.62f}, 0.09f)), kWhite);
}

void PaintHome(P& p) {
  Shape h = P::Union(P::Grown(P::Polygon({{-0.66f, 0.02f}, {0, 0.62f}, {0.66f, 0.02f}}), 0.05f),
                     P::Box({0, -0.34f}, {0.48f, 0.4f}, 0.05f));
  p.FillRaised(P::Minus(h, P::Box({0, -0.44f}, {0.14f, 0.3f}, 0.06f)), kWhite);
}

void PaintGlobe(P& p) {
  Shape g = P::Ring({0, 0}, 0.6f, 0.11f);
  // The meridian is an upright ellipse with a smaller one cut out, which leaves only its outline.
  g = P::Union(g, P::Minus(P::Ellipse({0, 0}, {0.3f, 0.6f}), P::Ellipse({0, 0}, {0.19f, 0.5f})));
  Shape lines = P::Union(P::Line({-0.6f, 0}, {0.6f, 0}, 0.08f),
                         P::Union(P::Line({-0.6f, 0.3f}, {0.6f, 0.3f}, 0.07f),
                                  P::Line({-0.6f, -0.3f}, {0.6f, -0.3f}, 0.07f)));
  // The lines must be cut to the circle: at height 0.3 it is only about 0.52 wide on either side,
  // while the strokes run out to 0.6.
  p.FillRaised(P::Union(g, P::Intersect(lines, P::Circle({0, 0}, 0.6f))), kWhite);
}

void PaintPalette(P& p) {
  p.FillRaised(P::Minus(P::Ellipse({0, 0}, {0.72f, 0.58f}, 10), P::Circle({0.3f, -0.28f}, 0.13f)),
               kWhite);
  const std::pair<Vec2, uint32_t> dots[] = {{{-0.4f, 0.08f}, 0xFF5A7A}, {{-0.16f, 0.34f}, 0xFFC83A},
                                            {{0.18f, 0.36f}, 0x4CC3F0}, {{0.42f, 0.14f}, 0x7BD957}};
  for (auto [at, c] : dots) p.Fill(P::Circle(at, 0.13f), Color::Hex(c));
}

void PaintGamepad(P& p) {
  Shape pad = P::Union(P::Box({0, 0.05f}, {0.66f, 0.3f}, 0.28f),
                       P::Union(P::Circle({-0.44f, -0.18f}, 0.3f), P::Circle({0.44f, -0.18f}, 0.3f)));
  p.FillRaised(pad, kWhite);
  const Color c = Color::Hex(0xB05A10);
  p.Fill(P::Box({-0.4f, 0.0f}, {0.18f, 0.06f}, 0.02f), c);
  p.Fill(P::Box({-0.4f, 0.0f}, {0.06f, 0.18f}, 0.02f), c);
  p.Fill(P::Circle({0.34f, 0.08f}, 0.08f), Color::Hex(0xFF5A7A));
  p.Fill(P::Circle({0.5f, -0.08f}, 0.08f), Color::Hex(0x4CC3F0));
}

// Shared by the single coin and the pile, so the face, rim and star scale with r. Only the
// shadow's drop of 0.05 is fixed.
void PaintCoin(P& p, Vec2 c, float r) {
  p.Fill(P::Circle(c + Vec2{0, -0.05f}, r), Color{0.45f, 0.25f, 0.05f, 0.3f});
  p.Fill(P::Circle(c, r), kGoldDark);
  p.Fill(P::Circle(c + Vec2{0, 0.03f} * r, r * 0.86f), kGold);
  p.Fill(P::Ring(c, r * 0.66f, r * 0.08f), kGoldDark);
  p.Fill(Star(c, r * 0.42f, r * 0.19f), kGoldLight);
}

void PaintCoinPile(P& p) {
  // Stacked from the bottom up, at y -0.62, -0.46, -0.30 and -0.14, so each coin covers the back
  // of the one below it. The large coin comes after and overlaps the stack.
  for (int i = 0; i < 4; ++i) {
    const Vec2 at{-0.32f, -0.62f + i * 0.16f};
    p.Fill(P::Ellipse(at, {0.36f, 0.13f}), kGoldDark);
    p.Fill(P::Ellipse(at + Vec2{0, 0.03f}, {0.34f, 0.1f}), kGold);
  }
  PaintCoin(p, {0.24f, -0.04f}, 0.58f);
}

void PaintUndo(P& p) {
  const Vec2 c{0.08f, -0.08f};
  const float r = 0.46f;
  // The arc runs from lower right over the top to the left end at 180 degrees, which is x = 0.08 -
  // 0.46 = -0.38. The arrowhead is centred on that x and points down, continuing the stroke; it is
  // derived from c and r so that it follows when either changes.
  Shape u = P::Arc(c, r, 0.2f, -50, 180);
  u = P::Union(u, P::Polygon({{c.x - r - 0.28f, c.y + 0.04f}, {c.x - r + 0.28f, c.y + 0.04f},
                              {c.x - r, c.y - 0.36f}}));
  p.FillRaised(u, kWhite);
}

void PaintExtraSpace(P& p) {
  Shape slots = P::Minus(P::Box({0, -0.2f}, {0.74f, 0.28f}, 0.1f), P::Box({0, -0.2f}, {0.62f, 0.16f}, 0.05f));
  // The two bars at x -0.2 and 0.2 split the hollow tray into three slots.
  slots = P::Union(slots, P::Box({-0.2f, -0.2f}, {0.04f, 0.2f}));
  slots = P::Union(slots, P::Box({0.2f, -0.2f}, {0.04f, 0.2f}));
  p.FillRaised(slots, kWhite);
  p.FillRaised(P::Union(P::Box({0.42f, 0.46f}, {0.24f, 0.08f}, 0.04f),
                        P::Box({0.42f, 0.46f}, {0.08f, 0.24f}, 0.04f)),
               Color::Hex(0x7BD957));
}

void PaintShuffle(P& p) {
  Shape s = P::Union(P::Line({-0.62f, -0.42f}, {0.3f, 0.42f}, 0.15f),
                     P::Line({-0.62f, 0.42f}, {0.3f, -0.42f}, 0.15f));
  // The strokes end at x 0.3, a little inside the arrowheads that start at 0.24, so the joints are
  // covered.
  s = P::Union(s, P::Polygon({{0.24f, 0.66f}, {0.7f, 0.42f}, {0.24f, 0.18f}}));
  s = P::Union(s, P::Polygon({{0.24f, -0.18f}, {0.7f, -0.42f}, {0.24f, -0.66f}}));
  p.FillRaised(s, kWhite);
}

void PaintLock(P& p) {
  Shape l = P::Union(P::Arc({0, 0.16f}, 0.3f, 0.13f, 0, 180),
                     P::Union(P::Line({-0.3f, 0.16f}, {-0.3f, -0.05f}, 0.13f),
                              P::Line({0.3f, 0.16f}, {0.3f, -0.05f}, 0.13f)));
  l = P::Union(l, P::Box({0, -0.32f}, {0.5f, 0.38f}, 0.1f));
  // The keyhole is cut after the shackle and body are joined, so what lies behind the icon shows
  // through it.
  l = P::Minus(l, P::Union(P::Circle({0, -0.24f}, 0.1f), P::Box({0, -0.4f}, {0.04f, 0.14f})));
  p.FillRaised(l, kWhite);
}

void PaintVideo(P& p) {
  p.FillRaised(P::Minus(P::Box({0, 0}, {0.72f, 0.5f}, 0.14f),
                        P::Polygon({{-0.16f, 0.26f}, {0.3f, 0}, {-0.16f, -0.26f}})),
               kWhite);
}

void PaintCheck(P& p) {
  p.FillRaised(P::Union(P::Line({-0.5f, 0.02f}, {-0.14f, -0.36f}, 0.2f),
                        P::Line({-0.14f, -0.36f}, {0.56f, 0.42f}, 0.2f)),
               kWhite);
}

// Four corners pointing out: the screen's edges pushed outwards.
void PaintFullScreen(P& p) {
  auto corner = [](float sx, float sy) {
    return P::Union(P::Line({sx * 0.56f, sy * 0.56f}, {sx * 0.2f, sy * 0.56f}, 0.15f),
                    P::Line({sx * 0.56f, sy * 0.56f}, {sx * 0.56f, sy * 0.2f}, 0.15f));
  };
  p.FillRaised(P::Union(P::Union(corner(-1, -1), corner(-1, 1)), P::Union(corner(1, -1), corner(1, 1))), kWhite);
}

void PaintOffMark(P& p) {
  // The white stroke is wider and goes first; what remains visible of it edges the red one and
  // keeps the bar readable on light and dark pictures.
  p.Fill(P::Line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.3f), kWhite);
  p.Fill(P::Line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.18f), Color::Hex(0xE83A4A));
}

void PaintPlay(P& p) {
  p.FillRaised(P::Grown(P::Polygon({{-0.32f, 0.5f}, {0.52f, 0}, {-0.32f, -0.5f}}), 0.06f), kWhite);
}

// A calendar page with its two rings and a gold star on today.
void PaintCalendar(P& p) {
  const Color red = Color::Hex(0xFF5A7A);
  p.FillRaised(P::Box({0, -0.1f}, {0.66f, 0.6f}, 0.12f), kWhite);
  // The header band is cut with the page's own shape, so it takes over the rounded top corners:
  // the band spans y 0.22 to 0.62, but the page ends at 0.5.
  p.Fill(P::Intersect(P::Box({0, -0.1f}, {0.66f, 0.6f}, 0.12f), P::Box({0, 0.42f}, {0.7f, 0.2f})), red);
  for (float x : {-0.34f, 0.34f}) p.Fill(P::Box({x, 0.58f}, {0.07f, 0.16f}, 0.06f), Color::Hex(0x5A3A8C));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      p.Fill(P::Box({-0.36f + c * 0.36f, -0.02f - r * 0.3f}, {0.1f, 0.08f}, 0.03f), Color::Hex(0xD9CCFF));
  // Centred on the last cell of the grid above: column 2 gives x = -0.36 + 0.72 = 0.36, and row 1
  // gives y = -0.02 - 0.3 = -0.32. Moving the grid means moving the star too.
  p.Fill(Star({0.36f, -0.32f}, 0.2f, 0.09f), kGold);
}

// A scroll of goals: three ticked lines.
void PaintChecklist(P& p) {
  p.FillRaised(P::Box({0, 0}, {0.56f, 0.72f}, 0.12f), kWhite);
  p.Fill(P::Box({0, 0.76f}, {0.24f, 0.1f}, 0.05f), Color::Hex(0x5A3A8C));
  for (int i = 0; i < 3; ++i) {
    const float y = 0.38f - i * 0.36f;
    p.Fill(P::Union(P::Line({-0.4f, y}, {-0.3f, y - 0.1f}, 0.07f),
                    P::Line({-0.3f, y - 0.1f}, {-0.14f, y + 0.1f}, 0.07f)),
           Color::Hex(0x3FB83C));
    p.Fill(P::Line({0.0f, y}, {0.36f, y}, 0.08f), Color::Hex(0xB3A0F0));
  }
}

void PaintStar(P& p) {
  p.FillRaised(P::Grown(Star({0, -0.04f}, 0.86f, 0.38f), 0.04f), kGold);
  p.Fill(Star({-0.02f, 0.0f}, 0.5f, 0.22f), kGoldLight);
}

// Three linked dots: the share sign.
void PaintShare(P& p) {
  const Vec2 a{0.42f, 0.46f}, b{-0.42f, 0}, c{0.42f, -0.46f};
  Shape links = P::Union(P::Line(a, b, 0.12f), P::Line(b, c, 0.12f));
  Shape dots = P::Union(P::Union(P::Circle(a, 0.24f), P::Circle(b, 0.24f)), P::Circle(c, 0.24f));
  p.FillRaised(P::Union(links, dots), kWhite);
}

// The seventh day's chest, gold-banded with a lock plate.
void PaintChest(P& p) {
  const Color wood = Color::Hex(0xC8743A), woodDark = Color::Hex(0x8E4A1E);
  p.FillRaised(P::Box({0, -0.3f}, {0.72f, 0.4f}, 0.08f), wood);
  p.Fill(P::Union(P::Box({0, 0.22f}, {0.72f, 0.2f}, 0.16f), P::Box({0, 0.12f}, {0.72f, 0.1f})), woodDark);
  for (float x : {-0.5f, 0.5f}) p.Fill(P::Box({x, -0.08f}, {0.08f, 0.62f}, 0.02f), kGold);
  p.Fill(P::Box({0, 0.02f}, {0.74f, 0.06f}), kGold);
  p.FillRaised(P::Box({0, -0.08f}, {0.16f, 0.2f}, 0.05f), kGold);
  p.Fill(P::Circle({0, -0.06f}, 0.05f), woodDark);
  for (Vec2 s : {Vec2{-0.3f, 0.62f}, Vec2{0.36f, 0.7f}, Vec2{0.05f, 0.84f}})
    p.Fill(Star(s, 0.12f, 0.05f), kGoldLight);
}

// Runs on the worker as well as on the calling thread, so the paint functions must keep to their
// own painter and the constants. A new icon needs a case here; a value without one comes back as
// an untouched canvas.
IconPainter PaintIcon(GameIcons::Icon icon) {
  using Icon = GameIcons::Icon;
  IconPainter p(GameIcons::kSize);
  switch (icon) {
    case Icon::Gear: PaintGear(p); break;
    case Icon::Wheel: PaintWheel(p); break;
    case Icon::Gift: PaintGift(p); break;
    case Icon::Trophy: PaintTrophy(p); break;
    case Icon::ShopBag: PaintShopBag(p); break;
    case Icon::Speaker: PaintSpeaker(p); break;
    case Icon::Note: PaintNote(p); break;
    case Icon::Vibrate: PaintVibrate(p); break;
    case Icon::Bell: PaintBell(p); break;
    case Icon::Home: PaintHome(p); break;
    case Icon::Globe: PaintGlobe(p); break;
    case Icon::Palette: PaintPalette(p); break;
    case Icon::Gamepad: PaintGamepad(p); break;
    case Icon::Coin: PaintCoin(p, {0, 0}, 0.82f); break;
    case Icon::CoinPile: PaintCoinPile(p); break;
    case Icon::Undo: PaintUndo(p); break;
    case Icon::ExtraSpace: PaintExtraSpace(p); break;
    case Icon::Shuffle: PaintShuffle(p); break;
    case Icon::Lock: PaintLock(p); break;
    case Icon::Video: PaintVideo(p); break;
    case Icon::Check: PaintCheck(p); break;
    case Icon::OffMark: PaintOffMark(p); break;
    case Icon::Play: PaintPlay(p); break;
    case Icon::Calendar: PaintCalendar(p); break;
    case Icon::Checklist: PaintChecklist(p); break;
    case Icon::Star: PaintStar(p); break;
    case Icon::Share: PaintShare(p); break;
    case Icon::Chest: PaintChest(p); break;
    case Icon::FullScreen: PaintFullScreen(p); break;
  }
  return p;
}

// The large wheel, with eight separate colours where the icon repeats four. Wedge k is centred k *
// 45 degrees clockwise from the top, so code that turns the wheel to a result depends on this
// order.
IconPainter PaintWheelFace(int size) {
  const Color colors[] = {Color::Hex(0xFF6F8E), Color::Hex(0xFFD45A), Color::Hex(0x5CC8F2),
                          Color::Hex(0x8FE06A), Color::Hex(0xB58CFF), Color::Hex(0xFFA24C),
                          Color::Hex(0x4FD6C0), Color::Hex(0xFF8AD0)};
  IconPainter p(size);
  p.Fill(P::Circle({0, -0.02f}, 0.99f), Color{0.25f, 0.1f, 0.35f, 0.35f});
  p.Fill(P::Circle({0, 0}, 0.98f), Color::Hex(0x6A4BD0));
  p.Fill(P::Circle({0, 0}, 0.9f), Color::Hex(0xFFF3D6));
  for (int k = 0; k < 8; ++k) {
    Shape wedge = P::Polygon({{0, 0}, Dir(k * 45.f - 22.5f) * 1.5f, Dir(k * 45.f + 22.5f) * 1.5f});
    Shape inner = P::Intersect(wedge, P::Circle({0, 0}, 0.86f));
    // The negative growth shrinks each wedge a little, so the cream disc below shows as thin lines
    // between them.
    p.Fill(P::Grown(inner, -0.012f), colors[k]);
    // A lighter band near the rim gives each wedge some roundness.
    Color light{std::min(1.f, colors[k].r + 0.12f), std::min(1.f, colors[k].g + 0.12f),
                std::min(1.f, colors[k].b + 0.12f), 0.6f};
    p.Fill(P::Intersect(inner, P::Ring({0, 0}, 0.78f, 0.12f)), light);
  }
  // Sixteen bulbs, 22.5 degrees apart and shifted by half a step, so none sits at the very top.
  // Radius 0.94 is the middle of the purple rim between 0.9 and 0.98.
  for (int k = 0; k < 16; ++k) {
    p.Fill(P::Circle(Dir(k * 22.5f + 11.25f) * 0.94f, 0.035f), k % 2 ? kGoldLight : kWhite);
  }
  p.Fill(P::Circle({0, 0}, 0.16f), kGoldDark);
  p.Fill(P::Circle({0, 0.01f}, 0.13f), kGold);
  p.Fill(P::Circle({-0.03f, 0.05f}, 0.05f), kGoldLight);
  return p;
}

// The canvas is twice as wide as high and the height covers -1 to 1, so x runs from -2 to 2. The
// track's round ends have their centres at 1.8 - 0.8 = 1.0, which is why the knob sits at x 1 or
// -1. The tick fills the left part that the knob leaves free when on.
IconPainter PaintSwitch(bool on) {
  IconPainter p(240, 120);
  Shape track = P::Box({0, 0}, {1.8f, 0.8f}, 0.8f);
  p.Fill(track, Color{0.2f, 0.1f, 0.3f, 0.3f}, {0, -0.08f});
  p.Fill(P::Grown(track, 0.1f), on ? Color::Hex(0x1E7A2A) : Color::Hex(0x8A82A0));
  p.Fill(track, on ? Color::Hex(0x5FD04A) : Color::Hex(0xC9C3D8));
  const Vec2 knob{on ? 1.0f : -1.0f, 0};
  p.Fill(P::Circle(knob, 0.64f), Color{0.1f, 0.05f, 0.2f, 0.3f}, {0, -0.08f});
  p.Fill(P::Circle(knob, 0.64f), kWhite);
  if (on) p.Fill(P::Union(P::Line({-1.25f, 0.05f}, {-1.0f, -0.22f}, 0.16f),
                          P::Line({-1.0f, -0.22f}, {-0.55f, 0.28f}, 0.16f)), kWhite);
  return p;
}

// A drop with its point down at y -0.9. The order makes the layers: shadow, a slightly grown white
// shape that remains as an outline, the red body, then the highlight.
IconPainter PaintWheelPointer(int size) {
  IconPainter p(size);
  Shape drop = P::Union(P::Circle({0, 0.3f}, 0.5f), P::Polygon({{-0.45f, 0.1f}, {0.45f, 0.1f}, {0, -0.9f}}));
  p.Fill(drop, Color{0.2f, 0.05f, 0.1f, 0.35f}, {0, -0.06f});
  p.Fill(P::Grown(drop, 0.06f), kWhite);
  p.Fill(drop, Color::Hex(0xE83A4A));
  p.Fill(P::Circle({-0.12f, 0.42f}, 0.14f), Color::Hex(0xFF9AA4));
  return p;
}

// The names below tie the two sides together: PaintAhead files an image under them and the getters
// look it up by them. If the two differed, the image would go unused and be painted a second time.
std::string IconName(GameIcons::Icon icon) {
  return "Icon" + std::to_string(static_cast<int>(icon));
}
std::string WheelFaceName(int size) {
  return "WheelFace" + std::to_string(size);
}
std::string WheelPointerName(int size) {
  return "WheelPointer" + std::to_string(size);
}

// Paintings made ahead on a worker thread, by sprite name, each taken once.
struct Ahead {
  // Valid from PaintAhead until Made collects the result. A future from std::async also waits in
  // its destructor, so leaving the program while the worker still paints waits for it to finish.
  std::future<std::map<std::string, RgbaImage>> job;
  // What the job delivered and no getter has taken yet. Only the thread that calls Made touches
  // it.
  std::map<std::string, RgbaImage> ready;
};
Ahead& Painted() {
  static Ahead ahead;
  return ahead;
}

// The painting made ahead under `name` as a sprite, else `paint`'s.
SpritePtr Made(const std::string& name, const std::function<IconPainter()>& paint) {
  Ahead& a = Painted();
  // The job hands over its whole map at once, so the first call waits for all the paintings, not
  // just its own. get() leaves the future invalid, so later calls skip this line, and it rethrows
  // anything the worker threw.
  if (a.job.valid()) a.ready = a.job.get();  // waits for what is still being painted
  if (auto it = a.ready.find(name); it != a.ready.end()) {
    // The pixels are moved out, so the entry has to be erased or a later lookup would find an
    // emptied image. The getters' caches make sure a name is not normally asked for twice.
    SpritePtr s = IconPainter::SpriteOf(std::move(it->second), name);
    a.ready.erase(it);
    return s;
  }
  return paint().ToSprite(name);
}

}  // namespace

// Optional: without it the getters paint on demand. It pays off when called early, with other work
// done before the first getter. Only images are made on the worker; turning them into sprites is
// left to Made on the calling thread.
void GameIcons::PaintAhead() {
  Ahead& a = Painted();
  // A job not yet collected is left alone. Assigning a new future over it would block until the
  // old worker was done and throw its work away.
  if (a.job.valid()) return;
  a.job = std::async(std::launch::async, [] {
    std::map<std::string, RgbaImage> out;
    // Counts on the enum running from 0 without gaps. An icon added after FullScreen needs this
    // bound moved, or it is left out here and painted on first use.
    for (int i = 0; i <= static_cast<int>(Icon::FullScreen); ++i)  // FullScreen: the last icon
      out[IconName(static_cast<Icon>(i))] = PaintIcon(static_cast<Icon>(i)).image();
    // Only the standard sizes are made ahead. The size is part of the name, so a request for
    // another size misses the map and is painted on the spot.
    out[WheelFaceName(kWheelFaceSize)] = PaintWheelFace(kWheelFaceSize).image();
    out[WheelPointerName(kWheelPointerSize)] = PaintWheelPointer(kWheelPointerSize).image();
    out["SwitchOn"] = PaintSwitch(true).image();
    out["SwitchOff"] = PaintSwitch(false).image();
    return out;
  });
}

// The cache keeps the sprite for the rest of the run, so repeated calls return the same one. The
// lambda is called only if no painting is waiting.
SpritePtr GameIcons::Get(Icon icon) {
  static std::map<Icon, SpritePtr> cache;
  if (auto it = cache.find(icon); it != cache.end()) return it->second;
  return cache[icon] = Made(IconName(icon), [icon] { return PaintIcon(icon); });
}

SpritePtr GameIcons::WheelFace(int size) {
  static std::map<int, SpritePtr> cache;
  if (auto it = cache.find(size); it != cache.end()) return it->second;
  return cache[size] = Made(WheelFaceName(size), [size] { return PaintWheelFace(size); });
}

SpritePtr GameIcons::Switch(bool on) {
  // Indexed by the bool, off at 0 and on at 1; an empty pointer means not made yet.
  static SpritePtr cache[2];
  if (cache[on]) return cache[on];
  return cache[on] = Made(on ? "SwitchOn" : "SwitchOff", [on] { return PaintSwitch(on); });
}

// A vertical piece of path: a gold rope when passed, a column of pale dashes when not. The height
// must not be zero, as the width is worked out by dividing by it.
SpritePtr GameIcons::PathLine(bool passed, int width, int height) {
  static std::map<std::tuple<bool, int, int>, SpritePtr> cache;
  const auto key = std::tuple{passed, width, height};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  IconPainter p(width, height);
  // The height covers 2 painter units, so 28 pixels are 28 / height * 2: at height 140 that is
  // 0.4. The line thus keeps its thickness in pixels whatever the sprite's height.
  const float w = 28.f / height * 2;  // 28 units wide, in the painter's units
  if (passed) {
    // The half height of 1.2 runs past the canvas edge at 1, so the rope is cut straight and has
    // no visible ends.
    p.Fill(P::Box({0, 0}, {w * 0.75f, 1.2f}), Color::Hex(0xB8650F));
    p.Fill(P::Box({0, 0}, {w * 0.55f, 1.2f}), kGold);
    // Seven slanted strands, from y -0.9 to 0.9, painted over the gold to give the twist.
    for (float y = -0.9f; y < 1.0f; y += 0.3f)
      p.Fill(P::Line({-w * 0.45f, y - 0.06f}, {w * 0.45f, y + 0.06f}, w * 0.22f), kGoldDark);
  } else {
    // Eight dashes, from y -0.92 up to 0.90 in steps of 0.26.
    for (float y = -0.92f; y < 1.0f; y += 0.26f)
      p.Fill(P::Box({0, y}, {w * 0.3f, 0.07f}, w * 0.3f), Color::White().WithAlpha(0.8f));
  }
  SpritePtr s = p.ToSprite(std::string(passed ? "PathOn" : "PathOff") + std::to_string(width));
  cache[key] = s;
  return s;
}

SpritePtr GameIcons::Rays(int size, Color color) {
  // Each colour is a sprite of its own: the callers tint the rays differently.
  const auto key = std::tuple{size, color.r, color.g, color.b, color.a};
  static std::map<decltype(key), SpritePtr> cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  IconPainter p(size);
  for (int k = 0; k < 12; ++k) {
    // Each ray is 12 degrees wide in a step of 30, leaving gaps of 18. As with the wheel's wedges,
    // the triangle overshoots and the circle rounds it off.
    Shape ray = P::Polygon({{0, 0}, Dir(k * 30.f - 6) * 1.1f, Dir(k * 30.f + 6) * 1.1f});
    // Every other ray is fainter, in proportion to the alpha asked for: at 0.5 the odd rays get
    // 0.3.
    p.Fill(P::Intersect(ray, P::Circle({0, 0}, 0.96f)), color.WithAlpha(color.a * (k % 2 ? 0.6f : 1)));
  }
  // Four channels of two digits and the closing zero take 9 of the 16 bytes. Opaque gold at size
  // 256 gives the name "Rays256-ffc83aff".
  char tint[16];
  std::snprintf(tint, sizeof tint, "%02x%02x%02x%02x", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SpritePtr s = p.ToSprite("Rays" + std::to_string(size) + "-" + tint);
  cache[key] = s;
  return s;
}

// Cached by size like the wheel face; the painting made ahead serves kWheelPointerSize alone.
SpritePtr GameIcons::WheelPointer(int size) {
  static std::map<int, SpritePtr> cache;
  if (auto it = cache.find(size); it != cache.end()) return it->second;
  return cache[size] = Made(WheelPointerName(size), [size] { return PaintWheelPointer(size); });
}

}  // namespace loom
