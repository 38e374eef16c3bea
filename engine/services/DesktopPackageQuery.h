#pragma once
// The desktop has no app packages: the list is empty.
#include "engine/services/PackageQuery.h"

namespace engine {

class DesktopPackageQuery : public PackageQuery {
 public:
  PackageList InstalledPackages() override { return {}; }
};

}  // namespace engine
