#include "engine/store/Store.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreSync.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Why an open failed decides what we do about it: a file that is not a sound database is moved
// aside, anything else (permissions, a busy lock, a full disk) must not cost
// the player their progress file, so we fall back to memory and leave the file alone.
enum class OpenFailure { None, BadFile, Unavailable };

bool IsBadFileCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
         primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// How a connection reaches the file. A read-only folder keeps SQLite from making the journal's
// side files, so a read-only connection may not open a write-ahead store; an immutable one
// (no locks, no side files) still reads it: safe here, since nothing can write in that folder.
enum class Access { ReadWrite, ReadOnly, Immutable, Memory };

// "file:" URI of a path (for the read-only modes): the characters a URI gives meaning escaped.
std::string FileUri(const fs::path& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char ch : path.string()) {
    if (ch == '%' || ch == '?' || ch == '#' || ch < 0x21 || ch >= 0x7f) {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 15];
    } else {
      uri += static_cast<char>(ch);
    }
  }
  return uri + "?" + query;
}

bool CanWrite(const fs::path& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Why the file cannot be written, in words the player can be shown; `fallback` (SQLite's own
// words) when nothing plainer is found.
std::string WhyUnwritable(const fs::path& file, const std::string& fallback) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 && errno == EACCES)
    return "the folder " + folder.string() + " cannot be reached (permission denied)";
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " cannot be made";
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) == 0) {
    if (disk.f_flag & ST_RDONLY) return "the file system of " + folder.string() + " is read-only";
    if (disk.f_bavail == 0) return "the disk holding " + folder.string() + " is full";
  }
  if (!CanWrite(folder)) return "the folder " + folder.string() + " is read-only";
  if (fs::exists(file, ec) && !CanWrite(file)) return "the file " + file.string() + " is read-only";
  return fallback;
}

// Why a write failed, in words the player can be shown.
std::string WhyWriteFailed(int rc, const fs::path& file, const std::string& message) {
  switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk holding " + file.parent_path().string() + " is full";
    case SQLITE_READONLY: return WhyUnwritable(file, file.string() + " became read-only");
    case SQLITE_IOERR:
      return WhyUnwritable(file, "the disk reported an error writing " + file.string() + " (" +
                                     message + ")");
    default: return WhyUnwritable(file, "cannot write " + file.string() + " (" + message + ")");
  }
}

// How long one call may wait for another process's lock. Writes wait no more than a fraction
// of a frame and are kept for a retry instead; reads and the last flush at close may wait.
constexpr std::chrono::milliseconds kWriteWait{4};
constexpr std::chrono::milliseconds kReadWait{1000};
constexpr std::chrono::milliseconds kCloseWait{2000};

}  // namespace

struct Store::Impl {
  // A write not yet in the file: a value, or nullopt for an erase.
  using Value = std::variant<sqlite3_int64, std::string>;

  fs::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  StoreState state = StoreState::Writable;
  std::string reason;
  bool stateChanged = false;  // since the last announcement
  bool processWide = false;   // the store Get() gives: its changes are announced
  bool readOnly = false;      // the connection cannot write: writes stay in `pending`
  std::mutex mutex;

  // Writes that met a lock or an error, newest value per key, retried until they land.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool pendingEraseAll = false;
  bool failureLogged = false;

  std::chrono::milliseconds wait = kReadWait;
  std::chrono::steady_clock::time_point waitStart;

  ~Impl() {
    if (readOnly && HasPending()) {
      Log::Error("Store: " + std::to_string(pending.size() + pendingEraseAll) +
                 " change(s) of this run are lost: " + reason);
    } else if (HasPending()) {
      wait = kCloseWait;
      if (!Flush())
        Log::Error("Store: " + std::to_string(pending.size() + pendingEraseAll) +
                   " write(s) could not reach " + file.string() + " before closing (" +
                   Message() + "); they are lost");
    }
    Close();
  }

  bool HasPending() const { return pendingEraseAll || !pending.empty(); }

