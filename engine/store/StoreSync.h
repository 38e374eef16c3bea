#pragma once
// What follows a committed store write on this platform. The desktop's file system keeps the
// write already (StoreSync.cpp does nothing); the browser copies its file system to the page's
// persistent storage (StoreSyncWeb.cpp).
#include <filesystem>

namespace engine {

void StoreCommitted(const std::filesystem::path& file);

}  // namespace engine
