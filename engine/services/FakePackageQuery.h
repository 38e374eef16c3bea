#pragma once
// A scripted package list (or a failure), for tests.
#include "engine/services/PackageQuery.h"

namespace engine {

class FakePackageQuery : public PackageQuery {
 public:
  PackageList InstalledPackages() override {
    ++queries;
    return list;
  }
  PackageList list;
  int queries = 0;
};

}  // namespace engine
