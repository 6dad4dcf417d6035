/*
 * Exercises a static key-value store kept in one SQLite file, through its public calls and, where
 * needed, by touching the file directly. A test writes entries, then closes, damages, locks or
 * kills, and reopens to see what is left. Since the store is shared by the whole process, tests
 * that change the file or fork close it first and open it again afterwards. Child processes take
 * the kills and the file size limits, and report back by exit status or pipe. The two
 * parameterized suites run one body per kind of damage or kind of write failure.
 */
#include "game/save/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Random.h"
#include "game/save/LocalDataManager.h"
#include "tests/game/TestSupport.h"

namespace fs = std::filesystem;
using game::PrefsStore;
using testsupport::LogCapture;
using testsupport::PrefsTest;

namespace {

// Binary mode keeps every byte as it is on disk, so two results can be compared as whole files. A
// file that can't be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller goes on to open it.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Directory order is unspecified, hence the sort. A database name sorts before the same name with
// "-shm" or "-wal" added, so front() is the database file itself.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("prefs-damaged-", 0) == 0) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class PrefsStoreTest : public PrefsTest {};

TEST_F(PrefsStoreTest, EntriesKeepTheirKindAndSurviveReopening) {
    const std::string nasty = "it's \"quoted\"; DROP TABLE prefs; --";
    EXPECT_TRUE(PrefsStore::SetInt("i", -7));
    EXPECT_TRUE(PrefsStore::SetFloat("f", 0.1f));
    EXPECT_TRUE(PrefsStore::SetString("s", nasty));
    // The length of 8 is needed: built from the bare literal, the string would stop at the zero
    // byte and hold only "with".
    EXPECT_TRUE(PrefsStore::SetString(nasty, std::string("with\0nul", 8)));
    // Text that looks like a number. A column that converted by content would hand it back as an
    // integer, which the GetInt("digits") check below would catch.
    EXPECT_TRUE(PrefsStore::SetString("digits", "42"));

    Restart();
    EXPECT_EQ(PrefsStore::GetInt("i"), -7);
    // Exact comparison is intended: a float widened to double and narrowed again is unchanged,
    // while a detour through rounded text could lose the last bits.
    EXPECT_EQ(PrefsStore::GetFloat("f"), 0.1f);
    EXPECT_EQ(PrefsStore::GetString("s"), nasty);
    EXPECT_EQ(PrefsStore::GetString(nasty), std::string("with\0nul", 8));

    // No silent conversion between kinds: the reader must ask for what was written.
    EXPECT_FALSE(PrefsStore::GetFloat("i").has_value());
    EXPECT_FALSE(PrefsStore::GetString("i").has_value());
    EXPECT_FALSE(PrefsStore::GetInt("f").has_value());
    EXPECT_FALSE(PrefsStore::GetInt("digits").has_value());
    EXPECT_EQ(PrefsStore::KindOf("f"), PrefsStore::Kind::Float);
    EXPECT_FALSE(PrefsStore::HasKey("absent"));
    EXPECT_FALSE(PrefsStore::HasKey("I"));  // keys are case-sensitive

    // A rewrite may change the kind.
    EXPECT_TRUE(PrefsStore::SetString("i", "now text"));
    EXPECT_FALSE(PrefsStore::GetInt("i").has_value());
    EXPECT_EQ(PrefsStore::GetString("i"), "now text");
    EXPECT_TRUE(PrefsStore::Flush());
}

// Without an open file, writes succeed and can be read back, but Path() is empty. Opening then
// switches to what the file holds: "k" was never in it, so it is gone rather than merged in.
TEST_F(PrefsStoreTest, UseBeforeOpenKeepsValuesInMemory) {
    PrefsStore::Close();
    LogCapture log;
    EXPECT_TRUE(PrefsStore::SetInt("k", 3));
    EXPECT_EQ(PrefsStore::GetInt("k"), 3);
    EXPECT_TRUE(PrefsStore::Path().empty());
    ASSERT_TRUE(PrefsStore::Open(dir));
    EXPECT_FALSE(PrefsStore::HasKey("k"));
}

enum class Damage { Garbage, Scribble, CutLastPage, CutWholeLastPage, CutHalf, ZeroedHeader };

struct DamageCase {
    const char* name;
    Damage damage;
    // A lower bound, not an exact count, because how many rows share a damaged page depends on how
    // SQLite lays them out.
    int minKept;  // of the 800 keys of the fixture
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture's entries: all three kinds, values that tell one key from another.
std::string FixtureKey(int i) {
    // Three padded digits give each of the 800 keys the same length: 7 becomes "key007", six
    // characters and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "key%03d", i);
    return buf;
}

// The remainder by 3 picks the kind: key006 holds the integer 42, key007 the float 7.25, key005
// the text "value of key005" and five dots. Quarters are exact in a float at this size, so they
// can be compared for equality. The dots vary from 0 to 39, which makes the rows differ in length.
void WriteFixture(int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = FixtureKey(i);
        if (i % 3 == 0) PrefsStore::SetInt(key, i * 7);
        if (i % 3 == 1) PrefsStore::SetFloat(key, static_cast<float>(i) + 0.25f);
        if (i % 3 == 2)
            PrefsStore::SetString(key, "value of " + key + std::string(static_cast<size_t>(i % 40), '.'));
    }
}

// Keys that read back with exactly the value the fixture wrote; any other value is a failure.
int KeptFixtureKeys(int keys) {
    int kept = 0;
    for (int i = 0; i < keys; ++i) {
        const std::string key = FixtureKey(i);
        // A lost key is only left out of the count. A key that exists with the wrong kind is
        // counted and still fails below, since the typed getter then returns no value.
        if (!PrefsStore::HasKey(key)) continue;
        ++kept;
        if (i % 3 == 0) {
            EXPECT_EQ(PrefsStore::GetInt(key), i * 7) << key;
        } else if (i % 3 == 1) {
            EXPECT_EQ(PrefsStore::GetFloat(key), static_cast<float>(i) + 0.25f) << key;
        } else {
            EXPECT_EQ(PrefsStore::GetString(key),
                      "value of " + key + std::string(static_cast<size_t>(i % 40), '.'))
                << key;
        }
    }
    return kept;
}

class PrefsStoreDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, DamagedFileIsMovedAsideAndEveryReadableEntryKept) {
    constexpr int Keys = 800;
    const fs::path file = dir / PrefsStore::FileName;
    std::string wal;
    const Damage damage = GetParam().damage;
    if (damage == Damage::Garbage) {
        PrefsStore::Close();
        // A fixed seed, so that each run sees the same junk.
        engine::Random rng(77);
        std::string junk(8192, '\0');
        for (auto& c : junk) c = static_cast<char>(rng.Next() & 0xff);
        WriteAll(file, junk);
        wal = "not a log";
        WriteAll(file.string() + "-wal", wal);
        WriteAll(file.string() + "-shm", "not a shared-memory index");
    } else {
        WriteFixture(Keys);
        PrefsStore::Close();  // the last close folds the -wal into the file
        // A -wal left behind could supply intact pages on the next open and hide the damage made
        // below.
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));
        std::string whole = ReadAll(file);
        const size_t page = 4096;
        // More than four pages, so that each cut leaves something to salvage and the scribble
        // lands well inside the file.
        ASSERT_GT(whole.size(), 4 * page);
        if (damage == Damage::Scribble) {
            // With an even number of pages this is 1000 bytes into a page, with an odd number
            // 3048. Either way the 64 bytes stay inside a single page.
            const size_t at = whole.size() / 2 + 1000;
            for (size_t n = 0; n < 64; ++n) whole[at + n] = static_cast<char>((n * 37 + 11) & 0xff);
        } else if (damage == Damage::CutLastPage) {
            // Half a page goes, so the length is no longer a multiple of the page size.
            whole.resize(whole.size() - page / 2);
        } else if (damage == Damage::CutWholeLastPage) {  // the header still counts the page
            // The length stays a multiple of the page size, so it doesn't give the cut away by
            // itself.
            whole.resize(whole.size() - page);
        } else if (damage == Damage::CutHalf) {
            // Rounds down to a page boundary: 41 pages are 167936 bytes, half is 83968, and 20
            // whole pages or 81920 bytes remain.
            whole.resize(whole.size() / 2 / page * page);
        } else {
            // The first 100 bytes are SQLite's database header. The rows lie after it, which is
            // why this case must keep all 800 keys.
            std::fill_n(whole.begin(), 100, '\0');
        }
        WriteAll(file, whole);
    }
    // Taken before Open, which moves the damaged file away.
    const std::string original = ReadAll(file);

    int kept = 0;
    {
        // The capture covers opening and reading back, so one error in total means that the
        // salvage is reported in a single line. The number in that line has to match what can
        // really be read.
        LogCapture log;
        EXPECT_TRUE(PrefsStore::Open(dir));
        kept = KeptFixtureKeys(Keys);
        EXPECT_EQ(log.Count(engine::log::Level::Error), 1);
        EXPECT_EQ(log.Containing("moved aside"), 1);
        EXPECT_EQ(log.Containing("kept " + std::to_string(kept) + " keys"), 1) << kept << " keys read back";
    }
    EXPECT_GE(kept, GetParam().minKept);
    // The damage did cost something, except a header, which can be rebuilt.
    if (damage != Damage::ZeroedHeader) {
        // For garbage the limit of 1 means that no key at all may appear.
        EXPECT_LT(kept, damage == Damage::Garbage ? 1 : Keys);
    }
    EXPECT_FALSE(PrefsStore::SaveFailed());

    auto moved = MovedAside(dir);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ReadAll(moved.front()), original);  // kept byte for byte, never deleted
    if (damage == Damage::Garbage) {
        ASSERT_EQ(moved.size(), 3u);
        // Sorted: "...sqlite3", "-shm", "-wal". The -shm is only an index SQLite rebuilds.
        EXPECT_EQ(moved[1].string(), moved[0].string() + "-shm");
        EXPECT_EQ(moved[2].string(), moved[0].string() + "-wal");
        EXPECT_EQ(ReadAll(moved[2]), wal);
    }
    for (const auto& e : fs::directory_iterator(dir))  // the working copy is gone
        EXPECT_EQ(e.path().filename().string().find("salvage"), std::string::npos) << e.path();

    // The fresh store works and keeps what it is given, the salvaged entries with it.
    EXPECT_TRUE(PrefsStore::SetInt("PassCount", 5));
    game::GameData::Reset();
    Restart();
    EXPECT_EQ(PrefsStore::GetInt("PassCount"), 5);
    // The same count after a restart shows that the salvaged entries were written to the new file,
    // not just held in memory. The unchanged number of moved files below shows that the second
    // open found nothing to repair.
    EXPECT_EQ(KeptFixtureKeys(Keys), kept);
    EXPECT_EQ(MovedAside(dir).size(), moved.size());
}

