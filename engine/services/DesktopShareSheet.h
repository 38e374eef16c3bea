#pragma once
// The desktop's share sheet: the text goes to the clipboard through the clipboard hook (the
// SDL layer installs one); without a hook, or if it fails, the text is logged instead. The
// file, already saved by the caller, is named in the log so the player can find it.
#include <functional>
#include <string>

#include "engine/services/ShareSheet.h"

namespace engine {

class DesktopShareSheet : public ShareSheet {
 public:
  // Puts text on the clipboard; returns false on failure. Process-wide, so it survives the
  // service being replaced.
  using ClipboardHook = std::function<bool(const std::string& text)>;
  static void SetClipboardHook(ClipboardHook hook);

  void Share(const ShareRequest& request) override;
};

}  // namespace engine
