/*
 * Draws the palette's symbols from formulas and keeps them on the pieces. An item number picks a
 * shape, Distance measures a point against that shape, Cover turns the distance into a soft edge,
 * and Draw composes the token that Sprite caches as a texture. ColourSymbolMark puts such a sprite
 * on a piece: SetItem stores the item, and Refresh shows or hides the token both then and whenever
 * the setting's event fires. The subscription holds a raw pointer to the mark, so it has to end
 * with the mark.
 */
#include "game/board/ColourSymbols.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "game/core/GlobalValues.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

namespace {

using engine::Color;

// Palette order: white, cream, yellow, gold, orange, peach, red, crimson, pink, magenta,
// lavender, purple, indigo, blue, sky, cyan, teal, mint, lime, green, forest, olive, tan, brown,
// chocolate, silver, grey, slate, black. Neighbours in hue get shapes far apart.
constexpr std::array<SymbolShape, ColourSymbols::kShapeCount> kByItem = {
    SymbolShape::Ring,          SymbolShape::HollowSquare, SymbolShape::Star,        SymbolShape::Diamond,
    SymbolShape::Dot,           SymbolShape::TwoDots,      SymbolShape::Heart,       SymbolShape::HollowHeart,
    SymbolShape::Bowtie,        SymbolShape::Cross,        SymbolShape::HollowDiamond, SymbolShape::Hourglass,
    SymbolShape::Crescent,      SymbolShape::Drop,         SymbolShape::ChevronUp,   SymbolShape::ThreeDots,
    SymbolShape::HollowTriangle, SymbolShape::Plus,        SymbolShape::ChevronDown, SymbolShape::TriangleUp,
    SymbolShape::HalfDisc,      SymbolShape::Bullseye,     SymbolShape::Equals,      SymbolShape::Square,
    SymbolShape::FourDots,      SymbolShape::VerticalBar,  SymbolShape::HorizontalBar, SymbolShape::Tee,
    SymbolShape::Corner,
};

constexpr std::array<std::string_view, ColourSymbols::kShapeCount> kNames = {
    "ring", "hollow square", "star", "diamond", "dot", "two dots", "heart", "hollow heart",
    "bowtie", "cross", "hollow diamond", "hourglass", "crescent", "drop", "chevron up",
    "three dots", "hollow triangle", "plus", "chevron down", "triangle up", "half disc",
    "bullseye", "equals", "square", "four dots", "vertical bar", "horizontal bar", "tee", "corner",
};

// Signed distances in the shape's square, x right and y up from -1 to 1: below 0 inside.
struct P {
  float x, y;
};
P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

float Circle(P p, P c, float r) { return Len(Sub(p, c)) - r; }
// Outside, the distance is the length of the positive overshoots; inside, both overshoots are
// negative and the one nearer 0 counts. The centre of a box with half sizes 0.8 and 0.8 gives
// -0.8.
float Box(P p, P c, float hx, float hy) {
  const float dx = std::fabs(p.x - c.x) - hx, dy = std::fabs(p.y - c.y) - hy;
  const float ox = std::max(dx, 0.f), oy = std::max(dy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.f);
}
// A thick line from a to b with round ends.
float Capsule(P p, P a, P b, float r) {
  const P pa = Sub(p, a), ba = Sub(b, a);
  // The clamp holds the nearest point on the segment, which is what rounds the ends. The two end
  // points must differ, or this divides by zero.
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// Any simple polygon: the distance to its nearest edge, negative inside (crossing count).
float Polygon(P p, const std::vector<P>& v) {
  // Works in squared distances and takes one root at the end. The list must not be empty; the
  // points may run either way round, since the crossing count ignores direction.
  float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const P e = Sub(v[j], v[i]), w = Sub(p, v[i]);
    const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
    const P b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, Dot(b, b));
    // Strict comparison on both ends counts a corner level with the point for one of its edges
    // only when the outline passes through that level. It also ensures the two heights differ, so
    // the division below has no zero divisor.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}
float Hollow(float d, float width) { return std::fabs(d + width / 2) - width / 2; }

const std::vector<P>& StarPoints() {
  static const std::vector<P> pts = [] {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
      // Starts straight up and turns 36 degrees a step, so even steps are the five tips at radius
      // 1 and odd steps the notches at 0.42. The whole star is lowered by 0.06.
      const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
      const float r = i % 2 == 0 ? 1.0f : 0.42f;
      v.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    return v;
  }();
  return pts;
}

float Heart(P p) {
  // Two discs make the lobes and a triangle closes them to a point. The minimum of distances joins
  // shapes: the edge is right, but depths inside the overlap are not exact.
  const float lobes = std::min(Circle(p, {-0.42f, 0.32f}, 0.47f), Circle(p, {0.42f, 0.32f}, 0.47f));
  return std::min(lobes, Polygon(p, {{-0.86f, 0.16f}, {0.86f, 0.16f}, {0, -0.9f}}));
}

constexpr float kLine = 0.2f;  // half the width of a stroke

// The result is in shape units, so callers multiply it by their pixels per unit before Cover. The
// minimum of two distances is a union, the maximum an intersection, and a negated distance cuts a
// shape away.
float Distance(SymbolShape s, P p) {
  switch (s) {
    case SymbolShape::Ring: return Hollow(Circle(p, {0, 0}, 0.9f), 0.36f);
    case SymbolShape::HollowSquare: return Hollow(Box(p, {0, 0}, 0.8f, 0.8f), 0.34f);
    case SymbolShape::Star: return Polygon(p, StarPoints());
    case SymbolShape::Diamond: return Polygon(p, {{0, 1}, {0.92f, 0}, {0, -1}, {-0.92f, 0}});
    case SymbolShape::Dot: return Circle(p, {0, 0}, 0.5f);
    case SymbolShape::TwoDots: return std::min(Circle(p, {-0.52f, 0}, 0.38f), Circle(p, {0.52f, 0}, 0.38f));
    case SymbolShape::Heart: return Heart(p);
    case SymbolShape::HollowHeart: {
      // The heart less a smaller heart: its parts' union has no exact inside distance to hollow.
      constexpr float k = 0.64f;
      return std::max(Heart(p), -Heart({p.x / k, (p.y - 0.06f) / k}) * k);
    }
    case SymbolShape::Bowtie:
      return std::min(Polygon(p, {{-0.95f, 0.75f}, {0, 0.05f}, {-0.95f, -0.75f}}),
                      Polygon(p, {{0.95f, 0.75f}, {0.95f, -0.75f}, {0, 0.05f}}));
    case SymbolShape::Cross:
      return std::min(Capsule(p, {-0.68f, -0.68f}, {0.68f, 0.68f}, kLine),
                      Capsule(p, {-0.68f, 0.68f}, {0.68f, -0.68f}, kLine));
    case SymbolShape::HollowDiamond: return Hollow(Polygon(p, {{0, 1}, {0.85f, 0}, {0, -1}, {-0.85f, 0}}), 0.3f);
    case SymbolShape::Hourglass:
      return std::min(Polygon(p, {{-0.75f, 0.95f}, {0.75f, 0.95f}, {0, 0}}), Polygon(p, {{0, 0}, {0.75f, -0.95f}, {-0.75f, -0.95f}}));
    // A disc with a second, shifted disc cut out of it: a point is inside only when it is in the
    // first and outside the second.
    case SymbolShape::Crescent: return std::max(Circle(p, {0, 0}, 0.9f), -Circle(p, {0.45f, 0.25f}, 0.72f));
    case SymbolShape::Drop:
      return std::min(Circle(p, {0, -0.4f}, 0.54f), Polygon(p, {{0, 1}, {0.44f, -0.1f}, {-0.44f, -0.1f}}));
    case SymbolShape::ChevronUp:
      return std::min(Capsule(p, {-0.75f, -0.4f}, {0, 0.4f}, kLine), Capsule(p, {0, 0.4f}, {0.75f, -0.4f}, kLine));
    case SymbolShape::ThreeDots:
      return std::min({Circle(p, {0, 0.5f}, 0.34f), Circle(p, {-0.55f, -0.45f}, 0.34f),
                       Circle(p, {0.55f, -0.45f}, 0.34f)});
    case SymbolShape::HollowTriangle:
      return Hollow(Polygon(p, {{0, 0.95f}, {0.98f, -0.75f}, {-0.98f, -0.75f}}), 0.24f);
    case SymbolShape::Plus: return std::min(Box(p, {0, 0}, 0.85f, kLine), Box(p, {0, 0}, kLine, 0.85f));
    case SymbolShape::ChevronDown:
      return std::min(Capsule(p, {-0.75f, 0.4f}, {0, -0.4f}, kLine), Capsule(p, {0, -0.4f}, {0.75f, 0.4f}, kLine));
    case SymbolShape::TriangleUp: return Polygon(p, {{0, 0.9f}, {0.95f, -0.75f}, {-0.95f, -0.75f}});
    // The second term is negative above y = -0.45, so the maximum keeps just the upper half of a
    // disc centred on that height.
    case SymbolShape::HalfDisc: return std::max(Circle(p, {0, -0.45f}, 1.0f), -(p.y + 0.45f));
    case SymbolShape::Bullseye:
      return std::min(Hollow(Circle(p, {0, 0}, 0.92f), 0.24f), Circle(p, {0, 0}, 0.3f));
    case SymbolShape::Equals: return std::min(Box(p, {0, 0.35f}, 0.8f, 0.18f), Box(p, {0, -0.35f}, 0.8f, 0.18f));
    case SymbolShape::Square: return Box(p, {0, 0}, 0.62f, 0.62f);
    case SymbolShape::FourDots:
      return std::min({Circle(p, {-0.45f, 0.45f}, 0.3f), Circle(p, {0.45f, 0.45f}, 0.3f),
                       Circle(p, {-0.45f, -0.45f}, 0.3f), Circle(p, {0.45f, -0.45f}, 0.3f)});
    case SymbolShape::VerticalBar: return Box(p, {0, 0}, 0.26f, 0.9f);
    case SymbolShape::HorizontalBar: return Box(p, {0, 0}, 0.9f, 0.26f);
    case SymbolShape::Tee: return std::min(Box(p, {0, 0.7f}, 0.85f, kLine), Box(p, {0, -0.1f}, kLine, 0.9f));
    case SymbolShape::Corner: return std::min(Box(p, {-0.6f, 0}, kLine, 0.85f), Box(p, {0, -0.65f}, 0.8f, kLine));
  }
  // A value outside the enum counts as a full unit outside, which leaves the shape blank.
  return 1;
}

// One pixel's coverage of a shape whose distance is `d` pixels: soft over one pixel.
float Cover(float dPixels) { return std::clamp(0.5f - dPixels, 0.f, 1.f); }

// The token's layout in its picture: face radius, rim width, and the ink area's half width.
constexpr float kFaceRadius = 0.47f, kRimWidth = 0.045f, kInkHalf = 0.3f;

}  // namespace

SymbolShape ColourSymbols::ShapeOf(int item) {
  const int n = static_cast<int>(kByItem.size());
  // The second remainder brings negative items into range: with 29 shapes, -1 gives 28, the last
  // entry, and 30 gives 1.
  return kByItem[static_cast<std::size_t>(((item % n) + n) % n)];
}

std::string_view ColourSymbols::Name(SymbolShape shape) { return kNames[static_cast<std::size_t>(shape)]; }

std::vector<float> ColourSymbols::Coverage(SymbolShape shape, int size) {
  std::vector<float> out(static_cast<std::size_t>(size) * size);
  const float half = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples the pixel's centre and flips y, because rows run down while shapes run up. At size
      // 4, pixel (0, 0) maps to (-0.75, 0.75).
      const P p{(x + 0.5f - half) / half, (half - y - 0.5f) / half};
      out[static_cast<std::size_t>(y) * size + x] = Cover(Distance(shape, p) * half);
    }
  return out;
}