// The last argument turns each case's name into part of the test name, so names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage", Damage::Garbage, 0},
                                           DamageCase{"Scribble64Bytes", Damage::Scribble, 700},
                                           DamageCase{"CutLastPage", Damage::CutLastPage, 700},
                                           DamageCase{"CutWholeLastPage", Damage::CutWholeLastPage, 650},
                                           DamageCase{"CutHalf", Damage::CutHalf, 250},
                                           DamageCase{"ZeroedHeader", Damage::ZeroedHeader, 800}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrefsStoreTest, ASecondWriterWaitsInsteadOfFailing) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / PrefsStore::FileName).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // leave nothing to contend with.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Runs while the other connection still holds the lock for about 300 ms, so success depends on
    // the store waiting longer than that. The thread is joined before the connection is closed, as
    // it still uses it for the COMMIT.
    EXPECT_TRUE(PrefsStore::SetInt("k", 1));
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(PrefsStore::GetInt("k"), 1);
}

// A child process writes and acknowledges each write over a pipe; it is killed with SIGKILL after
// a drawn number of acknowledgements, usually in the middle of a later write. Every acknowledged
// value must read back.
TEST_F(PrefsStoreTest, AcknowledgedWritesSurviveSigkill) {
    // A SQLite connection must not be carried across a fork.
    PrefsStore::Close();  // the child opens its own connection
    engine::Random rng(20240611);
    for (int round = 0; round < 12; ++round) {
        const int killAfter = rng.Range(1, 300);
        // All rounds share one file, so each gets its own range: round 3 starts at 300000. A key
        // found there can't stem from an earlier round, and "counter" grows from round to round.
        const int base = round * 100000;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // _exit leaves without running the test framework's cleanup in the child. The codes 2,
            // 3 and 4 tell a failed open, store write and pipe write apart in the status message
            // below.
            if (!PrefsStore::Open(dir)) ::_exit(2);
            for (int i = base;; ++i) {
                std::string n = std::to_string(i);
                bool ok = PrefsStore::SetInt("int/" + n, i) && PrefsStore::SetString("str/" + n, "v" + n) &&
                          PrefsStore::SetFloat("float/" + n, static_cast<float>(i) + 0.5f) &&
                          PrefsStore::SetInt("counter", i);
                if (ok && i % 25 == 0) ok = PrefsStore::Flush();
                if (!ok) ::_exit(3);
                // Sent only after all four writes have returned true, so a number in the pipe is a
                // promise that its entries are stored.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now, so if the child dies early, read
        // returns 0 and the loop ends instead of hanging.
        std::vector<int> acked;
        int value = 0;
        while (static_cast<int>(acked.size()) < killAfter &&
               ::read(fds[0], &value, sizeof value) == sizeof value)
            acked.push_back(value);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with status " << status;
        ASSERT_EQ(static_cast<int>(acked.size()), killAfter);

        ASSERT_TRUE(PrefsStore::Open(dir));
        for (int i : acked) {
            std::string n = std::to_string(i);
            ASSERT_EQ(PrefsStore::GetInt("int/" + n), i) << "round " << round;
            ASSERT_EQ(PrefsStore::GetString("str/" + n), "v" + n);
            ASSERT_EQ(PrefsStore::GetFloat("float/" + n), static_cast<float>(i) + 0.5f);
        }
        // The child may have got further than the last number read here, so the counter can be
        // higher but not lower.
        EXPECT_GE(PrefsStore::GetInt("counter").value_or(-1), acked.back());
        PrefsStore::Close();
    }
    ASSERT_TRUE(PrefsStore::Open(dir));
}

TEST_F(PrefsStoreTest, AnEmptyStoreFileStartsAfreshWithALogLine) {
    PrefsStore::Close();
    // The side files go too, since a -wal could bring old content back into the empty file.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(dir / (std::string(PrefsStore::FileName) + suffix));
    WriteAll(dir / PrefsStore::FileName, "");
    LogCapture log;
    ASSERT_TRUE(PrefsStore::Open(dir));
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "was empty (0 bytes"), 1);
    EXPECT_TRUE(PrefsStore::SetInt("PassCount", 3));
    Restart();
    EXPECT_EQ(PrefsStore::GetInt("PassCount"), 3);
    // Created before the restart, so that it hears the messages of that open. The file has content
    // by now and the warning must not return.
    LogCapture again;
    Restart();
    EXPECT_EQ(again.Count(engine::log::Level::Warning), 0);
}

