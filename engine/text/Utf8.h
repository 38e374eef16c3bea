#pragma once
// UTF-8 ↔ code points. Malformed input never fails: each bad byte becomes U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
 public:
  static void Decode(std::string_view text, std::vector<uint32_t>& out);
  static std::vector<uint32_t> Decode(std::string_view text);
  static void Append(std::string& out, uint32_t codePoint);
  static std::string Encode(const std::vector<uint32_t>& codePoints);
};

}  // namespace engine