  static int BusyWait(void* self, int attempt) {
    auto* impl = static_cast<Impl*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) impl->waitStart = now;
    if (now - impl->waitStart >= impl->wait) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return 1;
  }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Single-value query helper for pragmas; returns the first column of the first row.
  int Query(const char* sql, std::string* first) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool gotRow = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (!gotRow && first) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        *first = t ? reinterpret_cast<const char*>(t) : "";
      }
      gotRow = true;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void SetState(StoreState next, std::string why) {
    if (state == next && reason == why) return;
    state = next;
    reason = std::move(why);
    stateChanged = true;
  }

  OpenFailure Open(const fs::path& path, Access access, std::string& reason) {
    Close();
    const bool inMemory = access == Access::Memory;
    const bool writes = access == Access::ReadWrite || inMemory;
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path.string();
    if (writes) {
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      if (inMemory) name = ":memory:";
    } else {
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = FileUri(path, access == Access::Immutable ? "immutable=1" : "mode=ro");
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      reason = Message();
      Close();
      return OpenFailure::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &Impl::BusyWait, this);

    auto fail = [&](int code) {
      reason = Message();
      Close();
      return IsBadFileCode(code) ? OpenFailure::BadFile : OpenFailure::Unavailable;
    };

    // The first statement reads the header: a file that is not a database fails here.
    if (writes) {
      std::string mode;
      if ((rc = Query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
      if (!inMemory && mode != "wal")
        Log::Warning("Store: " + path.string() + " cannot use write-ahead logging here (journal mode " +
                     mode + "); writes are still transactional but slower");
      if ((rc = Query("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    }
    std::string check;
    if ((rc = Query("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
      reason = "integrity check: " + check;
      Close();
      return OpenFailure::BadFile;
    }
    if (writes) {
      rc = sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) "
                        "WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
    }

    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&get, "SELECT value FROM kv WHERE key = ?1"},
        {&set, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
        {&del, "DELETE FROM kv WHERE key = ?1"},
        {&delAll, "DELETE FROM kv"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (auto& s : statements) {
      rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
      // A table "kv" of another shape means this is someone else's database.
      if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenFailure::None;
  }

  // Moves the unreadable file (and its journal) to the first free "<file>.corrupt-<n>".
  std::optional<fs::path> MoveAside() {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
      fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
      if (fs::exists(aside, ec)) continue;
      fs::rename(file, aside, ec);
      if (ec) return std::nullopt;
      // A stale write-ahead log must not be replayed into the fresh database.
      for (const char* side : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, side);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, side), ec);
        if (fs::exists(from, ec)) fs::remove(from, ec);
      }
      return aside;
    }
    return std::nullopt;
  }

  void OpenOrRecover() {
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);

    std::string why;
    OpenFailure failure = Open(file, Access::ReadWrite, why);
    if (failure == OpenFailure::BadFile) {
      if (auto aside = MoveAside()) {
        Log::Warning("Store: " + file.string() + " is not a readable store (" + why +
                     "); moved it to " + aside->string() + " and started a fresh store");
        const std::string replaced = file.string() + " was not a readable store (" + why +
                                     "); it was moved to " + aside->string();
        failure = Open(file, Access::ReadWrite, why);
        if (failure == OpenFailure::None) SetState(StoreState::Replaced, replaced);
      } else {
        why = file.string() + " is not a readable store (" + why + ") and cannot be moved aside (" +
              WhyUnwritable(file, "the folder cannot be written") + ")";
        OpenInMemory(why);
        return;
      }
    }
    if (failure == OpenFailure::None) {
      if (sqlite3_db_readonly(db, "main") == 1)
        BecomeReadOnly(WhyUnwritable(file, file.string() + " is read-only"));
      return;
    }
    // The file is there but cannot be written: read what it holds.
    const std::string unwritable = WhyUnwritable(file, why);
    if (fs::exists(file, ec)) {
      std::string readWhy;
      for (Access access : {Access::ReadOnly, Access::Immutable}) {
        OpenFailure readOnlyFailure = Open(file, access, readWhy);
        if (readOnlyFailure == OpenFailure::None) {
          BecomeReadOnly(unwritable);
          return;
        }
        if (readOnlyFailure == OpenFailure::BadFile) break;  // no mode reads it
      }
      OpenInMemory("cannot read " + file.string() + " (" + readWhy + "), and " + unwritable);
      return;
    }
    OpenInMemory("cannot make " + file.string() + ": " + unwritable);
  }

  void BecomeReadOnly(std::string why) {
    readOnly = true;
    Log::Error("Store: " + file.string() + " is read, but nothing can be saved to it: " + why +
               "; this run's changes end with it");
    SetState(StoreState::ReadOnly, std::move(why));
  }

  void OpenInMemory(std::string why) {
    Log::Error("Store: " + why + "; progress is kept in memory for this run only");
    SetState(StoreState::MemoryOnly, std::move(why));
    std::string memReason;
    if (Open(file, Access::Memory, memReason) != OpenFailure::None)
      Log::Error("Store: cannot even open an in-memory store (" + memReason + ")");
  }

  // Runs a prepared statement to completion and resets it; the step's result code.
  int Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
  }

  void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }

  // Writes one key (nullopt: erases it) in the current transaction or on its own.
  int Apply(std::string_view key, const std::optional<Value>& value) {
    if (!value) {
      BindKey(del, key);
      return Step(del);
    }
    BindKey(set, key);
    if (auto* i = std::get_if<sqlite3_int64>(&*value))
      sqlite3_bind_int64(set, 2, *i);
    else {
      const auto& text = std::get<std::string>(*value);
      sqlite3_bind_text(set, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(set);
  }

  // One write: straight to the file when nothing is waiting, else queued behind the waiting
  // ones so that no key's older value can land after its newer one.
  void Write(std::string_view key, std::optional<Value> value) {
    if (!set) return;
    if (readOnly) {
      if (!failureLogged)
        Log::Error("Store: cannot save key '" + std::string(key) + "': " + reason +
                   "; it and later changes last for this run only");
      failureLogged = true;
      Keep(std::string(key), std::move(value));
      return;
    }
    wait = kWriteWait;
    if (!HasPending()) {
      int rc = Apply(key, value);
      if (rc == SQLITE_DONE) {
        Committed();
        return;
      }
      Keep(std::string(key), std::move(value));
      NoteFailure(rc, key);
      return;
    }
    Keep(std::string(key), std::move(value));
    Flush();
  }

  void Keep(std::string key, std::optional<Value> value) {
    auto it = pending.find(key);
    if (it != pending.end()) it->second = std::move(value);
    else pending.emplace(std::move(key), std::move(value));
  }

  void EraseAll() {
    if (!delAll) return;
    pending.clear();
    pendingEraseAll = true;
    wait = kWriteWait;
    Flush();
  }

  // Lands every waiting write in one transaction; false (all kept) if it cannot yet.
  bool Flush() {
    if (!HasPending()) return true;
    if (!begin || readOnly) return false;
    int rc = Step(begin);
    if (rc == SQLITE_DONE) {
      if (pendingEraseAll) rc = Step(delAll);
      for (auto it = pending.begin(); rc == SQLITE_DONE && it != pending.end(); ++it)
        rc = Apply(it->first, it->second);
      if (rc == SQLITE_DONE) rc = Step(commit);
      if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db)) Step(rollback);
    }
    if (rc != SQLITE_DONE) {
      NoteFailure(rc, pending.empty() ? std::string_view("*") : std::string_view(pending.begin()->first));
      return false;
    }
    if (failureLogged)
      Log::Info("Store: the waiting writes reached " + file.string());
    if (state == StoreState::WritesFailing) SetState(StoreState::Writable, "");
    Committed();
    pending.clear();
    pendingEraseAll = false;
    failureLogged = false;
    return true;
  }

  // A write reached the file: platforms that keep files elsewhere copy it there.
  void Committed() {
    if (state != StoreState::MemoryOnly) StoreCommitted(file);
  }

  // One line per run of failures, not one per frame of retries. A lock held by another process
  // passes; anything else means progress is not being saved, and the state says so.
  void NoteFailure(int rc, std::string_view key) {
    if (!IsBusy(rc) && state != StoreState::MemoryOnly)
      SetState(StoreState::WritesFailing, WhyWriteFailed(rc, file, Message()));
    if (failureLogged) return;
    failureLogged = true;
    if (IsBusy(rc))
      Log::Warning("Store: " + file.string() + " is locked by another process; key '" +
                   std::string(key) + "' and later writes are kept and retried");
    else
      Log::Error("Store: cannot write key '" + std::string(key) + "' in " + file.string() + ": " +
                 Message() + "; the write is kept and retried");
  }

  // The value a read must see for `key` while writes wait: a waiting value, absent (a waiting
  // erase, or every key after a waiting erase-all), or nullptr when the file decides.
  const std::optional<Value>* Waiting(std::string_view key) const {
    static const std::optional<Value> kAbsent;
    auto it = pending.find(key);
    if (it != pending.end()) return &it->second;
    return pendingEraseAll ? &kAbsent : nullptr;
  }
};

Store::Store(const fs::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->OpenOrRecover();
}

Store::~Store() = default;

namespace {
int Clamp(sqlite3_int64 v) { return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); }
}  // namespace

