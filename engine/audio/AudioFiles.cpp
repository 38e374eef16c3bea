/*
 * Turns an asset name into file bytes by trying candidate names in order, stopping at the first
 * that loads, and reduces failure to an empty vector.
 */
#include "engine/audio/AudioFiles.h"

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<unsigned char> LoadAudioFile(std::string_view resource, std::string_view kind) {
  std::optional<std::vector<unsigned char>> bytes;
  std::string_view file = resource.substr(resource.find_last_of('/') + 1);
  if (file.find('.') != std::string_view::npos) bytes = Resources::LoadBytes(resource);
  for (std::string_view ext : {".ogg", ".wav"}) {
    // A found but empty file also ends the search, so an empty .ogg hides a .wav.
    if (bytes) break;
    bytes = Resources::LoadBytes(resource, ext);
  }
  if (!bytes || bytes->empty()) {
    Log::Warning("audio: " + std::string(kind) + " '" + std::string(resource) +
                 "' not found in the asset folders (.ogg or .wav)");
    return {};
  }
  return std::move(*bytes);
}

}  // namespace engine
