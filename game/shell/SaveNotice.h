#pragma once
// A line over every screen while this run's progress cannot be kept (a read-only folder, a
// full disk): the store's own reason under the player's language's lead. A store that had to be
// replaced is said once, by the toast.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

namespace loom {

class SaveNotice : public engine::Component {
 public:
  engine::Ref<engine::Node> notice;  // set up in the scene: the strip, shown while it speaks
  engine::Ref<engine::Text> label;   // its lead, in the player's language
  engine::Ref<engine::Text> reason;  // the store's reason (it names the file or folder)

  static constexpr const char* kLead = "Progress cannot be saved";
  static constexpr const char* kReplaced = "Saved progress could not be read; a new game has started";
  static constexpr float kReplacedSeconds = 4;

  // Whether a store in this state keeps nothing of the run (the notice shows).
  static bool KeepsNothing(engine::StoreState state);

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;

 private:
  void Show(engine::StoreState state, const std::string& reason);
  engine::Event<engine::StoreState, const std::string&>::Id changed_ = 0;
  engine::Event<>::Id language_ = 0;
  bool replacedSaid_ = false;
};

}  // namespace loom