engine::RgbaImage ColourSymbols::Draw(SymbolShape shape, int size, Color ring) {
  engine::RgbaImage img(size, size);
  const Color ink = Color::Hex(kInk), face = Color::Hex(kFace);
  const float s = static_cast<float>(size), c = s / 2;
  const float inkPx = kInkHalf * s;  // pixels per shape unit
  const bool banded = ring.a > 0;
  const float outer = kFaceRadius * s, rimIn = outer - kRimWidth * s;
  // The band takes 0.09 of the size from inside the rim: at 128 pixels it runs from 42.88 to 54.4.
  // Without a ring colour it has no width.
  const float bandIn = banded ? rimIn - 0.09f * s : rimIn;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f - c, py = c - (y + 0.5f);
      const float r = std::sqrt(px * px + py * py);
      const float disc = Cover(r - outer);
      if (disc <= 0) continue;
      // Inside out: the shape on the face, a coloured band if asked, the dark rim.
      const float shapeCover = Cover(Distance(shape, {px / inkPx, py / inkPx}) * inkPx);
      Color col = engine::Lerp(face, ink, shapeCover);
      if (banded) col = engine::Lerp(col, ring, Cover(bandIn - r));
      // The arguments are reversed here, radius after limit, so coverage grows outwards: 0 well
      // inside rimIn, 0.5 on it and 1 beyond. The rim is laid last so that it covers the outer
      // edge of the band.
      col = engine::Lerp(col, ink, Cover(rimIn - r));
      std::uint8_t* o = img.At(x, y);
      o[0] = static_cast<std::uint8_t>(std::lround(std::clamp(col.r, 0.f, 1.f) * 255));
      o[1] = static_cast<std::uint8_t>(std::lround(std::clamp(col.g, 0.f, 1.f) * 255));
      o[2] = static_cast<std::uint8_t>(std::lround(std::clamp(col.b, 0.f, 1.f) * 255));
      // Alpha comes from the disc alone; the shape, band and rim only change the colour within it.
      o[3] = static_cast<std::uint8_t>(std::lround(disc * 255));
    }
  // Colours run on past the edge so filtering never pulls in a dark fringe.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* o = img.At(x, y);
      // Texture filtering blends neighbouring texels even when their alpha is 0, so their colour
      // still matters.
      if (o[3] == 0) o[0] = o[1] = o[2] = static_cast<std::uint8_t>(std::lround(ink.r * 255));
    }
  return img;
}

