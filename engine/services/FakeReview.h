#pragma once
// Scripted review results, reported at once, for tests.
#include "engine/services/Review.h"

namespace engine {

class FakeReview : public Review {
 public:
  void Prepare(Callback done) override {
    ++requests;
    if (done) done(requestResult);
  }
  void Ask(Callback done) override {
    ++launches;
    if (done) done(launchResult);
  }

  ReviewResult requestResult{true, 0, ""};
  ReviewResult launchResult{true, 0, ""};
  int requests = 0;
  int launches = 0;
};

}  // namespace engine
