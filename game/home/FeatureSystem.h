#pragma once
// The base of the home features (spin wheel, hourly reward, challenges): unlocked from a level
// on, and whether it has something to collect. The panel hooks run as its panel shows and hides.
#include "engine/core/Component.h"

namespace loom {

class FeatureSystem : public engine::Component {
 public:
  int featureUnlockAt = 1;

  virtual bool isFeatureUnlocked();
  virtual bool isSomethingAvailable() { return false; }
  virtual void onFeaturePanelEnable() {}
  virtual void onFeaturePanelDisable() {}
};

}  // namespace loom