engine::SpritePtr ColourSymbols::Sprite(int item, float unitsAcross) {
  if (item < 0) return nullptr;
  static std::map<std::pair<int, float>, engine::SpritePtr> cache;
  const SymbolShape shape = ShapeOf(item);
  // The key is the shape and the width, not the item, so items that wrap round to one shape share
  // a sprite. Callers should pass the same few widths, since each new one adds a texture that
  // stays until the program ends.
  auto& slot = cache[{static_cast<int>(shape), unitsAcross}];
  if (!slot) {
    constexpr int kSize = 128;
    const std::string name = "symbol." + std::string(Name(shape));
    // Pixels per world unit: 128 pixels over 0.46 units is about 278. The width must not be 0.
    slot = engine::Sprite::Create(engine::Texture::FromImage(Draw(shape, kSize), name), kSize / unitsAcross,
                                  {0.5f, 0.5f}, {}, name);
  }
  return slot;
}

// Built on the first call and shared afterwards. Pixels are tested against three shapes laid out
// as a triangle above a dot and a square, with the largest coverage winning.
engine::SpritePtr ColourSymbols::SettingIcon() {
  static engine::SpritePtr icon = [] {
    constexpr int kSize = 192;
    engine::RgbaImage img(kSize, kSize);
    const float unit = kSize * 0.2f;  // pixels per shape unit: three shapes fit side by side
    struct Part {
      SymbolShape shape;
      float cx, cy;
    };
    const Part parts[] = {{SymbolShape::TriangleUp, 0, 1.05f}, {SymbolShape::Dot, -1.2f, -1.0f},
                          {SymbolShape::Square, 1.2f, -1.0f}};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float px = (x + 0.5f - kSize / 2.f) / unit, py = (kSize / 2.f - y - 0.5f) / unit;
        float a = 0, shade = 0;
        for (const Part& part : parts) {
          a = std::max(a, Cover(Distance(part.shape, {px - part.cx, py - part.cy}) * unit));
          // A soft shadow below and right, as the other button icons have.
          shade = std::max(shade, Cover(Distance(part.shape, {px - part.cx - 0.08f, py - part.cy + 0.12f}) * unit));
        }
        std::uint8_t* o = img.At(x, y);
        // The white shape lies over a black shadow of strength 0.3. With half coverage over full
        // shadow, alpha is 0.5 + 0.5 * 0.3 = 0.65 and the grey level is 0.5 / 0.65, about 0.77,
        // because the colour is stored without alpha multiplied in. Where alpha is 0 the colour
        // stays white, which also avoids dividing by zero.
        const float alpha = a + (1 - a) * shade * 0.3f;
        const float white = alpha > 0 ? a / alpha : 1;
        o[0] = o[1] = o[2] = static_cast<std::uint8_t>(std::lround(white * 255));
        o[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
      }
    return engine::Sprite::Create(engine::Texture::FromImage(std::move(img), "symbol.setting"), 100,
                                  {0.5f, 0.5f}, {}, "symbol.setting");
  }();
  return icon;
}

