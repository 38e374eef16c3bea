#pragma once
// Finding audio files among the assets, shared by clips and music tracks.
#include <string_view>
#include <vector>

namespace engine {

// The bytes of `resource` + ".ogg", else + ".wav" (or of `resource` itself when it names its
// extension). Missing or empty: one warning naming `kind` and the resource, and no bytes.
std::vector<unsigned char> LoadAudioFile(std::string_view resource, std::string_view kind);

}  // namespace engine
