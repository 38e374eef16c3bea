#pragma once
// Opens a link in the platform's browser or store app.
#include <string_view>

namespace engine {

class Browser {
 public:
  virtual ~Browser() = default;
  // True when the link was handed to the opener.
  virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace engine
