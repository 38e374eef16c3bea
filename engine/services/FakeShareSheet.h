#pragma once
// Records shares, for tests.
#include <vector>

#include "engine/services/ShareSheet.h"

namespace engine {

class FakeShareSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { shared.push_back(request); }
  std::vector<ShareRequest> shared;
};

}  // namespace engine
