/*
 * Exercises the key-value store against real SQLite files in temporary folders, checking mostly
 * what a later open of the same file gives back. Where a test needs a second process, it forks,
 * and the child's findings come back as an exit code or through a pipe. Locks, read-only folders,
 * damaged files and a full disk are staged by small helpers whose constructors set the condition
 * up and whose destructors undo it, so the order of declarations inside a test matters. The
 * process-wide store and its state event are shared between tests, so tests that install a store
 * in this process remove it again before their folder goes away.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/store/TempFolder.h"

namespace {

using engine::Store;
using enginetest::TempFolder;
namespace fs = std::filesystem;

// Runs `body` in a forked child and returns its exit code (-signal if killed). The store tests
// run no threads, so forking is safe; the child never touches the parent's open connections.
template <class F>
int RunInChild(F body) {
  pid_t pid = fork();
  // _exit skips the exit handlers and stdio flushing inherited from the parent, so the child
  // cannot print the test runner's buffered output a second time. Only the low eight bits of the
  // result reach the parent, so bodies return small codes.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(Store, AbsentKeysGiveTheirDefaults) {
  TempFolder dir;
  Store store(dir / "store.db");
  EXPECT_EQ(store.ReadInt("Level", 1), 1);
  EXPECT_EQ(store.ReadInt("Level"), 0);
  EXPECT_EQ(store.ReadString("lang", "English"), "English");
  EXPECT_FALSE(store.Has("Level"));
  // A key holds one kind of value; reading it as the other kind gives the default.
  store.WriteString("name", "x");
  store.WriteInt("coin", 5);
  EXPECT_EQ(store.ReadInt("name", -1), -1);
  EXPECT_EQ(store.ReadString("coin", "none"), "none");
  store.Erase("coin");
  EXPECT_EQ(store.ReadInt("coin", 150), 150);
}

TEST(Store, ValuesSurviveAReopenAndAnotherProcess) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  // The length is given because the text holds a NUL: 16 bytes up to the newline, the NUL, then
  // "tail" make 21. Built from the bare literal, the string would end at the newline and the test
  // would not cover embedded NULs.
  const std::string text("h\xc3\xa9llo, \"world\"\n\0tail", 21);
  {
    Store store(file);
    store.WriteInt("coin", 150);
    store.WriteInt("neg", -7);
    store.WriteString("text", text);
  }
  {
    Store reopened(file);
    EXPECT_EQ(reopened.ReadInt("coin"), 150);
    EXPECT_EQ(reopened.ReadInt("neg"), -7);
    EXPECT_EQ(reopened.ReadString("text"), text);
  }
  // Both stores above are closed by their scopes before the fork. An SQLite connection must not be
  // carried into a child process, so the child opens its own.
  int code = RunInChild([&] {
    Store child(file);
    bool ok = child.ReadInt("coin") == 150 && child.ReadString("text") == text;
    child.WriteInt("coin", 151);
    child.WriteString("from", "child");
    return ok ? 0 : 1;
  });
  ASSERT_EQ(code, 0) << "the child did not read the parent's values";
  Store after(file);
  EXPECT_EQ(after.ReadInt("coin"), 151);
  EXPECT_EQ(after.ReadString("from"), "child");
}

// "<iteration>:<length>:" + length × 'x' + ";end": a value that proves it was written whole.
std::string Marker(std::uint32_t i, std::uint32_t length) {
  // Marker(3, 2) gives "3:2:xx;end".
  return std::to_string(i) + ":" + std::to_string(length) + ":" + std::string(length, 'x') + ";end";
}

// Accepts a value only if its size, its run of x and its ending all agree with the length it
// states. For "3:2:xx;end" the colons are at 1 and 3, so the size must be 3 + 1 + 2 + 4 = 10 and
// the first character other than x must be at 6. A value cut short, or mixed from two writes of
// different lengths, fails one of these checks.
bool ParseMarker(const std::string& s, std::uint32_t& i) {
  size_t a = s.find(':');
  size_t b = a == std::string::npos ? a : s.find(':', a + 1);
  if (b == std::string::npos) return false;
  i = static_cast<std::uint32_t>(std::stoul(s.substr(0, a)));
  size_t length = std::stoul(s.substr(a + 1, b - a - 1));
  return s.size() == b + 1 + length + 4 && s.compare(b + 1 + length, 4, ";end") == 0 &&
         s.find_first_not_of('x', b + 1) == b + 1 + length;
}

TEST(Store, AKilledWriterLeavesOldOrCompleteValuesAndLosesNoCompletedWrite) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  constexpr int kKeys = 16;
  {
    Store store(file);
    // Iteration 0 marks the seed values, so a key the child has not reached yet still parses; the
    // child itself counts from 1.
    for (int k = 0; k < kKeys; ++k) store.WriteString("s" + std::to_string(k), Marker(0, 10));
    store.WriteInt("counter", 0);
  }

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    Store store(file);
    // Lengths up to 6000 bytes make values span several pages.
    for (std::uint32_t i = 1;; ++i) {
      // The factor scatters the lengths over 1 to 6000: iteration 1 writes 1920 x's and iteration
      // 2 writes 3839. Successive values of one key therefore differ in size as well as in
      // content.
      store.WriteString("s" + std::to_string(i % kKeys), Marker(i, 1 + (i * 7919u) % 6000u));
      store.WriteInt("counter", static_cast<int>(i));
      // The iteration is reported only after both writes have returned, which is what lets the
      // parent treat each number it reads as a promise that must survive the kill.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // The parent has to give up its copy of the write end, or the draining loop after the kill would
  // never see end of file and would block for good.
  close(pipeFds[1]);
  std::uint32_t reported = 0, i = 0;
  while (reported < 300 && read(pipeFds[0], &i, sizeof i) == sizeof i) reported = i;
  // SIGKILL cannot be caught, so the child's store gets no chance to close or tidy up, and the
  // kill may fall in the middle of a write.
  kill(pid, SIGKILL);
  // Whatever the child reported before it died was a completed write.
  while (read(pipeFds[0], &i, sizeof i) == sizeof i) reported = i;
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(reported, 300u);

  engine::LogCapture log;
  Store store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(log.Contains("Store:", engine::LogLevel::Warning)) << "the store was not reopened cleanly";
  const auto counter = static_cast<std::uint32_t>(store.ReadInt("counter", -1));
  // The counter may be ahead of the last report, since the child can die after saving it and
  // before writing to the pipe. It may never be behind.
  EXPECT_GE(counter, reported);
  for (int k = 0; k < kKeys; ++k) {
    std::string value = store.ReadString("s" + std::to_string(k));
    std::uint32_t iteration = 0;
    ASSERT_TRUE(ParseMarker(value, iteration)) << "key s" << k << " holds a torn value";
    // Iteration i writes key i % 16, so key s5 can hold only iterations 5, 21, 37 and so on, or
    // the seed 0.
    EXPECT_TRUE(iteration == 0 || iteration % kKeys == static_cast<std::uint32_t>(k));
    // A string is written just before the counter of its iteration.
    EXPECT_LE(iteration, counter + 1);
  }
}

struct BadFileCase {
  const char* name;
  // A function rather than a string, so the bytes are made when the test runs; one case has to
  // create and damage a real store to get them.
  std::function<std::string()> contents;
};

class StoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(StoreBadFile, IsMovedAsideWithAWarningAndPlayGoesOnOnAFreshStore) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  const std::string contents = GetParam().contents();
  std::ofstream(file, std::ios::binary) << contents;
  // The name ending in 1 is already taken, so the store has to pick 2 and leave the earlier file
  // alone.
  std::ofstream(dir / "store.db.corrupt-1") << "an earlier casualty";

  // Capturing starts before the store is built, because the damage is found and reported while it
  // opens.
  engine::LogCapture log;
  {
    Store store(file);
    const fs::path aside = dir / "store.db.corrupt-2";
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains(aside.string(), engine::LogLevel::Warning));
    std::ifstream in(aside, std::ios::binary);
    std::string moved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(moved, contents);

    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.State(), engine::StoreState::Replaced);
    EXPECT_NE(store.StateReason().find(aside.string()), std::string::npos) << store.StateReason();
    EXPECT_EQ(store.ReadInt("Level", 1), 1);
    store.WriteInt("Level", 4);
  }
  // Forget the warnings of the first open, so that the check below judges the second one alone.
  log.Clear();
  Store again(file);
  EXPECT_EQ(again.ReadInt("Level", 1), 4);
  EXPECT_FALSE(log.Contains("Store:", engine::LogLevel::Warning));
}

// Fills up to n bytes in total, prefix included: with n = 8192 and a 16-byte prefix, 8176 bytes
// are random. The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string Garbage(size_t n, std::string prefix = "") {
  std::mt19937 rng(7);
  while (prefix.size() < n) prefix.push_back(static_cast<char>(rng()));
  return prefix;
}

// A real store whose second page was overwritten, as a torn or rotten sector would leave it.
std::string StoreWithARottenPage() {
  TempFolder dir;
  {
    Store store(dir / "store.db");
    // 400 values of 100 bytes come to at least 40,000 bytes, well past the three pages (12,288
    // bytes) that the overwrite below asks for.
    for (int k = 0; k < 400; ++k) store.WriteString("key" + std::to_string(k), std::string(100, 'v'));
  }
  std::ifstream in(dir / "store.db", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bytes 4096 to 8191 are replaced and the first page stays whole, so the file still begins like
  // a proper database and the damage lies deeper in.
  if (bytes.size() > 3 * 4096) bytes.replace(4096, 4096, Garbage(4096));
  return bytes;
}

// The header case passes the length 16 because SQLite's magic string counts its closing NUL;
// without the length that byte would be lost and the header would not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBadFile,
    ::testing::Values(BadFileCase{"Garbage", [] { return Garbage(8192); }},
                    BadFileCase{"GoodHeaderGarbagePages",
                                [] { return Garbage(8192, std::string("SQLite format 3\0", 16)); }},
                    BadFileCase{"RottenPage", StoreWithARottenPage},
                    BadFileCase{"Text", [] { return std::string("{\"Level\": 3}\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process holding the store's write lock (a second connection with an open write
// transaction stands in for it).
class OtherWriter {
 public:
  // The file must already have been opened by a Store, since the insert needs the kv table. BEGIN
  // IMMEDIATE takes the write lock at once instead of at the first write, and the inserted row
  // stays uncommitted until Release.
  explicit OtherWriter(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv (key, value) VALUES ('other', 1)");
  }
  ~OtherWriter() { Release(); }
  // Commits and lets go of the lock. Clearing db_ makes a second call do nothing, so a test may
  // release early and leave the destructor to run as usual.
  void Release() {
    if (!db_) return;
    Exec("COMMIT");
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
  sqlite3* db_ = nullptr;
};

TEST(Store, AWriteThatMeetsAnotherLockIsKeptSeenAtOnceAndLandsLater) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  Store store(file);
  store.WriteInt("coin", 100);
  store.WriteInt("gone", 1);
  OtherWriter other(file);

  engine::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  store.WriteInt("coin", 250);
  store.WriteString("lang", "French");
  store.Erase("gone");
  store.WriteInt("coin", 260);  // the newest value of a waiting key wins
  // A bound far above the few milliseconds allowed, far below the old two-second wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(store.ReadInt("coin"), 260);
  EXPECT_EQ(store.ReadString("lang"), "French");
  EXPECT_FALSE(store.Has("gone"));
  EXPECT_TRUE(store.HasWaitingWrites());
  EXPECT_FALSE(store.RetryWaitingWrites());
  // Four changes and a failed retry met the lock, yet the warning is given once.
  EXPECT_EQ(log.Count("is locked by another process", engine::LogLevel::Warning), 1);

  other.Release();
  EXPECT_TRUE(store.RetryWaitingWrites());
  EXPECT_FALSE(store.HasWaitingWrites());
  Store reopened(file);
  EXPECT_EQ(reopened.ReadInt("coin"), 260);
  EXPECT_EQ(reopened.ReadString("lang"), "French");
  EXPECT_FALSE(reopened.Has("gone"));
  EXPECT_EQ(reopened.ReadInt("other"), 1);  // the other writer's work is kept too
}

TEST(Store, WaitingWritesLandWhenTheStoreCloses) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  {
    Store store(file);
    store.WriteInt("coin", 1);
    OtherWriter other(file);
    // Three changes wait here in order: coin = 2, erase all, Level = 4. On closing they must land
    // in that order; an erase-all applied last would take Level with it.
    store.WriteInt("coin", 2);
    store.EraseAll();
    store.WriteInt("Level", 4);
    other.Release();
  }
  Store reopened(file);
  EXPECT_FALSE(reopened.Has("coin"));
  EXPECT_FALSE(reopened.Has("other"));  // the erase-all came after the other writer
  EXPECT_EQ(reopened.ReadInt("Level"), 4);
}

// Root writes through any permission bit: while this lives, the process acts as "nobody" (its
// effective ids only, so it can take root back), and read-only modes mean what they say.
class AsUnprivileged {
 public:
  AsUnprivileged() {
    if (geteuid() != 0) return;
    // The group goes first, because once the user id is dropped the process may no longer change
    // its group. The destructor goes the other way round and takes the user id back first.
    dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
  }
  ~AsUnprivileged() {
    if (dropped_ && seteuid(0) == 0) (void)setegid(0);
  }

 private:
  bool dropped_ = false;
};

// A data folder (and its files) made read-only, and writable again when this ends.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    // The unprivileged user must be able to pass through the parent to reach the folder, so group
    // and others get the execute bit there. The folder itself keeps its execute bits too, or the
    // files in it could not be opened at all.
    fs::permissions(folder_.parent_path(), fs::perms::owner_all | fs::perms::group_exec |
                                               fs::perms::others_exec);
    for (const auto& e : fs::directory_iterator(folder_))
      fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  ~ReadOnlyFolder() {
    fs::permissions(folder_, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(folder_)) fs::permissions(e.path(), fs::perms::owner_all);
  }

 private:
  fs::path folder_;
};

// Cleanly closed, the store leaves no side files; killed, its newest value is still in the log
// beside it. A read-only folder keeps SQLite from making either side file, and both must read.
struct ReadOnlyCase {
  const char* name;
  bool killedWriter;
  // The value of "coins" a reader must find: 650 from the clean close, or 777 when the killed
  // writer's later value has to come out of the log.
  int stored;
};

class StoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(StoreReadOnly, ShowsTheSavedValuesAndSaysWhyNothingCanBeSaved) {
  TempFolder dir;
  const fs::path folder = dir / "data", file = folder / "store.db";
  fs::create_directories(folder);
  {
    Store store(file);
    store.WriteInt("coins", 650);
    store.WriteString("lang", "French");
  }
  if (GetParam().killedWriter) {
    ASSERT_EQ(RunInChild([&] {
                static Store* kept = new Store(file);  // never closed: the log stays
                kept->WriteInt("coins", 777);
                return 0;
              }),
              0);
  }
  {
    ReadOnlyFolder readOnly(folder);
    // Declared after readOnly so that it ends first: root is back before the permissions are
    // restored, which a user who does not own the files could not do.
    AsUnprivileged nobody;
    std::vector<std::pair<engine::StoreState, std::string>> told;
    // Subscribed before the install, since the state is announced during it. The handler refers to
    // the local list, so it is unsubscribed before that list goes.
    auto id = Store::StateChanged().Subscribe(
        [&](engine::StoreState s, const std::string& why) { told.emplace_back(s, why); });
    engine::LogCapture log;
    Store::Install(std::make_unique<Store>(file));
    Store& store = Store::Get();
    EXPECT_EQ(store.State(), engine::StoreState::ReadOnly);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.StateReason(), "the folder " + folder.string() + " is read-only");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, engine::StoreState::ReadOnly);
    EXPECT_EQ(store.ReadInt("coins"), GetParam().stored);
    EXPECT_EQ(store.ReadString("lang"), "French");
    // This run's changes are seen, said to be lost, and lost.
    store.WriteInt("coins", 900);
    store.WriteInt("Level", 3);
    EXPECT_EQ(store.ReadInt("coins"), 900);
    EXPECT_EQ(store.State(), engine::StoreState::ReadOnly);
    EXPECT_EQ(log.Count("cannot save key 'coins'", engine::LogLevel::Error), 1);
    EXPECT_FALSE(store.RetryWaitingWrites());
    // Removing the store closes it, and only then are the unsaved changes counted as lost: coins
    // and Level make two. The log capture has to be alive still to hear it.
    Store::Install(nullptr);
    EXPECT_TRUE(log.Contains("2 change(s) of this run are lost", engine::LogLevel::Error));
    EXPECT_EQ(told.size(), 1u);
    Store::StateChanged().Unsubscribe(id);
  }
  Store again(file);
  EXPECT_EQ(again.State(), engine::StoreState::Writable);
  EXPECT_EQ(again.ReadInt("coins"), GetParam().stored);
  EXPECT_FALSE(again.Has("Level"));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"ClosedCleanly", false, 650},
                                           ReadOnlyCase{"WriterKilled", true, 777}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Store, AFolderThatCannotBeMadeGivesAStoreForThisRunOnly) {
  TempFolder dir;
  // A plain file stands where the folder should be, so making the folder fails even for root,
  // which a permission bit would not stop.
  std::ofstream(dir / "file") << "not a folder";
  Store store(dir / "file" / "store.db");
  EXPECT_EQ(store.State(), engine::StoreState::MemoryOnly);
  EXPECT_NE(store.StateReason().find("the folder " + (dir / "file").string() + " cannot be made"),
            std::string::npos)
      << store.StateReason();
  store.WriteInt("coins", 5);
  EXPECT_EQ(store.ReadInt("coins"), 5);
}

// Writes that stop landing (a file size limit stands in for a full disk) turn the state to
// WritesFailing with the reason; once they land it is Writable again, each change announced.
TEST(Store, WritesThatStopLandingSayWhyAndRecover) {
  TempFolder dir;
  const fs::path file = dir / "store.db";
  // Run in a child so that the size limit, the ignored signal and the installed store end with it.
  // Test assertions made there would not reach the parent, so each failure has its own exit code.
  int code = RunInChild([&] {
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    std::vector<engine::StoreState> told;
    Store::StateChanged().Subscribe([&](engine::StoreState s, const std::string&) { told.push_back(s); });
    Store::Install(std::make_unique<Store>(file));
    Store& store = Store::Get();
    if (store.State() != engine::StoreState::Writable || !told.empty()) return 1;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit low = limit;
    // Only the soft limit is lowered, because an unprivileged process could not raise a lowered
    // hard limit again. At 65,536 bytes, roughly eight of the 8000-byte values fill a file.
    low.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &low);
    const std::string big(8000, 'x');
    for (int i = 0; i < 200 && store.State() == engine::StoreState::Writable; ++i)
      store.WriteString("k" + std::to_string(i), big);
    if (store.State() != engine::StoreState::WritesFailing) return 2;
    if (store.StateReason().find(file.string()) == std::string::npos &&
        store.StateReason().find(dir.Path().string()) == std::string::npos)
      return 3;
    if (!store.HasWaitingWrites() || store.ReadString("k0") != big) return 4;
    // The limit must be lifted before the retry, which then has room to land the waiting values.
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!store.RetryWaitingWrites() || store.State() != engine::StoreState::Writable) return 5;
    if (told != std::vector<engine::StoreState>{engine::StoreState::WritesFailing,
                                               engine::StoreState::Writable})
      return 6;
    Store::Install(nullptr);
    return 0;
  });
  EXPECT_EQ(code, 0) << "1 not writable at first, 2 no failing state, 3 no file in the reason, "
                        "4 the kept writes are not read, 5 no recovery, 6 the changes not told";
}

TEST(Store, TheProcessWideStoreOpensLazilyInTheDataFolder) {
  TempFolder dir;
  engine::DataFolder::SetPath(dir / "data");
  // Drops whatever store is installed, so the next Get opens one at the path just set.
  Store::Install(nullptr);
  EXPECT_EQ(Store::Get().File(), dir / "data" / "store.db");
  Store::Get().WriteInt("Level", 9);
  EXPECT_TRUE(fs::exists(dir / "data" / "store.db"));

  Store::Install(std::make_unique<Store>(dir / "other.db"));
  EXPECT_EQ(Store::Get().ReadInt("Level", 1), 1);
  Store::Install(nullptr);
  EXPECT_EQ(Store::Get().ReadInt("Level", 1), 9);
  // Closes the store while its temporary folder still exists, and leaves none installed for later
  // tests.
  Store::Install(nullptr);
}

}  // namespace