int Store::ReadInt(std::string_view key, int fallback) const {
  std::lock_guard lock(impl_->mutex);
  if (auto* w = impl_->Waiting(key)) {
    auto* i = *w ? std::get_if<sqlite3_int64>(&**w) : nullptr;
    return i ? Clamp(*i) : fallback;
  }
  sqlite3_stmt* st = impl_->get;
  if (!st) return fallback;
  impl_->wait = kReadWait;
  impl_->BindKey(st, key);
  int result = fallback;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
    result = Clamp(sqlite3_column_int64(st, 0));
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Store: cannot read key '" + std::string(key) + "' from " + impl_->file.string() +
               ": " + impl_->Message());
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return result;
}

void Store::WriteInt(std::string_view key, int value) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->Write(key, Impl::Value(sqlite3_int64{value}));
  }
  AnnounceChange();
}

std::string Store::ReadString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(impl_->mutex);
  if (auto* w = impl_->Waiting(key)) {
    auto* text = *w ? std::get_if<std::string>(&**w) : nullptr;
    return text ? *text : std::string(fallback);
  }
  sqlite3_stmt* st = impl_->get;
  if (!st) return std::string(fallback);
  impl_->wait = kReadWait;
  impl_->BindKey(st, key);
  std::string result(fallback);
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 0));
    int n = sqlite3_column_bytes(st, 0);
    result.assign(text ? text : "", text ? static_cast<size_t>(n) : 0);
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Store: cannot read key '" + std::string(key) + "' from " + impl_->file.string() +
               ": " + impl_->Message());
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return result;
}

