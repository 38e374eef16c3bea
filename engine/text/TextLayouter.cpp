/*
 * Turns UTF-8 text, a style and a box into positioned glyphs, lines and bounds. Run decodes the
 * text and cuts it into paragraphs that are shaped once, in ems. Wrap then splits them into lines
 * for a given size, several times over when the text is shrunk to fit, and the final lines are
 * placed, reordered for mixed directions and given atlas quads. Layout and Measure both go through
 * Run and differ in whether glyphs are rasterised. The decoded text, paragraphs, line spans and
 * run pieces live in members reused from call to call, so one layouter handles one text at a time.
 */
#include "engine/text/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The room (in ems) a text fitted by shrinking keeps free at the ends of its lines.
constexpr float kInkRoom = 0.06f;

bool IsParagraphBreak(uint32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85; }

// A glyph whose ink overhangs its advance at a line's end (the hook of a J, a bold V) would
// stand past the box: the line moves in by the overhang, in whole raster pixels, as far as the
// other end leaves room.
void KeepInkInside(TextLine& line, std::span<TextGlyph> glyphs, const TextBox& box, float rasterScale) {
  // The ink's extent has to be gathered over the whole line, since the glyph that sticks out need
  // not be the first or last one.
  float lo = 0, hi = 0;
  bool any = false;
  for (const TextGlyph& g : glyphs) {
    if (!g.visible) continue;
    // The fill only: an outline strokes round the box's edge as it strokes round the glyph.
    lo = any ? std::min(lo, g.quad.x0) : g.quad.x0;
    hi = any ? std::max(hi, g.quad.x1) : g.quad.x1;
    any = true;
  }
  if (!any) return;
  const float left = box.x - lo, right = hi - (box.x + box.width);  // > 0: ink past that edge
  // The move is rounded up to cover the overhang, but the room is rounded down so the other end
  // stays inside. At rasterScale 2, an overhang of 0.3 with 0.7 free gives min(ceil 0.6, floor
  // 1.4) = 1 pixel, a shift of 0.5. Less than a pixel of room gives no shift.
  auto pixels = [&](float need, float room) {
    return std::min(std::ceil(need * rasterScale), std::floor(room * rasterScale)) / rasterScale;
  };
  float shift = 0;
  // A line moves when one end overhangs and the other has space. With ink past both edges, or
  // touching the far one, it stays where alignment put it.
  if (left > 0 && right < 0) shift = pixels(left, -right);
  else if (right > 0 && left < 0) shift = -pixels(right, -left);
  if (shift == 0) return;
  line.x += shift;
  for (TextGlyph& g : glyphs) {
    g.x += shift;
    g.quad.x0 += shift;
    g.quad.x1 += shift;
    if (g.outline.page >= 0) {
      g.outline.x0 += shift;
      g.outline.x1 += shift;
    }
  }
}

}  // namespace

TextLayouter& TextLayouter::Shared() {
  static TextLayouter layouter;
  return layouter;
}

// A null atlas is allowed: Layout then gives the same result as Measure.
TextLayouter::TextLayouter(FontChain& chain, GlyphAtlas* atlas) : shaper_(chain), atlas_(atlas) {}

void TextLayouter::Layout(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out) {
  Run(utf8, style, box, out, atlas_ != nullptr);
}

TextLayout TextLayouter::Layout(std::string_view utf8, const TextStyle& style, const TextBox& box) {
  TextLayout out;
  Layout(utf8, style, box, out);
  return out;
}

// Uses the same sizes and line breaks as Layout but leaves the atlas untouched. Ink is unknown
// here, so inkBounds gets nothing added and lines are not moved in for overhanging ink; their x
// can differ from Layout's by that shift.
void TextLayouter::Measure(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out) {
  Run(utf8, style, box, out, false);
}

TextLayout TextLayouter::Measure(std::string_view utf8, const TextStyle& style, const TextBox& box) {
  TextLayout out;
  Measure(utf8, style, box, out);
  return out;
}

