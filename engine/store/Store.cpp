#include "engine/store/Store.h"

#include <sqlite3.h>

#include <climits>
#include <mutex>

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

}  // namespace

struct Store::Impl {
  fs::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  bool persistent = false;
  std::mutex mutex;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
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
    sqlite3_busy_timeout(db, 2000);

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

  // Runs a prepared statement to completion and resets it; logs a failure naming the key.
  bool Run(sqlite3_stmt* st, std::string_view action, std::string_view key) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
      if (persistent) StoreCommitted(file);
      return true;
    }
    Log::Error("Store: cannot " + std::string(action) + " key '" + std::string(key) + "' in " +
               file.string() + ": " + Message());
    return false;
  }

  void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
};

Store::Store(const fs::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->OpenOrRecover();
}

Store::~Store() = default;

int Store::ReadInt(std::string_view key, int fallback) const {
  std::lock_guard lock(impl_->mutex);
  sqlite3_stmt* st = impl_->get;
  if (!st) return fallback;
  impl_->BindKey(st, key);
  int result = fallback;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(st, 0);
    result = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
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
  sqlite3_stmt* st = impl_->set;
  if (!st) return;
  impl_->BindKey(st, key);
  sqlite3_bind_int64(st, 2, value);
  impl_->Run(st, "write", key);
}

std::string Store::ReadString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(impl_->mutex);
  sqlite3_stmt* st = impl_->get;
  if (!st) return std::string(fallback);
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
  sqlite3_stmt* st = impl_->set;
  if (!st) return;
  impl_->BindKey(st, key);
  sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  impl_->Run(st, "write", key);
}

bool Store::Has(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  sqlite3_stmt* st = impl_->get;
  if (!st) return false;
  impl_->BindKey(st, key);
  bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return found;
}

void Store::Erase(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->del) return;
  impl_->BindKey(impl_->del, key);
  impl_->Run(impl_->del, "delete", key);
}

void Store::EraseAll() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->delAll) return;
  impl_->Run(impl_->delAll, "delete", "*");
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
