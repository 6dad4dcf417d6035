#include "game/save/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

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
    EXPECT_TRUE(PrefsStore::SetString(nasty, std::string("with\0nul", 8)));
    EXPECT_TRUE(PrefsStore::SetString("digits", "42"));

    Restart();
    EXPECT_EQ(PrefsStore::GetInt("i"), -7);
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

TEST_F(PrefsStoreTest, UseBeforeOpenKeepsValuesInMemory) {
    PrefsStore::Close();
    LogCapture log;
    EXPECT_TRUE(PrefsStore::SetInt("k", 3));
    EXPECT_EQ(PrefsStore::GetInt("k"), 3);
    EXPECT_TRUE(PrefsStore::Path().empty());
    ASSERT_TRUE(PrefsStore::Open(dir));
    EXPECT_FALSE(PrefsStore::HasKey("k"));
}

struct DamageCase {
    const char* name;
    bool truncate;  // else garbage
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const fs::path file = dir / PrefsStore::FileName;
    std::string wal;
    if (GetParam().truncate) {
        for (int i = 0; i < 3000; ++i) PrefsStore::SetString("key" + std::to_string(i), std::string(40, 'x'));
        ASSERT_TRUE(PrefsStore::Flush());
        PrefsStore::Close();
        std::string whole = ReadAll(file);
        ASSERT_GT(whole.size(), 60000u);
        WriteAll(file, whole.substr(0, whole.size() / 2));
    } else {
        PrefsStore::Close();
        engine::Random rng(77);
        std::string junk(8192, '\0');
        for (auto& c : junk) c = static_cast<char>(rng.Next() & 0xff);
        WriteAll(file, junk);
        wal = "not a log";
        WriteAll(file.string() + "-wal", wal);
        WriteAll(file.string() + "-shm", "not a shared-memory index");
    }
    const std::string original = ReadAll(file);

    {
        LogCapture log;
        EXPECT_TRUE(PrefsStore::Open(dir));
        EXPECT_EQ(log.Count(engine::log::Level::Error), 1);
        EXPECT_EQ(log.Containing("moved aside"), 1);
    }
    EXPECT_FALSE(PrefsStore::HasKey("key1"));
    EXPECT_EQ(PrefsStore::GetInt("PassCount").value_or(1), 1);
    EXPECT_EQ(game::GameData::Get().PassCount.Value(), 1);

    auto moved = MovedAside(dir);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ReadAll(moved.front()), original);  // kept byte for byte, never deleted
    if (!GetParam().truncate) {
        ASSERT_EQ(moved.size(), 3u);
        // Sorted: "...sqlite3", "-shm", "-wal". The -shm is only an index SQLite rebuilds.
        EXPECT_EQ(moved[1].string(), moved[0].string() + "-shm");
        EXPECT_EQ(moved[2].string(), moved[0].string() + "-wal");
        EXPECT_EQ(ReadAll(moved[2]), wal);
    }

    // The fresh store works and keeps what it is given.
    EXPECT_TRUE(PrefsStore::SetInt("PassCount", 5));
    game::GameData::Reset();
    Restart();
    EXPECT_EQ(PrefsStore::GetInt("PassCount"), 5);
    EXPECT_EQ(MovedAside(dir).size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreDamageTest,
                         ::testing::Values(DamageCase{"Truncated", true}, DamageCase{"Garbage", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrefsStoreTest, ASecondWriterWaitsInsteadOfFailing) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / PrefsStore::FileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(PrefsStore::SetInt("k", 1));
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(PrefsStore::GetInt("k"), 1);
}

// A child process writes and acknowledges each write over a pipe; it is killed with SIGKILL after
// a drawn number of acknowledgements, usually in the middle of a later write. Every acknowledged
// value must read back.
TEST_F(PrefsStoreTest, AcknowledgedWritesSurviveSigkill) {
    PrefsStore::Close();  // the child opens its own connection
    engine::Random rng(20240611);
    for (int round = 0; round < 12; ++round) {
        const int killAfter = rng.Range(1, 300);
        const int base = round * 100000;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            if (!PrefsStore::Open(dir)) ::_exit(2);
            for (int i = base;; ++i) {
                std::string n = std::to_string(i);
                bool ok = PrefsStore::SetInt("int/" + n, i) && PrefsStore::SetString("str/" + n, "v" + n) &&
                          PrefsStore::SetFloat("float/" + n, static_cast<float>(i) + 0.5f) &&
                          PrefsStore::SetInt("counter", i);
                if (ok && i % 25 == 0) ok = PrefsStore::Flush();
                if (!ok) ::_exit(3);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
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
        EXPECT_GE(PrefsStore::GetInt("counter").value_or(-1), acked.back());
        PrefsStore::Close();
    }
    ASSERT_TRUE(PrefsStore::Open(dir));
}

TEST_F(PrefsStoreTest, FlushLeavesEverythingInTheDatabaseFileItself) {
    PrefsStore::SetInt("scalar", 41);
    game::LocalDataManager::SetList<int32_t>("list", {1, 2});  // a list save flushes
    // Only the main file, as if the -wal had been lost.
    auto copy = testsupport::UniqueTempDir("flushcopy");
    fs::copy_file(dir / PrefsStore::FileName, copy / PrefsStore::FileName);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((copy / PrefsStore::FileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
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