// Refills spans_ from paragraphs_ and returns the widest line in layout units. Advances are in
// ems, so another size needs no new shaping, just a limit divided by that size: width 100 at size
// 20 allows 5 em. Span offsets count from the paragraph's start. A maxWidth of 0 or less means no
// limit.
float TextLayouter::Wrap(float size, float maxWidth, bool keepWords) {
  spans_.clear();
  float widest = 0;
  const float maxEm = maxWidth > 0 ? maxWidth / size : 0;
  for (int p = 0; p < paragraphCount_; ++p) {
    const Paragraph& para = paragraphs_[p];
    const int n = para.end - para.start;
    const uint32_t* t = text_.data() + para.start;
    const auto& adv = para.shaped.charAdvance;
    const auto& cluster = para.shaped.clusterStart;
    // An empty paragraph still takes a line, so blank lines keep their height.
    if (n == 0) {
      spans_.push_back({p, 0, 0, 0, 0});
      continue;
    }
    for (int i = 0; i < n;) {
      const int start = i;
      int end = n, lastBreak = -1;
      float w = 0;
      bool overlong = false;  // a word longer than the line, kept whole
      for (int j = i; j < n; ++j) {
        // A break must also be a cluster start, or a glyph shared by several characters would be
        // torn apart. It is noted before the width test, so the character that overflows can
        // itself open the next line. With advances of 1 em and a limit of 4, "aa bb" overflows at
        // the last b and breaks at 3, before the first b.
        if (j > start && para.breaks[j] && cluster[j]) {
          lastBreak = j;
          if (overlong) {
            end = j;
            break;
          }
        }
        const float next = w + adv[j];
        // Spaces may hang past the edge; anything else that does not fit starts a new line at
        // the last opportunity, or, in a word longer than the line, at this glyph cluster
        // (unless words are kept whole: then the word runs on to its end).
        if (!overlong && maxEm > 0 && next > maxEm + 1e-4f && j > start && adv[j] > 0 &&
            !LineBreaker::IsSpace(t[j])) {
          // Because j is past start here, each line takes at least one code point and the loop
          // advances even in a box narrower than a glyph.
          if (lastBreak > start || !keepWords) {
            end = lastBreak > start ? lastBreak : j;
            break;
          }
          overlong = true;
        }
        w = next;
      }
      // The trimmed spaces stay in the span, so the next line starts after them, but they count
      // neither in the width nor in alignment.
      int content = end;
      while (content > start && LineBreaker::IsSpace(t[content - 1])) --content;
      float width = 0;
      for (int k = start; k < content; ++k) width += adv[k];
      spans_.push_back({p, start, end, content, width});
      widest = std::max(widest, width * size);
      i = end;
    }
  }
  return widest;
}

