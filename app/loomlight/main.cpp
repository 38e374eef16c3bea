#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  engine::Resources::Configure(argc, argv);
  engine::Log::Info("Loomlight starting");
  return 0;
}
