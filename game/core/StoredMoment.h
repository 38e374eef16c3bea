#pragma once
// Date-times kept in the store as text in the one fixed form "yyyy-MM-dd HH:mm:ss" (the
// earliest moment, 0001-01-01 00:00:00, included), so every stored value reads back the same.
#include <string_view>

#include "engine/services/Moment.h"

namespace loom {

class StoredMoment {
 public:
  // A missing key reads as the earliest moment; a value that is not a date-time logs a
  // warning naming the key and the value, and reads as the earliest moment too.
  static engine::Moment Read(std::string_view key);
  static void Write(std::string_view key, engine::Moment value);
};

}  // namespace loom