// Only the given word is lowered, so the palette's own names have to be lower case to match. The
// position in the list is the item number, and the first of two equal names wins.
int ColourSymbols::ItemNamed(std::string_view word) {
  // The names are read once. If the palette fails to load on that first call, the list stays empty
  // and each later call returns -1.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    if (auto palette = PaletteAsset::LoadResource())
      for (const auto& it : palette->Items) {
        const auto dot = it.Material.rfind('.');
        // Keeps what follows the last dot, "red" for "coil.open.red", or the whole id when it has
        // no dot.
        out.push_back(dot == std::string::npos ? it.Material : it.Material.substr(dot + 1));
      }
    return out;
  }();
  std::string lower(word);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == lower) return static_cast<int>(i);
  return -1;
}

ColourSymbolMark* ColourSymbolMark::Create(engine::Node* parent, const std::string& name, float height,
                                           float unitsAcross) {
  engine::Node* node = engine::Node::Create(name, parent);
  node->transform().SetLocalPosition({0, height, 0});
  node->transform().SetLocalAngles({90, 0, 0});
  node->Add<engine::SpriteDisplay>();
  // Hidden until SetItem gives it an item: item_ starts at -1, which Refresh treats as no colour.
  node->SetShown(false);
  auto* mark = node->Add<ColourSymbolMark>();
  mark->units_ = unitsAcross;
  return mark;
}

