/*
 * Paints the gallery's interface over the screen from textures and text blocks prepared in the
 * constructor. DrawScreen appends the whole layer on each call, back to front: boxes and icons,
 * then the labels, then the flying coins and the particle burst. Positions are written in
 * reference pixels with y pointing up; k_ holds the current scale, and S applies it to rectangles.
 * The flying coins move only as SetTime supplies new times. Box positions live in DrawScreen and
 * text positions in the constructor, so the two must be changed together.
 */
#include "ShowcaseOverlay.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/AtlasTextures.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace showcase {
namespace {

// One row of the language panel: language is the small caption, tag goes into the text style, and
// text is the sample line.
struct Sample {
  const char* language;
  const char* tag;
  const char* text;
};

// The order here is the order on screen: the first 11 entries fill the left column, the rest the
// right. The count 22 is repeated in the loops of the constructor and DrawScreen and in the
// panel's title.
const Sample kSamples[22] = {
    {"English", "en", "Thread by thread, the picture comes alive."},
    {"Arabic", "ar", "خيطًا بعد خيط، تنبض الصورة بالحياة."},
    {"Chinese (Traditional)", "zh-Hant", "一針一線，圖畫漸漸活了起來。"},
    {"Czech", "cs", "Nit po niti ožívá celý obrázek."},
    {"French", "fr", "Fil après fil, l'image prend vie."},
    {"German", "de", "Faden für Faden erwacht das Bild."},
    {"Hungarian", "hu", "Szálról szálra életre kel a kép."},
    {"Indonesian", "id", "Benang demi benang, gambar pun hidup."},
    {"Italian", "it", "Filo dopo filo, l'immagine prende vita."},
    {"Japanese", "ja", "糸を一本ずつ、絵がいきいきと動き出す。"},
    {"Korean", "ko", "실 한 올 한 올, 그림이 살아납니다."},
    {"Malay", "ms", "Benang demi benang, gambar menjadi hidup."},
    {"Polish", "pl", "Nić po nici obraz budzi się do życia."},
    {"Portuguese", "pt", "Fio a fio, a imagem ganha vida."},
    {"Romanian", "ro", "Fir cu fir, imaginea prinde viață."},
    {"Russian", "ru", "Нить за нитью картина оживает."},
    {"Spanish", "es", "Hilo a hilo, la imagen cobra vida."},
    {"Thai", "th", "ทีละเส้นด้าย ภาพก็มีชีวิตขึ้นมา"},
    {"Turkish", "tr", "İplik iplik, resim canlanıyor."},
    {"Vietnamese", "vi", "Từng sợi chỉ, bức tranh bừng sống dậy."},
    {"Chinese (Simplified)", "zh-Hans", "一针一线，图画渐渐活了起来。"},
    {"Hindi", "hi", "धागे-धागे से तस्वीर जीवंत हो उठती है।"},
};

TexturePtr Tex(RgbaImage img, const char* name) { return Texture::FromImage(std::move(img), name); }

// A nine-slice of `tex` over `r` (screen pixels), corners of `border` texels drawn at `k`.
void Slice(DrawList& list, const Texture* tex, Rect r, float border, Color color, float k) {
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Corners never take more than half of either side, so opposite corners cannot overlap. A box 40
  // pixels high with a scaled border of 30 gets corners of 20; the texture coordinates still cover
  // the full border, so the corner art shrinks instead of being cut.
  const float b = std::min({border * k, r.width / 2, r.height / 2});
  const float xs[4] = {r.x, r.x + b, r.right() - b, r.right()};
  const float ys[4] = {r.y, r.y + b, r.top() - b, r.top()};
  const float us[4] = {0, border / tw, 1 - border / tw, 1};
  // v falls from 1 to 0 while y rises, so the image's first row ends up at the top. For the toast,
  // border 36 on a 72-texel height makes both middle values 0.5, and the centre row stretches a
  // single line of the texture.
  const float vs[4] = {1, 1 - border / th, border / th, 0};
  // A 4 by 4 grid of vertices makes 9 quads of 6 indices each, hence 16 and 54; the loops below
  // must fill exactly that many.
  auto span = list.Allocate(16, 54, tex);
  Color32 c = Color32::From(color);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) span.vertices[j * 4 + i] = {xs[i], ys[j], us[i], vs[j], c};
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // a is the quad's lower left vertex and d the one above it. Adding span.base makes the
      // indices count from the start of the list's vertices. With i = 1, j = 1 and base 0, a is 5
      // and d is 9, giving triangles 5, 9, 10 and 5, 10, 6.
      std::uint32_t a = span.base + j * 4 + i, d = a + 4;
      for (std::uint32_t v : {a, d, d + 1, a, d + 1, a + 1}) span.indices[n++] = v;
    }
}

