#include "tests/game/textfit/TextFitAudit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Screen.h"
#include "engine/text/Utf8.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"

namespace loomtest {

namespace {

using engine::Rect;

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  void Add(const Box& b) {
    Add(b.x0, b.y0);
    Add(b.x1, b.y1);
  }
  Box Intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool Contains(const Box& o, float e) const {
    return o.x0 >= x0 - e && o.y0 >= y0 - e && o.x1 <= x1 + e && o.y1 <= y1 + e;
  }
  // Overlaps by more than `e` along both axes.
  bool Overlaps(const Box& o, float e) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > e && std::min(y1, o.y1) - std::max(y0, o.y0) > e;
  }
  Box Inset(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
};

Box FromRect(const Rect& r) { return {r.x, r.y, r.right(), r.top()}; }

struct Drawn {
  int order = 0;
  engine::Node* node = nullptr;
  engine::Text* text = nullptr;
  engine::Image* image = nullptr;
  float alpha = 1;
  std::optional<Box> clip;
  Box bounds;  // the element's rect on screen (rotations taken as their cover), clipped
};

// Where a sprite is painted opaque (kOpaque or more): a table of opaque texel counts, so any
// rectangle of the sprite is asked in constant time. Painted icons leave margins, round faces
// leave corners.
// What covers a text: a dim of a half or less does not.
constexpr float kOpaque = 0.7f;

struct Coverage {
  int w = 0, h = 0;
  std::vector<int> sum;  // (w + 1) × (h + 1), rows from the top
  bool Any(float u0, float v0, float u1, float v1) const {  // 0..1 of the sprite, v down
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, w), x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * h)), 0, h), y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)), 0, h);
    if (x1 <= x0 || y1 <= y0) return false;
    auto at = [&](int x, int y) { return sum[static_cast<std::size_t>(y * (w + 1) + x)]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
  }
};

const Coverage* CoverageOf(const engine::Image& image) {
  const engine::Sprite* sprite = image.sprite();
  if (!sprite || !sprite->texture() || image.mode() == engine::Image::Mode::NineSlice) return nullptr;
  static std::map<const engine::Sprite*, Coverage> cache;
  auto it = cache.find(sprite);
  if (it != cache.end()) return &it->second;
  const engine::RgbaImage& img = sprite->texture()->image();
  Coverage c;
  c.w = img.width;
  c.h = img.height;
  c.sum.assign(static_cast<std::size_t>((c.w + 1) * (c.h + 1)), 0);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      c.sum[static_cast<std::size_t>((y + 1) * (c.w + 1) + x + 1)] =
          (img.At(x, y)[3] >= kOpaque * 255 ? 1 : 0) + c.sum[static_cast<std::size_t>(y * (c.w + 1) + x + 1)] +
          c.sum[static_cast<std::size_t>((y + 1) * (c.w + 1) + x)] - c.sum[static_cast<std::size_t>(y * (c.w + 1) + x)];
  return &cache.emplace(sprite, std::move(c)).first->second;
}

void Walk(engine::Node& n, const engine::Canvas& layer, float alpha, std::optional<Box> clip,
          std::vector<Drawn>& out) {
  if (!n.shownInTree()) return;
  if (auto* c = n.Get<engine::Canvas>(); c && c != &layer && c->enabled() && c->layerCanvas() == c) return;
  if (auto* g = n.Get<engine::UiGroup>(); g && g->enabled())
    alpha = g->ignoresParents() ? g->alpha() : alpha * g->alpha();
  auto* rt = n.transformAs<engine::BoxTransform>();
  if (alpha > 0 && rt)
    for (auto& comp : n.components()) {
      if (!comp->enabled()) continue;
      auto* text = dynamic_cast<engine::Text*>(comp.get());
      auto* image = dynamic_cast<engine::Image*>(comp.get());
      if (!text && !image) continue;
      Drawn d;
      d.order = static_cast<int>(out.size());
      d.node = &n;
      d.text = text;
      d.image = image;
      d.alpha = alpha * (text ? text->color().a : image->color().a);
      d.clip = clip;
      d.bounds = FromRect(rt->ScreenBounds());
      if (clip) d.bounds = d.bounds.Intersect(*clip);
      out.push_back(d);
    }
  if (auto* mask = n.Get<engine::ClipArea>(); mask && mask->enabled()) {
    Box r = FromRect(mask->ClipRect());
    clip = clip ? clip->Intersect(r) : r;
  }
  for (int i = 0; i < n.childCount(); ++i) Walk(*n.child(i), layer, alpha, clip, out);
}

