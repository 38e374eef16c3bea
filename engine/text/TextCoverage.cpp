/*
 * Finds undrawable code points by measuring the text with a temporary layouter and returning the
 * missing list it collects.
 */
#include "engine/text/TextCoverage.h"

#include "engine/text/TextLayouter.h"

namespace engine {

bool TextCoverage::RendersFully(std::string_view utf8, FontWeight weight) {
  TextStyle style;
  style.weight = weight;
  return MissingCodePoints(utf8, style).empty();
}

std::vector<char32_t> TextCoverage::MissingCodePoints(std::string_view utf8, const TextStyle& style) {
  return MissingCodePoints(utf8, style, FontChain::Shared());
}

std::vector<char32_t> TextCoverage::MissingCodePoints(std::string_view utf8, const TextStyle& style,
                                                      FontChain& chain) {
  // Measuring shapes every paragraph exactly as drawing does, without touching the atlas.
  TextStyle plain = style;
  // Fitting only changes the size, not which fonts cover the text, so it is switched off here.
  plain.shrinkToFit = false;
  TextLayouter layouter(chain, nullptr);
  return layouter.Measure(utf8, plain, {}).missing;
}

}  // namespace engine