void Image(DrawList& list, const Texture* tex, Rect r, Color c = Color::White()) { list.AddRect(r, c, tex); }

}  // namespace

// Makes each texture and label once, so drawing only has to place them. The coins effect is
// borrowed, may be null, and must outlive the overlay if given.
ShowcaseOverlay::ShowcaseOverlay(ParticleEffect* coins) : coins_(coins) {
  ShapeStyle header = ShapeStyle::Gradient(Color::Hex(0x7C6CF0), Color::Hex(0x5440C8));
  header.outline = 4;
  header.outlineColor = Color::Hex(0x3A2A99);
  header.gloss = 0.55f;
  header_ = Tex(ProceduralTextures::RoundedRect(160, 110, 40, header), "Header");
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0x2D2470), Color::Hex(0x3B3190));
  pill.outline = 3;
  pill.outlineColor = Color::Hex(0x9E92FF);
  pill_ = Tex(ProceduralTextures::RoundedRect(120, 64, 32, pill), "Pill");
  ShapeStyle coin = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF0A81C));
  coin.outline = 5;
  coin.outlineColor = Color::Hex(0xC77A0E);
  coin.gloss = 0.8f;
  coin_ = Tex(ProceduralTextures::Circle(72, coin), "Coin");
  ShapeStyle button = ShapeStyle::Gradient(Color::Hex(0x6FE08A), Color::Hex(0x27A84A));
  button.outline = 5;
  button.outlineColor = Color::Hex(0x1C7A35);
  button.gloss = 0.7f;
  button.bevel = 0.35f;
  button_ = Tex(ProceduralTextures::RoundedRect(200, 110, 44, button), "Button");
  ShapeStyle red = ShapeStyle::Gradient(Color::Hex(0xFF6B6B), Color::Hex(0xD93636));
  red.outline = 4;
  red.outlineColor = Color::Hex(0xFFFFFF);
  badge_ = Tex(ProceduralTextures::Circle(48, red), "Badge");
  ShapeStyle blue = ShapeStyle::Gradient(Color::Hex(0x6FB2FF), Color::Hex(0x2F6FE0));
  blue.outline = 5;
  blue.outlineColor = Color::Hex(0x1F4FA8);
  blue.gloss = 0.7f;
  blue.bevel = 0.35f;
  // buttonRed_ holds the blue face, which DrawScreen uses for the right-hand button.
  buttonRed_ = Tex(ProceduralTextures::RoundedRect(200, 110, 44, blue), "ButtonBlue");
  ShapeStyle panel = ShapeStyle::Gradient(Color::Hex(0xFFFFFF), Color::Hex(0xF1F3FA));
  panel.outline = 4;
  panel.outlineColor = Color::Hex(0xC9CFE6);
  panel_ = Tex(ProceduralTextures::RoundedRect(160, 160, 44, panel), "Panel");
  // One shadow image serves the header, the buttons and the panel, stretched as a nine-slice with
  // a different border for each.
  shadow_ = Tex(ProceduralTextures::SoftShadow(200, 200, 50, 26, {0.08f, 0.06f, 0.25f, 0.45f}), "Shadow");
  ShapeStyle toast = ShapeStyle::Solid(Color{0.12f, 0.1f, 0.3f, 0.78f});
  toast_ = Tex(ProceduralTextures::RoundedRect(120, 72, 36, toast), "Toast");
  ShapeStyle track = ShapeStyle::Solid(Color::Hex(0x2D2470));
  track.outline = 3;
  track.outlineColor = Color::Hex(0xFFFFFF);
  track_ = Tex(ProceduralTextures::RoundedRect(80, 36, 18, track), "Track");
  ShapeStyle fill = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF39A2B));
  fill.gloss = 0.8f;
  fill_ = Tex(ProceduralTextures::RoundedRect(80, 28, 14, fill), "Fill");
  row_ = Tex(ProceduralTextures::RoundedRect(64, 48, 14, ShapeStyle::Solid(Color::Hex(0xEEF1FA))), "Row");

  const Color ink = Color::Hex(0x2B2F4A), muted = Color::Hex(0x8A90AD);
  // The box has no height, so with top alignment its y is the line the text hangs from.
  AddText("Loomlight", 50, {0, 1874, 1080, 0}, TextAlign::Center, Color::White(), FontWeight::Black, {}, 4,
          Color::Hex(0x3A2A99));
  AddText("1,250", 36, {838, 1867, 180, 0}, TextAlign::Center, Color::White(), FontWeight::Bold);
  AddText("12", 34, {38, 1866, 96, 0}, TextAlign::Center, Color::White(), FontWeight::Black, {}, 3,
          Color::Hex(0xC77A0E));
  // x and width repeat the button rectangle in DrawScreen, which keeps the caption centred on it.
  AddText("Undo", 34, {36, 689, 200, 0}, TextAlign::Center, Color::White(), FontWeight::Bold, {}, 3,
          Color::Hex(0x1C7A35));
  AddText("Shuffle", 34, {844, 689, 200, 0}, TextAlign::Center, Color::White(), FontWeight::Bold, {}, 3,
          Color::Hex(0x1F4FA8));
  AddText("3", 24, {210, 744, 40, 0}, TextAlign::Center, Color::White(), FontWeight::Black);
  AddText("1", 24, {1018, 744, 40, 0}, TextAlign::Center, Color::White(), FontWeight::Black);
  // The percentage is plain text; the bar's fill in DrawScreen has its own 0.71, so change both.
  AddText("Picture 71% woven", 26, {340, 1436, 400, 0}, TextAlign::Center, Color::White(), FontWeight::Bold);
  AddText("Thread by thread \u2014 one line in each of 22 languages", 29, {0, 578, 1080, 0}, TextAlign::Center, ink,
          FontWeight::Bold);
  for (int i = 0; i < 22; ++i) {
    int col = i / 11, row = i % 11;
    // Entry 13 is column 1, row 2, so x is 546 and top is 438. The last row has top 62, which puts
    // its sample box at 15, just inside the panel's lower edge at 14.
    float x = 40 + col * 506.0f, top = 532 - row * 47.0f;
    const Sample& s = kSamples[i];
    // Going through std::string compares the characters; comparing the two pointers would not.
    // Only the alignment is chosen here.
    bool rtl = std::string(s.tag) == "ar";
    TextAlign align = rtl ? TextAlign::Right : TextAlign::Left;
    AddText(s.language, 14, {x + 14, top - 3, 466, 0}, align, muted, FontWeight::Bold);
    // This box ends 18 below top, which leaves room above it for the caption of size 14.
    TextBlock* b = AddText(s.text, 21, {x + 14, top - 47, 466, 29}, align, ink, FontWeight::Regular, s.tag);
    // Starts from the style AddText set, so size, weight and language survive. A line too long for
    // the 466-pixel box may shrink from 21 down to 14, since it must not wrap into the next row.
    TextStyle st = b->Style();
    st.shrinkToFit = true;
    st.minSize = 14;
    st.wrap = false;
    st.verticalAlign = TextVerticalAlign::Top;
    b->SetStyle(st);
  }
}