std::string PathOf(const engine::Node* n) {
  std::string path = n->name();
  for (const engine::Node* p = n->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string Name(const Drawn& d) {
  std::string s = PathOf(d.node);
  if (d.text) s += " \"" + d.text->text() + "\"";
  return s;
}

std::string Units(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// An opaque face: an image a text can stand on. Soft shadows, glows and part-filled bars are not.
bool IsFace(const Drawn& d) {
  if (!d.image || d.alpha < 0.5f) return false;
  if (d.image->mode() == engine::Image::Mode::Fill && d.image->fillAmount() < 1) return false;
  const std::string& name = d.node->name();
  return name.find("Shadow") == std::string::npos && name.find("Glow") == std::string::npos &&
         name.find("Rays") == std::string::npos;
}

// A plate: an opaque plain or nine-sliced face, which hides what lies under it.
bool IsPlate(const Drawn& d) {
  if (!IsFace(d)) return false;
  return d.image->sprite() == nullptr || d.image->mode() == engine::Image::Mode::NineSlice;
}

enum class Numerals { Western, ArabicIndic, ExtendedArabicIndic, Devanagari, Thai };

// The digits a text draws: ASCII digits show as the ones every text draws for them.
std::vector<Numerals> NumeralsOf(const std::string& utf8) {
  std::vector<uint32_t> cps;
  engine::Utf8::Decode(utf8, cps);
  for (uint32_t& c : cps)
    if (c >= '0' && c <= '9') c = static_cast<uint32_t>(engine::Text::digitZero()) + (c - '0');
  std::vector<Numerals> found;
  auto add = [&](Numerals n) {
    if (std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
  };
  for (uint32_t c : cps) {
    if (c >= '0' && c <= '9') add(Numerals::Western);
    else if (c >= 0x660 && c <= 0x669) add(Numerals::ArabicIndic);
    else if (c >= 0x6F0 && c <= 0x6F9) add(Numerals::ExtendedArabicIndic);
    else if (c >= 0x966 && c <= 0x96F) add(Numerals::Devanagari);
    else if (c >= 0xE50 && c <= 0xE59) add(Numerals::Thai);
  }
  return found;
}

struct Shown {
  const Drawn* drawn;
  Box ink;                 // on screen, clipped
  std::vector<Box> lines;  // each line's ink on screen, clipped
  std::vector<std::array<engine::Vec3, 4>> quads;  // the glyphs' corners on screen
  std::vector<Box> glyphs;                         // and their cover, clipped
  std::vector<Numerals> numerals;
};

// Whether the text's glyphs run onto the painted part of `image` (the part a scroll view lets
// through), measured in the image's own space, so a picture and a label turned together (a
// wheel's prize) are measured as drawn.
bool Touches(const Shown& s, const Drawn& image) {
  auto* rt = image.node->transformAs<engine::BoxTransform>();
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return false;
  const Coverage* painted = CoverageOf(*image.image);
  const engine::Transform& itf = image.node->transform();
  const float e = 1 / std::max(0.01f, std::fabs(itf.worldScale().x));
  for (std::size_t i = 0; i < s.quads.size(); ++i) {
    if (!s.glyphs[i].Overlaps(image.bounds, 1)) continue;
    Box local;
    for (const engine::Vec3& p : s.quads[i]) {
      engine::Vec3 l = itf.PointToLocal(p);
      local.Add(l.x, l.y);
    }
    local = local.Inset(e, e).Intersect(FromRect(r));
    if (local.Empty()) continue;
    if (!painted) return true;
    if (painted->Any((local.x0 - r.x) / r.width, 1 - (local.y1 - r.y) / r.height, (local.x1 - r.x) / r.width,
                     1 - (local.y0 - r.y) / r.height))
      return true;
  }
  return false;
}

}  // namespace

TextFitReport AuditTextFit(const TextFitRules& rules) {
  TextFitReport report;
  std::vector<Drawn> drawn;
  for (engine::Canvas* c : engine::Canvas::Layers()) {
    if (!c->node()->shownInTree()) continue;
    Walk(*c->node(), *c, engine::UiGroup::AlphaAt(c->node()->parent()), std::nullopt, drawn);
  }
  const Box screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  auto problem = [&](const std::string& s) { report.problems.push_back(s); };

  std::vector<Shown> shown;
  for (const Drawn& d : drawn) {
    if (!d.text || d.text->text().empty() || d.alpha < 0.05f) continue;
    auto* rt = d.node->transformAs<engine::BoxTransform>();
    const Box screenRect = FromRect(rt->ScreenBounds());
    if (screenRect.x1 - screenRect.x0 < 1 || screenRect.y1 - screenRect.y0 < 1) continue;  // scaled away
    engine::Text& text = *d.text;
    engine::TextMesh& mesh = text.glyphMesh();
    const Rect box = rt->rect();
    const engine::Transform& tf = d.node->transform();
    Box localInk, ink;
    std::vector<Box> glyphs;
    std::vector<int> glyphLines;
    std::vector<std::array<engine::Vec3, 4>> corners;
    float past = 0;
    const char* side = "";
    for (const engine::TextMeshGlyph& g : mesh.glyphs) {
      if (!g.visible || g.subMesh < 0) continue;
      Box local;
      for (int k = 0; k < 4; ++k) {
        const engine::TextVertex& v = mesh.subMeshes[g.subMesh].vertices[g.firstVertex + k];
        local.Add(v.x, v.y);
      }
      localInk.Add(local);
      for (auto [by, where] : {std::pair{box.x - local.x0, "left"}, {local.x1 - box.right(), "right"},
                               {box.y - local.y0, "bottom"}, {local.y1 - box.top(), "top"}})
        if (by > past) {
          past = by;
          side = where;
        }
      Box world;
      std::array<engine::Vec3, 4> c;
      int k = 0;
      for (auto [x, y] : {std::pair{local.x0, local.y0}, {local.x0, local.y1}, {local.x1, local.y0}, {local.x1, local.y1}}) {
        c[k++] = tf.PointToWorld({x, y, 0});
        world.Add(c[k - 1].x, c[k - 1].y);
      }
      glyphs.push_back(world);
      corners.push_back(c);
      glyphLines.push_back(g.line);
    }
    if (glyphs.empty()) continue;
    // What a scroll view lets through; a text scrolled wholly out of view is not shown.
    std::vector<Box> seen;
    std::vector<int> seenLines;
    std::vector<std::array<engine::Vec3, 4>> seenCorners;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      Box g = d.clip ? glyphs[i].Intersect(*d.clip) : glyphs[i];
      if (g.Empty()) continue;
      seen.push_back(g);
      seenLines.push_back(glyphLines[i]);
      seenCorners.push_back(corners[i]);
      ink.Add(g);
    }
    if (seen.empty()) continue;
    // A text parked wholly off the screen (a control waiting to slide in) is not shown either.
    if (std::none_of(seen.begin(), seen.end(), [&](const Box& g) { return g.Overlaps(screen, 0); })) continue;
    // Under a dim or a card drawn after it: not looked at.
    const Box onScreen = ink.Intersect(screen);
    bool hidden = false;
    for (std::size_t j = static_cast<std::size_t>(d.order) + 1; j < drawn.size() && !hidden; ++j)
      hidden = IsPlate(drawn[j]) && drawn[j].bounds.Contains(onScreen, 0.5f);
    if (hidden) continue;

    ++report.textsChecked;
    const std::string name = Name(d);
    const float scale = rt->canvas() ? rt->canvas()->topCanvas()->unitScale() : 1.f;
    if (box.width > 0 && box.height > 0 && past > rules.slack)
      problem(name + ": glyphs run " + Units(past) + " units past its box (" + side + ", box " +
              Units(box.width) + " x " + Units(box.height) + ", size " + Units(text.layout().size) + ")");
    float off = 0;
    for (const Box& g : seen)
      off = std::max({off, screen.x0 - g.x0, g.x1 - screen.x1, screen.y0 - g.y0, g.y1 - screen.y1});
    if (off > rules.slack * scale) problem(name + ": glyphs run " + Units(off / scale) + " units off the screen");

    const float designed = text.fontSize(), fitted = text.layout().size;
    const float floor = std::max(rules.floorShare * designed, std::min(rules.floorUnits, designed));
    if (fitted < floor - 0.01f)
      problem(name + ": shrunk to " + Units(fitted) + " of " + Units(designed) + " (floor " + Units(floor) + ")");

    Shown s{&d, onScreen, {}, seenCorners, seen, NumeralsOf(text.text())};
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const std::size_t line = static_cast<std::size_t>(seenLines[i]);
      if (s.lines.size() <= line) s.lines.resize(line + 1);
      s.lines[line].Add(seen[i]);
    }
    for (Box& l : s.lines) l = l.Intersect(screen);
    std::erase_if(s.lines, [](const Box& b) { return b.Empty(); });
    if (s.numerals.size() > 1) problem(name + ": mixes two kinds of digits");
    shown.push_back(std::move(s));
  }

  for (const Shown& s : shown) {
    const Drawn& d = *s.drawn;
    // Half under a face drawn after it (a badge over a label).
    for (std::size_t j = static_cast<std::size_t>(d.order) + 1; j < drawn.size(); ++j) {
      const Drawn& p = drawn[j];
      if (IsFace(p) && p.alpha >= kOpaque && !(rules.isIcon && rules.isIcon(*p.image)) && Touches(s, p))
        problem(Name(d) + ": partly under " + Name(p));
    }
    // Icons: none drawn over the text, none under it unless a plate between them lies under the
    // whole text (a count badge on a button's picture).
    if (rules.isIcon)
      for (const Drawn& icon : drawn) {
        if (!icon.image || icon.alpha < 0.3f || !rules.isIcon(*icon.image)) continue;
        if (!Touches(s, icon)) continue;
        bool plated = false;
        for (int k = icon.order + 1; k < d.order && !plated; ++k)
          plated = IsFace(drawn[static_cast<std::size_t>(k)]) && !rules.isIcon(*drawn[static_cast<std::size_t>(k)].image) &&
                   drawn[static_cast<std::size_t>(k)].bounds.Contains(s.ink, 0.5f);
        if (!plated) problem(Name(d) + ": touches the icon " + Name(icon));
      }
  }
  for (std::size_t a = 0; a < shown.size(); ++a)
    for (std::size_t b = a + 1; b < shown.size(); ++b) {
      const Shown &A = shown[a], &B = shown[b];
      bool hit = false;
      for (const Box& la : A.lines)
        for (const Box& lb : B.lines) hit = hit || la.Overlaps(lb, 1);
      if (hit) problem(Name(*A.drawn) + " overlaps " + Name(*B.drawn));
      // One row reads one language's digits.
      if (A.numerals.size() == 1 && B.numerals.size() == 1 && A.numerals[0] != B.numerals[0]) {
        const float overlap = std::min(A.ink.y1, B.ink.y1) - std::max(A.ink.y0, B.ink.y0);
        const float shorter = std::min(A.ink.y1 - A.ink.y0, B.ink.y1 - B.ink.y0);
        if (overlap > 0.5f * shorter)
          problem(Name(*A.drawn) + " and " + Name(*B.drawn) + " in one row show different digits");
      }
    }
  return report;
}

}  // namespace loomtest
