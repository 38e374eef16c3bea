#pragma once
// The platform's share sheet: a file, a subject and a text handed to another app.
#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
  std::filesystem::path file;  // may be empty: text only
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace engine