// A full disk (the file size limit stands in for it) or a read-only folder: the saved state is
// still what the player plays from, kept in memory, and saving is reported as failed.
TEST_F(PrefsStoreTest, AStoreThatCanBeReadButNotWrittenIsPlayedFromMemory) {
    PrefsStore::SetInt("PassCount", 12);
    PrefsStore::SetFloat("CashCount", 158970.0f);
    PrefsStore::Close();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Applies only to the child and ends with it. With SIGXFSZ ignored, a write past the limit
        // fails with an error instead of killing the process.
        struct rlimit none {
            0, 0
        };
        ::setrlimit(RLIMIT_FSIZE, &none);
        // Each check owns one bit, so the exit status names every failure at once: 3 means that
        // Open returned true and PassCount was lost.
        int failed = 0;
        failed |= PrefsStore::Open(dir) ? 1 : 0;
        failed |= PrefsStore::GetInt("PassCount") == 12 ? 0 : 2;
        failed |= PrefsStore::GetFloat("CashCount") == 158970.0f ? 0 : 4;
        failed |= PrefsStore::SaveFailed() ? 0 : 8;
        failed |= PrefsStore::SetInt("PassCount", 13) && PrefsStore::GetInt("PassCount") == 13 ? 0 : 16;
        ::_exit(failed);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 1: reported as kept on disk, 2 and 4: the saved values lost, 8: no failure, 16: no play on.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(PrefsStore::Open(dir));
    // The child's 13 lived only in its memory, so the file still says 12.
    EXPECT_EQ(PrefsStore::GetInt("PassCount"), 12) << "the file itself untouched";
}

