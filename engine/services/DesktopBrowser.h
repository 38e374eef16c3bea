#pragma once
// Opens http, https and market links with the desktop's opener (xdg-open), started directly
// with the link as its one argument (no shell) and detached so it leaves no zombie. Any other
// scheme, or a link with control characters, is refused with a warning.
#include <string>
#include <string_view>

#include "engine/services/Browser.h"

namespace engine {

class DesktopBrowser : public Browser {
 public:
  // `opener` is a program name looked up in $PATH, or a path.
  explicit DesktopBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool OpenUrl(std::string_view url) override;

  // Whether a link may be opened: http:// and https:// addresses and market: links.
  static bool IsAllowed(std::string_view url);

 private:
  std::string opener_;
};

}  // namespace engine
