#include "game/home/FeaturePanel.h"

#include "game/core/GlobalValues.h"
#include "game/i18n/CompositeFormat.h"
#include "game/i18n/Localization.h"

namespace loom {

void FeaturePanel::Enabled() {
  if (!feature) return;
  feature->onFeaturePanelEnable();
  if (GlobalValues::Level() <= feature->featureUnlockAt) setUnlockText();
}

void FeaturePanel::Started() { setUnlockText(); }

void FeaturePanel::Disabled() {
  if (feature) feature->onFeaturePanelDisable();
}

void FeaturePanel::setUnlockText() {
  if (!unlockTxt || !feature) return;
  const FormatArg args[] = {feature->featureUnlockAt};
  Localization* loc = Localization::Instance();
  if (Localization::CurrentLanguage() != "English" && loc) {
    unlockTxt->SetText(loc->translation(localizationKey, args));
    return;
  }
  // A message that does not fit its argument is shown as written rather than not at all.
  unlockTxt->SetText(CompositeFormat::Format(unlockMessage, args).value_or(unlockMessage));
}

}  // namespace loom
