#pragma once
// A browser for runs that must not leave the machine (`--offline`, tools): a link is logged
// and never opened, and the call reports that it was not handed to an opener.
#include "engine/services/Browser.h"

namespace engine {

class OfflineBrowser : public Browser {
 public:
  bool OpenUrl(std::string_view url) override;
};

}  // namespace engine
