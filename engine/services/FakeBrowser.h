#pragma once
// Records the links opened, for tests.
#include <string>
#include <vector>

#include "engine/services/Browser.h"

namespace engine {

class FakeBrowser : public Browser {
 public:
  bool OpenUrl(std::string_view url) override {
    opened.emplace_back(url);
    return result;
  }
  std::vector<std::string> opened;
  bool result = true;
};

}  // namespace engine