engine::SpriteDisplay* ColourSymbolMark::display() const { return node()->Get<engine::SpriteDisplay>(); }

void ColourSymbolMark::Created() { Follow(); }

// The token hides itself while off, so it may never have started: it follows the setting from
// the moment it is dressed.
void ColourSymbolMark::Follow() {
  // Created and SetItem both come here, in either order; the id, 0 while there is none, stops a
  // second subscription. A second one would lose the first id, and the destructor could no longer
  // end it.
  if (!subscription_)
    subscription_ = GlobalValues::ColourSymbolsChanged.Subscribe([this](bool on) { Refresh(on); });
}

ColourSymbolMark::~ColourSymbolMark() {
  // The handler captured `this`, so leaving it subscribed would make the next change of the
  // setting call into a deleted mark.
  if (subscription_) GlobalValues::ColourSymbolsChanged.Unsubscribe(subscription_);
}

void ColourSymbolMark::SetItem(int item) {
  item_ = item;
  Follow();
  Refresh(GlobalValues::ColourSymbols());
}

bool ColourSymbolMark::shown() const { return node()->shown(); }

void ColourSymbolMark::Refresh(bool setting) {
  engine::SpriteDisplay* d = display();
  if (!d) return;
  const bool on = item_ >= 0 && setting;
  // The sprite is fetched only when the token is about to show, so no texture is drawn while the
  // setting is off.
  if (on) d->SetSprite(ColourSymbols::Sprite(item_, units_));
  node()->SetShown(on);
}

}  // namespace loom
