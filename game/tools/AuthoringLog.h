#pragma once
// The log on screen: the last lines written to the log (every level but debug) in its text,
// newest at the bottom, long lines wrapped; warnings and errors keep their level as a prefix.
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace loom {

class AuthoringLog : public engine::Component {
 public:
  // Listens from construction, so lines the scene's builder writes are shown too.
  AuthoringLog();
  engine::Ref<engine::Text> text;
  int maxLines = 10;
  int maxColumns = 58;  // longer lines wrap onto further rows

  std::string Shown() const;

 protected:
  void Destroyed() override;
  void Update() override;

 private:
  mutable std::mutex mutex_;  // the log may be written from another thread
  std::deque<std::string> lines_;
  bool dirty_ = false;
  int sink_ = -1;
};

}  // namespace loom
