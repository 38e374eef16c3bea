#pragma once
// What the toast says now, "" without one.
#include <string>

#include "engine/ui/Text.h"
#include "game/shell/Toast.h"

namespace loomtest {

inline std::string ToastText() {
  const loom::Toast* toast = loom::Toast::instance;
  return toast && toast->_text ? toast->_text->text() : "";
}

}  // namespace loomtest
