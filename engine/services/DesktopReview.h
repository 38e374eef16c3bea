#pragma once
// There is no in-app review on the desktop: both steps fail (on the next pump), so callers
// take their fallback and open the store page.
#include "engine/services/Review.h"

namespace engine {

class DesktopReview : public Review {
 public:
  static constexpr int kUnavailable = -1;
  void Prepare(Callback done) override;
  void Ask(Callback done) override;
};

}  // namespace engine
