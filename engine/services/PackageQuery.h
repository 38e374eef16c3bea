#pragma once
// Which apps are installed on the device, by package name.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PackageList {
  bool ok = true;
  std::string error;  // why the list could not be read
  std::vector<std::string> names;
};

class PackageQuery {
 public:
  virtual ~PackageQuery() = default;
  virtual PackageList InstalledPackages() = 0;
  // Exact, case-sensitive; false when the list cannot be read.
  bool IsInstalled(std::string_view package) {
    PackageList list = InstalledPackages();
    return list.ok && std::find(list.names.begin(), list.names.end(), package) != list.names.end();
  }
};

}  // namespace engine
