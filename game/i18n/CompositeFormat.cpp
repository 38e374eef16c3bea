/*
 * Reads a format once from left to right and either fills its placeholders or lists their indices.
 * Parse alone knows the syntax and passes literal runs and placeholders to two callbacks, so
 * Format and PlaceholderIndices agree on what is malformed. A refusal at any point drops the whole
 * result, and no partly filled text gets out.
 */
#include "game/i18n/CompositeFormat.h"

#include <algorithm>
#include <cstdlib>

#include "game/i18n/NumberFormat.h"

namespace loom {
namespace {

constexpr int kLimit = 1000000;  // largest index and alignment accepted

// One parsed placeholder. A negative alignment means left-aligned, and 0 means no padding.
struct Item {
  int index = 0;
  int alignment = 0;
  // Points into the format string, so it is valid only as long as that text is.
  std::string_view pattern;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks `format`, handing literal runs to `onText` and placeholders to `onItem` (which may
// refuse one by returning false). False when the format is malformed.
template <typename OnText, typename OnItem>
bool Parse(std::string_view f, OnText onText, OnItem onItem) {
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n) {
    const char c = f[i];
    // Outside a placeholder a closing brace is legal only when doubled.
    if (c == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        onText(std::string_view("}"));
        i += 2;
        continue;
      }
      return false;
    }
    if (c != '{') {
      const std::size_t next = f.find_first_of("{}", i);
      const std::size_t end = next == std::string_view::npos ? n : next;
      onText(f.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      onText(std::string_view("{"));
      i += 2;
      continue;
    }
    ++i;
    Item item;
    // The index must follow the brace directly: "{0 , -5}" is accepted, "{ 0}" is not.
    if (i >= n || !IsDigit(f[i])) return false;
    while (i < n && IsDigit(f[i])) {
      item.index = item.index * 10 + (f[i] - '0');
      // Tested after each digit, so the value never passes 9,999,999 and a long run of digits
      // cannot overflow the int.
      if (item.index >= kLimit) return false;
      ++i;
    }
    while (i < n && f[i] == ' ') ++i;
    if (i < n && f[i] == ',') {
      ++i;
      while (i < n && f[i] == ' ') ++i;
      bool left = false;
      if (i < n && f[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || !IsDigit(f[i])) return false;
      int width = 0;
      while (i < n && IsDigit(f[i])) {
        width = width * 10 + (f[i] - '0');
        if (width >= kLimit) return false;
        ++i;
      }
      item.alignment = left ? -width : width;
      while (i < n && f[i] == ' ') ++i;
    }
    if (i < n && f[i] == ':') {
      const std::size_t start = ++i;
      while (i < n && f[i] != '}') {
        // A pattern cannot contain braces, since the first closing one ends the placeholder.
        if (f[i] == '{') return false;
        ++i;
      }
      item.pattern = f.substr(start, i - start);
    }
    if (i >= n || f[i] != '}') return false;
    ++i;
    if (!onItem(item)) return false;
  }
  return true;
}

// Counts the bytes that do not continue a UTF-8 character, so "é", two bytes in its composed form,
// has length 1 and padding matches what is seen.
std::size_t CodePoints(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view format,
                                                   std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  const bool ok = Parse(
      format, [&](std::string_view text) { out += text; },
      [&](const Item& item) {
        // With two arguments, index 2 is refused and the whole format fails.
        if (item.index >= static_cast<int>(args.size())) return false;
        const auto text = NumberFormat::Format(args[item.index], item.pattern);
        if (!text) return false;
        const std::size_t width = static_cast<std::size_t>(std::abs(item.alignment));
        const std::size_t length = CodePoints(*text);
        // "42" in "{0,5}" gets three spaces in front. Text longer than the width is kept whole,
        // and the test keeps the unsigned subtraction from wrapping.
        const std::size_t pad = width > length ? width - length : 0;
        if (item.alignment > 0) out.append(pad, ' ');
        out += *text;
        if (item.alignment < 0) out.append(pad, ' ');
        return true;
      });
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::vector<int>> CompositeFormat::PlaceholderIndices(std::string_view format) {
  std::vector<int> indices;
  const bool ok = Parse(
      format, [](std::string_view) {},
      [&](const Item& item) {
        indices.push_back(item.index);
        return true;
      });
  if (!ok) return std::nullopt;
  // Sorted first, because unique only drops equal neighbours: 1, 0, 1 becomes 0, 1.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

}  // namespace loom
