#include "engine/store/Store.h"

#include <sqlite3.h>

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
  bool persistent = false;
  std::mutex mutex;

  // Writes that met a lock or an error, newest value per key, retried until they land.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool pendingEraseAll = false;
  bool failureLogged = false;

  std::chrono::milliseconds wait = kReadWait;
  std::chrono::steady_clock::time_point waitStart;

  ~Impl() {
    if (HasPending()) {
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

  OpenFailure Open(const fs::path& path, bool inMemory, std::string& reason) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &db, flags, nullptr);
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
    std::string mode;
    if ((rc = Query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (!inMemory && mode != "wal")
      Log::Warning("Store: " + path.string() + " cannot use write-ahead logging here (journal mode " +
                   mode + "); writes are still transactional but slower");
    if ((rc = Query("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = Query("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
      reason = "integrity check: " + check;
      Close();
      return OpenFailure::BadFile;
    }
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) "
                      "WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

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

    std::string reason;
    OpenFailure failure = Open(file, false, reason);
    if (failure == OpenFailure::BadFile) {
      if (auto aside = MoveAside()) {
        Log::Warning("Store: " + file.string() + " is not a readable store (" + reason +
                     "); moved it to " + aside->string() + " and started a fresh store");
        failure = Open(file, false, reason);
      } else {
        Log::Error("Store: " + file.string() + " is not a readable store (" + reason +
                   ") and cannot be moved aside");
        failure = OpenFailure::Unavailable;
      }
    }
    if (failure == OpenFailure::None) {
      persistent = true;
      return;
    }
    Log::Error("Store: cannot open " + file.string() + " (" + reason +
               "); progress is kept in memory for this run only");
    persistent = false;
    std::string memReason;
    if (Open(file, true, memReason) != OpenFailure::None)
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
    if (!begin) return false;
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
    Committed();
    pending.clear();
    pendingEraseAll = false;
    failureLogged = false;
    return true;
  }

  // A write reached the file: platforms that keep files elsewhere copy it there.
  void Committed() {
    if (persistent) StoreCommitted(file);
  }

  // One line per run of failures, not one per frame of retries.
  void NoteFailure(int rc, std::string_view key) {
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
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, Impl::Value(sqlite3_int64{value}));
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
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, Impl::Value(std::string(value)));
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
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, std::nullopt);
}

void Store::EraseAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->EraseAll();
}

bool Store::RetryWaitingWrites() {
  std::lock_guard lock(impl_->mutex);
  impl_->wait = kWriteWait;
  return impl_->Flush();
}

bool Store::HasWaitingWrites() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->HasPending();
}

const fs::path& Store::File() const { return impl_->file; }

bool Store::IsPersistent() const { return impl_->persistent; }

namespace {

struct GlobalStore {
  std::mutex mutex;
  std::unique_ptr<Store> store;
};

GlobalStore& Global() {
  static GlobalStore g;
  return g;
}

}  // namespace

Store& Store::Get() {
  auto& g = Global();
  std::lock_guard lock(g.mutex);
  if (!g.store) g.store = std::make_unique<Store>(DataFolder::Path() / "store.db");
  return *g.store;
}

void Store::RetryWaitingWritesIfOpen() {
  auto& g = Global();
  std::lock_guard lock(g.mutex);
  if (g.store && g.store->HasWaitingWrites()) g.store->RetryWaitingWrites();
}

void Store::Install(std::unique_ptr<Store> store) {
  auto& g = Global();
  std::unique_ptr<Store> old;
  {
    std::lock_guard lock(g.mutex);
    old = std::move(g.store);
    g.store = std::move(store);
  }
}

}  // namespace engine