void TextLayouter::Run(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out,
                       bool raster) {
  out.Clear();
  Utf8::Decode(utf8, text_);
  // Digits are swapped before shaping, so font choice and missing characters are judged on what is
  // drawn. One code point replaces one, which keeps indices valid: with U+0660 as zero, 7 becomes
  // U+0667.
  if (style.digitZero != U'0')
    for (uint32_t& c : text_)
      if (c >= '0' && c <= '9') c = static_cast<uint32_t>(style.digitZero) + (c - '0');
  const int n = static_cast<int>(text_.size());
  out.charCount = n;
  // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
  // The result then has a charCount but no lines.
  if (!(style.size > 0) || !std::isfinite(style.size)) return;

  // Paragraphs: a line feed, CR LF, a lone CR or a Unicode line/paragraph separator ends one.
  paragraphCount_ = 0;
  auto addParagraph = [&](int start, int end) {
    // paragraphs_ grows but is not cut back, so its buffers are reused; entries from
    // paragraphCount_ on are left over from earlier texts and must not be read.
    if (paragraphCount_ == static_cast<int>(paragraphs_.size())) paragraphs_.emplace_back();
    Paragraph& p = paragraphs_[paragraphCount_++];
    p.start = start;
    p.end = end;
    shaper_.Shape(text_.data() + start, end - start, style, p.shaped);
    LineBreaker::Find(text_.data() + start, end - start, p.breaks);
  };
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (!IsParagraphBreak(text_[i])) continue;
    addParagraph(start, i);
    if (text_[i] == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Runs even when nothing is left: empty text gives one empty line, and text ending in a line
  // feed gets an empty last line.
  addParagraph(start, n);

  Font* primary = Chain().Primary(style.weight);
  const float asc = primary ? primary->Ascender() : 0.8f;
  const float desc = primary ? primary->Descender() : 0.2f;
  const float lineEm = asc + desc + (primary ? primary->LineGap() : 0.0f);
  const float spacing = style.lineSpacing > 0 ? style.lineSpacing : 1.0f;
  // Line spacing stretches the steps between lines, not the first line. With ascent 0.8, descent
  // 0.2, no gap, size 20 and spacing 1.5, three lines take 20 + 2 × 30 = 80.
  auto blockHeight = [&](size_t lines, float s) {
    return (asc + desc) * s + static_cast<float>(lines > 0 ? lines - 1 : 0) * lineEm * s * spacing;
  };
  const float maxWidth = style.wrap && box.width > 0 ? box.width : 0;

  float size = style.size;
  Wrap(size, maxWidth, style.keepWords);
  if (style.shrinkToFit && (box.width > 0 || box.height > 0)) {
    // A fitted line keeps a little room at its ends, where a glyph's ink may stand past its
    // advance (a bold V, the hook of a J): the line is then moved in by that much.
    auto room = [&](float s) { return box.width > 0 ? kInkRoom * s : 0.0f; };
    // Each trial overwrites spans_, and the height test reads the line count that Wrap has just
    // produced, so Wrap must come first.
    auto fits = [&](float s) {
      float w = Wrap(s, maxWidth > 0 ? maxWidth - room(s) : 0, style.keepWords);
      return (box.height <= 0 || blockHeight(spans_.size(), s) <= box.height + 0.01f) &&
             (box.width <= 0 || w <= box.width - room(s) + 0.01f);
    };
    if (!fits(size)) {
      float lo = std::min(style.minSize > 0 ? style.minSize : 1.0f, size), hi = size;
      if (fits(lo)) {
        // Bisection keeps lo at a size that fits and hi at one that does not. From 10 to 40 it
        // stops after 10 halvings, when the gap is about 0.03. If even the smallest size fails,
        // this is skipped and that size is used, overflowing the box.
        for (int k = 0; k < 12 && hi - lo > 0.05f; ++k) {
          float mid = (lo + hi) / 2;
          (fits(mid) ? lo : hi) = mid;
        }
        // Half-unit steps keep the number of distinct raster sizes (atlas entries) small.
        float stepped = std::floor(lo * 2) / 2;
        // 17.83 becomes 17.5, unless that falls below the minimum size or reaches zero; then the
        // unrounded size stays.
        lo = stepped >= std::min(style.minSize, size) && stepped > 0 ? stepped : lo;
      }
      size = lo;
    }
    // The spans left by the last trial may belong to a rejected size, so the lines are rebuilt for
    // the chosen one.
    Wrap(size, maxWidth > 0 ? maxWidth - room(size) : 0, style.keepWords);
  }
  out.size = size;

  const float A = asc * size, D = desc * size, pitch = lineEm * size * spacing;
  const float H = blockHeight(spans_.size(), size);
  // Layout y points up and box.y is the bottom edge. For a block 80 high in a box from 0 to 100,
  // the top is 100, 90 or 80 for top, middle and bottom alignment.
  float top = box.y + box.height;
  if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + box.height / 2 + H / 2;
  else if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + H;

  const float rs = style.rasterScale > 0 ? style.rasterScale : 1.0f;
  const float px = size * rs, outlinePx = style.outlineWidth > 0 ? style.outlineWidth * rs : 0.0f;
  const float page = atlas_ ? static_cast<float>(atlas_->PageSize()) : 1.0f;
  auto snap = [&](float v) { return style.snapToPixels ? std::round(v * rs) / rs : v; };
  // Atlas measures are in raster pixels, so they are divided by the raster scale to return to
  // layout units.
  auto quadFrom = [&](const AtlasGlyph& ag, float ox, float oy, TextQuad& q) {
    q.page = ag.page;
    q.x0 = ox + ag.left / rs;
    q.y1 = oy + ag.top / rs;
    q.x1 = q.x0 + ag.width / rs;
    q.y0 = q.y1 - ag.height / rs;
    q.u0 = ag.x / page;
    q.v0 = ag.y / page;
    q.u1 = (ag.x + ag.width) / page;
    q.v1 = (ag.y + ag.height) / page;
  };

  bool boundsValid = false, inkValid = false;
  out.lines.reserve(spans_.size());
  for (size_t k = 0; k < spans_.size(); ++k) {
    const Span& span = spans_[k];
    const Paragraph& para = paragraphs_[span.para];
    const ShapedParagraph& shaped = para.shaped;
    TextLine line;
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.firstChar = para.start + span.start;
    line.endChar = para.start + span.contentEnd;
    line.width = span.width * size;
    line.baseline = top - A - static_cast<float>(k) * pitch;
    line.ascent = A;
    line.descent = D;
    line.rightToLeft = shaped.rightToLeft;
    line.x = box.x;
    if (style.align == TextAlign::Center) line.x = box.x + (box.width - line.width) / 2;
    else if (style.align == TextAlign::Right) line.x = box.x + box.width - line.width;

    // The line's pieces of runs, reordered visually: from the highest level down to the lowest
    // odd one, every sequence at or above that level is reversed.
    pieces_.clear();
    // With no odd level, minOdd stays above maxLevel and nothing is reversed. Levels 0 1 2 1 for
    // pieces A b 12 c become A c 12 b: level 2 reverses 12 alone, then level 1 reverses the last
    // three.
    int maxLevel = 0, minOdd = 1000;
    for (int r = 0; r < static_cast<int>(shaped.runs.size()); ++r) {
      const ShapedRun& run = shaped.runs[r];
      // A run may span several lines, so it is clipped to this one. Clipping at contentEnd also
      // means trailing spaces get no glyphs.
      int lo = std::max(run.start, span.start), hi = std::min(run.end, span.contentEnd);
      if (lo >= hi) continue;
      pieces_.push_back({r, lo, hi, run.level});
      maxLevel = std::max(maxLevel, run.level);
      if (run.level & 1) minOdd = std::min(minOdd, run.level);
    }
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
      for (size_t i = 0; i < pieces_.size();) {
        if (pieces_[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < pieces_.size() && pieces_[j].level >= level) ++j;
        std::reverse(pieces_.begin() + static_cast<long>(i), pieces_.begin() + static_cast<long>(j));
        i = j;
      }
    }

    float pen = 0;
    for (const Piece& piece : pieces_) {
      const ShapedRun& run = shaped.runs[piece.run];
      if (run.font) {
        // A taller fallback font enlarges the line's box and the bounds, but baselines and pitch
        // still follow the primary font.
        line.ascent = std::max(line.ascent, run.font->Ascender() * size);
        line.descent = std::max(line.descent, run.font->Descender() * size);
      }
      for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const ShapedGlyph& sg = shaped.glyphs[g];
        if (sg.cluster < piece.lo || sg.cluster >= piece.hi) continue;
        TextGlyph tg;
        tg.font = run.font;
        tg.glyph = sg.glyph;
        tg.cluster = para.start + sg.cluster;
        tg.line = static_cast<int>(k);
        tg.missing = shaped.missing[sg.cluster] != 0 && sg.glyph == 0;
        tg.x = line.x + pen;
        tg.baseline = line.baseline;
        tg.advance = sg.advance * size;
        // Snapping applies to the drawn origin, while the pen keeps exact advances, so rounding
        // errors do not add up along the line.
        const float ox = snap(tg.x + sg.offsetX * size), oy = snap(line.baseline + sg.offsetY * size);
        if (raster && run.font) {
          quadFrom(atlas_->Get(*run.font, sg.glyph, px, 0), ox, oy, tg.quad);
          tg.visible = tg.quad.page >= 0;
          if (tg.visible && outlinePx > 0) quadFrom(atlas_->Get(*run.font, sg.glyph, px, outlinePx), ox, oy, tg.outline);
        } else {
          // Without rasterising, ink is inferred from the character itself.
          const uint32_t c = text_[tg.cluster];
          tg.visible = !LineBreaker::IsSpace(c) && !TextShaper::IsIgnorable(c) && run.font != nullptr;
        }
        if (!tg.visible || !raster) {
          tg.quad = {};
          tg.quad.x0 = tg.x;
          tg.quad.x1 = tg.x + tg.advance;
          tg.quad.y0 = line.baseline - D;
          tg.quad.y1 = line.baseline + A;
        }
        out.glyphs.push_back(tg);
        pen += sg.advance * size;
      }
    }
    line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    const auto lineGlyphs = std::span(out.glyphs).subspan(static_cast<size_t>(line.firstGlyph));
    // Must come before the bounds are taken and the line is stored, since it moves both the glyphs
    // and line.x.
    if (raster && box.width > 0) KeepInkInside(line, lineGlyphs, box, rs);
    if (raster)
      for (const TextGlyph& tg : lineGlyphs) {
        if (!tg.visible) continue;
        out.inkBounds.Add({tg.quad.x0, tg.quad.y0, tg.quad.x1, tg.quad.y1}, inkValid);
        if (tg.outline.page >= 0) out.inkBounds.Add({tg.outline.x0, tg.outline.y0, tg.outline.x1, tg.outline.y1}, inkValid);
      }
    out.bounds.Add({line.x, line.baseline - line.descent, line.x + line.width, line.baseline + line.ascent},
                   boundsValid);
    out.lines.push_back(line);
  }

  for (int p = 0; p < paragraphCount_; ++p) {
    const Paragraph& para = paragraphs_[p];
    for (int i = 0; i < para.end - para.start; ++i) {
      // Read per code point from shaping rather than from the glyphs, so Measure reports missing
      // characters too.
      if (!para.shaped.missing[i]) continue;
      char32_t c = static_cast<char32_t>(text_[para.start + i]);
      if (std::find(out.missing.begin(), out.missing.end(), c) == out.missing.end()) out.missing.push_back(c);
    }
  }
}

}  // namespace engine
