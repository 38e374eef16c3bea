/*
 * Feeds a string, style and rect to a text block and turns its glyph mesh into UI mesh parts.
 * Style setters only store values; Sync pushes the effective style, outline colour and box into
 * block_ just before geometry or layout is read. BuildMesh records the mesh version it copied, and
 * GeometryStale compares against it. FittedSize and PreferredSize measure through the shared
 * layouter and leave block_ alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/AtlasTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

Text::Text() {
  style_.size = 40;
  style_.align = TextAlign::Center;
  style_.verticalAlign = TextVerticalAlign::Middle;
}

void Text::SetText(std::string_view utf8) { block_.SetText(utf8); }

void Text::SetFontSize(float size) {
  style_.size = std::max(1.f, size);
}
void Text::SetFontWeight(FontWeight w) { style_.weight = w; }
void Text::SetAlignment(TextAlign h, TextVerticalAlign v) {
  style_.align = h;
  style_.verticalAlign = v;
}
void Text::SetWrap(bool on) { style_.wrap = on; }
void Text::SetLineSpacing(float s) { style_.lineSpacing = s; }
void Text::SetShrinkToFit(bool on, float minSize) {
  style_.shrinkToFit = on;
  style_.minSize = minSize;
}
void Text::SetKeepWords(bool on) { style_.keepWords = on; }
// A negative cap becomes 0, which means no cap.
void Text::SetSizeCap(float cap) { sizeCap_ = std::max(0.f, cap); }
void Text::SetDigitZero(char32_t zero) { digitZero_ = zero; }

float Text::FittedSize() {
  TextStyle s = EffectiveStyle();
  // EffectiveStyle has already applied sizeCap_. Putting the full size back keeps a shared cap
  // from feeding on itself and never rising again.
  s.size = style_.size;
  auto* rt = node()->transformAs<BoxTransform>();
  const Rect r = rt ? rt->rect() : Rect{};
  return TextLayouter::Shared().Measure(block_.Text(), s, {r.x, r.y, r.width, r.height}).size;
}

void Text::SetLanguage(std::string language) { style_.language = std::move(language); }
void Text::SetDirection(TextDirection d) { style_.direction = d; }

TextStyle Text::EffectiveStyle() const {
  TextStyle s = style_;
  if (sizeCap_ > 0) s.size = std::min(s.size, sizeCap_);
  s.digitZero = digitZero_;
  s.outlineWidth = 0;
  for (auto& c : node()->components())
    if (auto* o = dynamic_cast<Outline*>(c.get()); o && o->enabled()) {
      Vec2 d = o->offset();
      // The stroke takes the larger axis of the first enabled Outline: an offset of (1, -3) gives
      // width 3.
      s.outlineWidth = std::max(std::fabs(d.x), std::fabs(d.y));
      break;
    }
  // Without a canvas the scale is 1. Scales of 1.3 and 1.28 both round to 10 eighths, so both
  // rasterise at 1.25.
  Canvas* canvas = node()->GetAbove<Canvas>(true);
  float scale = canvas ? canvas->topCanvas()->unitScale() : 1.f;
  // Quantised so a resize by a pixel does not rasterise every glyph again.
  s.rasterScale = std::max(0.25f, std::round(scale * 8) / 8);
  return s;
}

void Text::Sync() const {
  block_.SetStyle(EffectiveStyle());
  for (auto& c : node()->components())
    if (auto* o = dynamic_cast<Outline*>(c.get()); o && o->enabled()) {
      Color oc = o->color();
      block_.SetOutlineColor({oc.r, oc.g, oc.b, oc.a});
      break;
    }
  // White, because the element's colour is multiplied in at draw time; a colour change then needs
  // no new glyph mesh.
  block_.SetColor({1, 1, 1, 1});
  if (auto* rt = node()->transformAs<BoxTransform>()) {
    Rect r = rt->rect();
    block_.SetBox({r.x, r.y, r.width, r.height});
  }
}

TextMesh& Text::glyphMesh() {
  Sync();
  return block_.Mesh();
}

const TextLayout& Text::layout() {
  Sync();
  return block_.Layout();
}

void Text::Relayout() {
  Sync();
  block_.Regenerate();
}

void Text::CommitGlyphEdits() { block_.CommitGlyphEdits(); }

void Text::SetOnRebuilt(std::function<void(TextMesh&)> callback) {
  block_.SetOnRebuilt(std::move(callback));
}

Vec2 Text::PreferredSize() {
  TextStyle s = EffectiveStyle();
  // Only shrinking is switched off; the size cap still applies. The unwrapped height gives way to
  // the wrapped one when wrapping is on and the rect has a width.
  s.shrinkToFit = false;
  TextLayout one = TextLayouter::Shared().Measure(block_.Text(), s, {});
  Vec2 size{one.bounds.Width(), one.bounds.Height()};
  if (auto* rt = node()->transformAs<BoxTransform>(); rt && s.wrap && rt->rect().width > 0) {
    TextLayout wrapped = TextLayouter::Shared().Measure(block_.Text(), s, {0, 0, rt->rect().width, 0});
    size.y = wrapped.bounds.Height();
  }
  return size;
}

bool Text::GeometryStale() const {
  Sync();
  return block_.Mesh().version != seenVersion_;
}

void Text::BuildMesh(UiMesh& mesh) {
  Sync();
  TextMesh& tm = block_.Mesh();
  seenVersion_ = tm.version;
  for (const TextSubMesh& sub : tm.subMeshes) {
    if (sub.indices.empty()) continue;
    const Texture* page = AtlasTextures::Page(sub.page);
    if (!page) continue;
    UiMeshPart part;
    part.texture = page;
    // Outline parts take only the element's alpha, so an outline keeps its own colour when the
    // text is tinted.
    part.colorUse = sub.outline ? UiMeshPart::ColorUse::AlphaOnly : UiMeshPart::ColorUse::Full;
    part.vertices.reserve(sub.vertices.size());
    for (const TextVertex& v : sub.vertices)
      part.vertices.push_back({{v.x, v.y}, {v.u, v.v}, {v.color.r, v.color.g, v.color.b, v.color.a}});
    // Indices copy unchanged because each sub-mesh becomes its own part with its vertices in the
    // same order.
    part.indices = sub.indices;
    mesh.parts.push_back(std::move(part));
  }
}

}  // namespace engine