// A grant and the end of its promise are written in one batch: a kill keeps both or neither.
TEST_F(PrefsStoreTest, AKillInsideABatchKeepsNoneOfItsWritesAndAFinishedOneKeepsAll) {
    PrefsStore::Close();
    // The order matters: the killed round leaves no keys behind for the next one. The other way
    // round, A and B from the finished batch would still be there when the killed round expects
    // neither.
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "batch finished" : "killed inside the batch");
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (!PrefsStore::Open(dir)) ::_exit(2);
            {
                PrefsStore::Batch batch;
                PrefsStore::SetInt("A", 1);
                {
                    PrefsStore::Batch inner;  // nested: only the outer one commits
                    PrefsStore::SetInt("B", 2);
                }
                // Both batch objects matter here: the inner one has ended, the outer one is still
                // alive. In the other round the outer scope ends first and the kill follows
                // without a Close, so leaving the scope must be enough to commit.
                if (!finish) ::raise(SIGKILL);
            }
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(PrefsStore::Open(dir));
        EXPECT_EQ(PrefsStore::HasKey("A"), finish);
        EXPECT_EQ(PrefsStore::HasKey("B"), finish);
        PrefsStore::Close();
    }
    ASSERT_TRUE(PrefsStore::Open(dir));
}

TEST_F(PrefsStoreTest, FlushLeavesEverythingInTheDatabaseFileItself) {
    // Not flushed by itself; it has to reach the main file along with the list's flush.
    PrefsStore::SetInt("scalar", 41);
    game::LocalDataManager::SetList<int32_t>("list", {1, 2});  // a list save flushes
    // Only the main file, as if the -wal had been lost.
    auto copy = testsupport::UniqueTempDir("flushcopy");
    fs::copy_file(dir / PrefsStore::FileName, copy / PrefsStore::FileName);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((copy / PrefsStore::FileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Ordering by key fixes the rows: "list" comes first with its text, then "scalar" with 41.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key IN ('scalar', 'list') ORDER BY key",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "[1,2]");
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 41);
    sqlite3_finalize(st);
    sqlite3_close(db);
    fs::remove_all(copy);
}

// A folder named like a SQLite URI is still a folder.
TEST_F(PrefsStoreTest, ADataFolderStartingWithFileColonIsAnOrdinaryPath) {
    PrefsStore::Close();
    const fs::path before = fs::current_path();
    // The path must be relative to begin with "file:", so the working directory moves into the
    // test's folder first.
    fs::current_path(dir);
    const bool opened = PrefsStore::Open("file:data?mode=memory");
    const bool wrote = PrefsStore::SetInt("PassCount", 9);
    PrefsStore::Close();
    // The working directory belongs to the whole process, so it is put back before any check that
    // could leave the test early.
    fs::current_path(before);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(wrote);
    // Had the name been read as a URI, mode=memory would have kept the data off the disk and no
    // such file would exist.
    ASSERT_TRUE(fs::is_regular_file(dir / "file:data?mode=memory" / PrefsStore::FileName));
    ASSERT_TRUE(PrefsStore::Open(dir / "file:data?mode=memory"));
    EXPECT_EQ(PrefsStore::GetInt("PassCount"), 9);
}

enum class Unwritable { FolderIsAFile, DiskFull };

struct SaveFailureCase {
    const char* name;
    Unwritable how;
};

void PrintTo(const SaveFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreSaveFailureTest : public PrefsTest, public ::testing::WithParamInterface<SaveFailureCase> {};

// Many writes that cannot reach the disk: one log line and one tip, however many there are.
TEST_P(PrefsStoreSaveFailureTest, IsReportedOnceInTheLogAndOnceToThePlayer) {
    // Plain integers only, so that the child can send the struct through the pipe as raw bytes.
    struct Outcome {
        int errors = 0, tips = 0, saveFailed = 0;
    };
    auto run = [&](Unwritable how) {
        Outcome out;
        LogCapture log;
        if (how == Unwritable::FolderIsAFile) {
            PrefsStore::Close();
            WriteAll(dir / "plain-file", "x");
            // A folder can't be created below a regular file, so Open has to fail.
            EXPECT_FALSE(PrefsStore::Open(dir / "plain-file" / "data"));
        } else {
            // The file size limit stands in for a full disk: writes past it fail with EFBIG.
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {
                16384, 16384
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Installed after the failure at Open: the tip still comes, once.
        PrefsStore::SetSaveFailedHandler([&] { ++out.tips; });
        // 60 values of 3000 bytes are 180000 bytes, far beyond the 16384 allowed in the full-disk
        // case. With the six flushes there are many chances to fail, and all of them together may
        // give one error.
        for (int i = 0; i < 60; ++i) {
            PrefsStore::SetString("key" + std::to_string(i), std::string(3000, 'v'));
            if (i % 10 == 0) PrefsStore::Flush();
        }
        // Installing a handler again after the failure was reported must not bring a second tip.
        PrefsStore::SetSaveFailedHandler([&] { ++out.tips; });
        out.errors = log.Count(engine::log::Level::Error);
        out.saveFailed = PrefsStore::SaveFailed() ? 1 : 0;
        // The handler refers to the local `out`, so it is removed before this function returns.
        PrefsStore::SetSaveFailedHandler(nullptr);
        return out;
    };

    Outcome out;
    if (GetParam().how == Unwritable::DiskFull) {
        // In a child, so that the limit on file sizes ends with it.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Check failures inside the child don't reach the parent's results, so the counts
            // travel back and are checked there.
            Outcome child = run(Unwritable::DiskFull);
            ::_exit(::write(fds[1], &child, sizeof child) == sizeof child ? 0 : 1);
        }
        ::close(fds[1]);
        // If the child ends without writing, this returns 0 and the test fails rather than waits,
        // because the parent has closed its own write end.
        ASSERT_EQ(::read(fds[0], &out, sizeof out), static_cast<ssize_t>(sizeof out));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        out = run(GetParam().how);
    }
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(out.tips, 1);
    EXPECT_EQ(out.saveFailed, 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreSaveFailureTest,
                         ::testing::Values(SaveFailureCase{"FolderIsAFile", Unwritable::FolderIsAFile},
                                           SaveFailureCase{"DiskFull", Unwritable::DiskFull}),
                         [](const auto& p) { return std::string(p.param.name); });