void Store::WriteString(std::string_view key, std::string_view value) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->Write(key, Impl::Value(std::string(value)));
  }
  AnnounceChange();
}

bool Store::Has(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  if (auto* w = impl_->Waiting(key)) return w->has_value();
  sqlite3_stmt* st = impl_->get;
  if (!st) return false;
  impl_->wait = kReadWait;
  impl_->BindKey(st, key);
  bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return found;
}

void Store::Erase(std::string_view key) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->Write(key, std::nullopt);
  }
  AnnounceChange();
}

void Store::EraseAll() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->EraseAll();
  }
  AnnounceChange();
}

bool Store::RetryWaitingWrites() {
  bool landed;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->wait = kWriteWait;
    landed = impl_->Flush();
  }
  AnnounceChange();
  return landed;
}

bool Store::HasWaitingWrites() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->HasPending();
}

const fs::path& Store::File() const { return impl_->file; }

StoreState Store::State() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state;
}

std::string Store::StateReason() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->reason;
}

bool Store::IsPersistent() const {
  StoreState s = State();
  return s != StoreState::ReadOnly && s != StoreState::MemoryOnly;
}

const char* StoreStateName(StoreState state) {
  switch (state) {
    case StoreState::Writable: return "writable";
    case StoreState::Replaced: return "replaced";
    case StoreState::ReadOnly: return "read-only";
    case StoreState::WritesFailing: return "writes-failing";
    case StoreState::MemoryOnly: return "memory-only";
  }
  return "?";
}

Event<StoreState, const std::string&>& Store::StateChanged() {
  static Event<StoreState, const std::string&> event;
  return event;
}

void Store::AnnounceChange() {
  StoreState state;
  std::string reason;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->stateChanged) return;
    impl_->stateChanged = false;
    if (!impl_->processWide) return;
    state = impl_->state;
    reason = impl_->reason;
  }
  StateChanged().Raise(state, reason);
}

void Store::BecomeProcessWide() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->processWide = true;
    impl_->stateChanged = impl_->state != StoreState::Writable;
  }
  AnnounceChange();
}

namespace {

// Recursive: a StateChanged handler may reach Store::Get() while a retry holds the lock.
struct GlobalStore {
  std::recursive_mutex mutex;
  std::unique_ptr<Store> store;
};

GlobalStore& Global() {
  static GlobalStore g;
  return g;
}

}  // namespace

Store& Store::Get() {
  auto& g = Global();
  Store* opened = nullptr;
  Store* store = nullptr;
  {
    std::lock_guard lock(g.mutex);
    if (!g.store) opened = (g.store = std::make_unique<Store>(DataFolder::Path() / "store.db")).get();
    store = g.store.get();
  }
  if (opened) opened->BecomeProcessWide();
  return *store;
}

void Store::RetryWaitingWritesIfOpen() {
  auto& g = Global();
  std::lock_guard lock(g.mutex);
  if (g.store && g.store->HasWaitingWrites()) g.store->RetryWaitingWrites();
}

void Store::Install(std::unique_ptr<Store> store) {
  auto& g = Global();
  std::unique_ptr<Store> old;
  Store* installed = store.get();
  {
    std::lock_guard lock(g.mutex);
    old = std::move(g.store);
    g.store = std::move(store);
  }
  if (installed) installed->BecomeProcessWide();
}

}  // namespace engine
