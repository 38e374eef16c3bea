/*
 * Both pulses end as debug log lines, and no hardware is touched.
 */
#include "engine/services/DesktopHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopHaptics::Bump() { Log::Debug("Haptics: medium impact"); }

void DesktopHaptics::Vibrate() { Log::Debug("Haptics: vibrate"); }

}  // namespace engine
