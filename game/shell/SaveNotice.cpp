/*
 * Tells the player when progress is not being kept. Show alone updates the notice, and it is fed
 * from three sides: a change of the store's state, a change of language, and Started, for a state
 * already set before this component subscribed.
 */
#include "game/shell/SaveNotice.h"

#include "engine/core/Node.h"
#include "game/i18n/Localization.h"
#include "game/shell/Toast.h"

namespace loom {

bool SaveNotice::KeepsNothing(engine::StoreState state) {
  switch (state) {
    case engine::StoreState::ReadOnly:
    case engine::StoreState::WritesFailing:
    case engine::StoreState::MemoryOnly:
      return true;
    case engine::StoreState::Writable:
    case engine::StoreState::Replaced:
      break;
  }
  return false;
}

void SaveNotice::Created() {
  changed_ = engine::Store::StateChanged().Subscribe(
      [this](engine::StoreState s, const std::string& reason) { Show(s, reason); });
  // The texts are translated when they are set, so a new language means setting them again.
  language_ = Localization::OnLanguageUpdated().Subscribe([this] {
    engine::Store& s = engine::Store::Get();
    Show(s.State(), s.StateReason());
  });
}

// After every Created of the scene: the toast has claimed its place by then.
void SaveNotice::Started() {
  engine::Store& store = engine::Store::Get();
  Show(store.State(), store.StateReason());
}

// Both callbacks hold this object and must not outlive it.
void SaveNotice::Destroyed() {
  engine::Store::StateChanged().Unsubscribe(changed_);
  Localization::OnLanguageUpdated().Unsubscribe(language_);
}

void SaveNotice::Show(engine::StoreState state, const std::string& reason) {
  // Show also runs on language changes; the flag keeps this message from being repeated each time.
  if (state == engine::StoreState::Replaced && !replacedSaid_) {
    replacedSaid_ = true;
    if (Toast::instance) Toast::instance->Show(Localization::Translate(kReplaced), kReplacedSeconds);
  }
  const bool shown = KeepsNothing(state);
  if (label) label->SetText(shown ? Localization::Translate(kLead) : "");
  if (this->reason) this->reason->SetText(shown ? reason : "");
  if (notice) notice->SetShown(shown);
}

}  // namespace loom
