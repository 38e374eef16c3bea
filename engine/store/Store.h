#pragma once
// The persistent key-value store: integer and string values by key, written through on every
// set (one SQLite transaction per write, WAL, synchronous=NORMAL). A completed write survives a
// killed process; a power cut may lose the last few writes. A write never blocks its caller
// for more than a few milliseconds (see RetryWaitingWrites). A file that is not a readable store
// is moved aside with a warning naming it, and play goes on with a fresh store; a file that can be
// read but not written (a read-only folder, a full disk) is read. State() says which, with a
// reason the player can be shown.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// What the store can do with its file.
enum class StoreState {
  Writable,       // every write reaches the file
  Replaced,       // the file was not a readable store: it was moved aside (the reason names
                  // where) and a fresh store is saved in its place
  ReadOnly,       // the saved values are read, but no write can reach the file (a read-only
                  // folder or file, a full disk at start): this run's changes end with it
  WritesFailing,  // writes stopped reaching the file (a full disk, an I/O error): they are kept,
                  // read back, and retried each frame; Writable again once they land
  MemoryOnly,     // the file could not be read at all: a fresh store that lasts this run only
};
// "writable", "replaced", "read-only", "writes-failing", "memory-only".
const char* StoreStateName(StoreState state);

class Store {
 public:
  // Opens (or creates) the store at `file`. The process-wide store is Store::Get().
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int ReadInt(std::string_view key, int fallback = 0) const;
  void WriteInt(std::string_view key, int value);
  std::string ReadString(std::string_view key, std::string_view fallback = "") const;
  void WriteString(std::string_view key, std::string_view value);
  bool Has(std::string_view key) const;
  void Erase(std::string_view key);
  void EraseAll();
  const std::filesystem::path& File() const;
  StoreState State() const;
  // Why the state is not Writable, in a sentence that names the file or folder ("the folder
  // /x is read-only"); empty when Writable.
  std::string StateReason() const;
  // True while writes reach the file or are retried until they do (Writable, Replaced,
  // WritesFailing); false for ReadOnly and MemoryOnly.
  bool IsPersistent() const;
  // The process-wide store's state: raised when it opens (Get's first use, Install) in a state
  // other than Writable, and each time its state changes after that, with the new state and its
  // reason. Raised on the thread that made the change, outside the store's locks (a handler may
  // read or write the store).
  static Event<StoreState, const std::string&>& StateChanged();

  // A write that meets another process's lock waits a few milliseconds at most; then it is
  // kept in memory (reads see it at once) and retried by the next write, by
  // RetryWaitingWrites (the app calls it every frame) and at close. True when none waits.
  bool RetryWaitingWrites();
  bool HasWaitingWrites() const;
  // Retries the process-wide store's waiting writes, without opening a store.
  static void RetryWaitingWritesIfOpen();

  // The process-wide store, opened in the data folder on first use ("store.db").
  static Store& Get();
  // Replaces the process-wide store (tests, --data-dir changes); nullptr closes it.
  static void Install(std::unique_ptr<Store> store);

 private:
  struct Impl;
  // Raises StateChanged if this is the process-wide store and its state changed.
  void AnnounceChange();
  void BecomeProcessWide();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
