#pragma once
// The persistent key-value store: integer and string values by key, written through on every
// set (one SQLite transaction per write, WAL, synchronous=NORMAL). A completed write survives a
// killed process; a power cut may lose the last few writes. A write never blocks its caller
// for more than a few milliseconds (see RetryWaitingWrites). A store file that cannot be opened
// or read is moved aside with a warning naming it, and play goes on with a fresh store.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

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
  // False when the file could not be opened at all (an unwritable folder, an I/O error): the
  // store then lives in memory for this run and an error says so.
  bool IsPersistent() const;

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
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
