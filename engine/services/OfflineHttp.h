#pragma once
// An HTTP client for runs that must not leave the machine (tests, tools, `--offline`): every
// request fails, answered on a later main-thread pump like a real failure.
#include "engine/services/Http.h"

namespace engine {

class OfflineHttp : public Http {
 public:
  using Http::Get;
  void Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) override;
};

}  // namespace engine
