/*
 * Fills a fixed pattern with one argument through CompositeFormat and logs the outcome.
 */
#include "game/tools/testing.h"

#include "engine/core/Log.h"
#include "game/i18n/CompositeFormat.h"

namespace loom {

void testing::joinArguments() {
  const FormatArg args[] = {FormatArg(std::string("Mira"))};
  // When formatting gives no value the raw pattern is logged, so a visible {0} means it failed.
  engine::Log::Info(CompositeFormat::Format("I am {0} ", args).value_or("I am {0} "));
}

bool testing::CallOperation(std::string_view name) {
  static constexpr engine::Operation<testing> ops[] = {{"joinArguments", &testing::joinArguments}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