// Stores a new label and returns a borrowed pointer to its block. The block has its own
// allocation, so the pointer stays valid when labels_ grows.
TextBlock* ShowcaseOverlay::AddText(const std::string& text, float size, Rect box, TextAlign align, Color color,
                                    FontWeight weight, const std::string& language, float outline,
                                    Color outlineColor) {
  auto b = std::make_unique<TextBlock>();
  TextStyle st;
  st.size = size;
  st.weight = weight;
  st.align = align;
  st.verticalAlign = TextVerticalAlign::Top;
  st.language = language;
  st.outlineWidth = outline;
  st.wrap = false;
  b->SetStyle(st);
  b->SetBox({box.x, box.y, box.width, box.height});
  b->SetText(text);
  b->SetColor({color.r, color.g, color.b, color.a});
  b->SetOutlineColor({outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a});
  labels_.push_back({std::move(b)});
  return labels_.back().block.get();
}

// Lays out each label if needed and adds up the missing entries, so a character missing from two
// labels counts twice. Captions and button texts are included.
int ShowcaseOverlay::MissingGlyphs() {
  int n = 0;
  for (auto& l : labels_) n += static_cast<int>(l.block->Layout().missing.size());
  return n;
}

void ShowcaseOverlay::DrawScreen(DrawList& list) {
  // Follow the screen size: reference pixels to drawable pixels, glyphs rasterised to match.
  float k = std::min(Screen::width() / 1080.0f, Screen::height() / 1920.0f);
  // k_ starts at 0, so the first draw on a real screen always enters here; later only a new scale
  // does. A 540 by 960 screen gives 0.5, while 1080 by 2400 gives 1, the smaller of the two
  // ratios.
  if (k != k_) {
    k_ = k;
    for (auto& l : labels_) {
      TextStyle st = l.block->Style();
      st.rasterScale = k;
      l.block->SetStyle(st);
    }
    if (coins_) {
      // The same point as the counter's coin centre and the end of the flight path below, so the
      // burst stays on the counter at any scale.
      coins_->transform().SetPosition({835 * k, 1845 * k, 0});
      coins_->transform().SetLocalScale({k, k, 1});
    }
  }
  // These lambdas hide the functions of the same name, so the calls inside need the showcase::
  // prefix. S scales the rectangle, but the border goes in unscaled because the function
  // multiplies it by k_.
  auto Slice = [&](DrawList& l, const Texture* tex, Rect r, float border, Color c) {
    showcase::Slice(l, tex, S(r), border, c, k_);
  };
  auto Image = [&](DrawList& l, const Texture* tex, Rect r, Color c = Color::White()) {
    showcase::Image(l, tex, S(r), c);
  };
  // Header with its shadow, the level badge and the coin counter.
  Slice(list, shadow_.get(), {6, 1766, 1068, 150}, 60, Color::White());
  Slice(list, header_.get(), {20, 1790, 1040, 110}, 44, Color::White());
  Image(list, coin_.get(), {34, 1805, 80, 80});
  Slice(list, pill_.get(), {830, 1815, 210, 60}, 30, Color::White());
  // Comes after the pill because the coin overlaps the pill's left end.
  Image(list, coin_.get(), {800, 1810, 70, 70});

  // Booster buttons with count badges, and a toast over the board.
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? 36.0f : 844.0f;
    Slice(list, shadow_.get(), {x - 14, 620, 228, 124}, 50, Color::White());
    Slice(list, (i == 0 ? button_ : buttonRed_).get(), {x, 638, 200, 100}, 46, Color::White());
    // Hangs over the button's upper right corner, 14 past the side and 20 above the top, so it
    // must follow the button.
    Image(list, badge_.get(), {x + 166, 710, 48, 48});
  }
  Slice(list, toast_.get(), {330, 1352, 420, 94}, 36, Color::White());
  Slice(list, track_.get(), {360, 1368, 360, 26}, 13, Color::White());
  // Inset by 3 on each side of the track: a full bar is 360 - 6 = 354 wide, and 71 percent of that
  // is about 251.
  Slice(list, fill_.get(), {363, 1371, 354 * 0.71f, 20}, 10, Color::White());


  // The language panel.
  Slice(list, shadow_.get(), {2, 0, 1076, 620}, 70, Color::White());
  Slice(list, panel_.get(), {20, 14, 1040, 590}, 46, Color::White());
  for (int i = 0; i < 22; ++i) {
    int col = i / 11, row = i % 11;
    // Stripes go behind even rows only. The column and row steps must match those of the
    // constructor's labels.
    if (row % 2) continue;
    float x = 40 + col * 506.0f, top = 534 - row * 47.0f;
    Slice(list, row_.get(), {x, top - 47, 494, 47}, 14, Color::White());
  }

  Mat4 scale;
  // Labels are laid out in reference pixels, so their meshes are scaled here; rasterScale above
  // only matches the glyph resolution.
  scale.m[0][0] = scale.m[1][1] = k_;
  for (auto& l : labels_) AtlasTextures::AppendText(list, l.block->Mesh(), scale, Color::White());

  // Coins flying from the deck to the counter, and the burst where they land.
  const Vec2 from{700, 800}, ctrl{1150, 1250}, to{835, 1845};
  for (int i = 0; i < 6; ++i) {
    // A flight lasts 1 / 0.45, about 2.2 seconds, and each coin runs 0.11 of a flight ahead of the
    // one before. time_ must not be negative, as fmod would keep the sign.
    float t = std::fmod(time_ * 0.45f + i * 0.11f, 1.0f);
    float u = 1 - t;
    // A quadratic curve that bends out to the right: at t = 0.5 the point is about (959, 1286).
    Vec2 p = from * (u * u) + ctrl * (2 * u * t) + to * (t * t);
    float size = Lerp(64, 46, t);
    // Fades in over the first sixth of the flight and out over the last eighth, which hides the
    // jump back to the start. At t = 0.05 alpha is 0.3, at t = 0.95 it is 0.4.
    float alpha = Clamp01(t * 6) * Clamp01((1 - t) * 8);
    Image(list, coin_.get(), {p.x - size / 2, p.y - size / 2, size, size}, Color{1, 1, 1, alpha});
  }
  if (coins_) coins_->DrawScreen(list);
}

}  // namespace showcase
