#include "game/save/PrefsStore.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int BusyTimeoutMs = 5000;

const char* const SchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
const char* const SelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
const char* const UpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
const char* const DeleteSql = "DELETE FROM prefs WHERE key = ?1";

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    void Close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        select = upsert = remove = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct State {
    ~State() { conn.Close(); }
    Connection conn;
    std::filesystem::path path;  // empty when in memory
    bool warnedImplicit = false;
    bool saveFailed = false;
    bool handlerCalled = false;
    int batchDepth = 0;
    std::function<void()> saveFailedHandler;
};

State& S() {
    static State state;
    return state;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

struct OpenResult {
    bool ok = false;
    bool damaged = false;
    std::string error;
};

// Opens and checks one database file; on failure the connection is closed again.
OpenResult TryOpen(const std::string& file, Connection& conn) {
    OpenResult result;
    auto fail = [&](int rc, std::string what) {
        result.damaged = IsDamage(rc);
        result.error = std::move(what) + ": " + ErrorText(conn.db, rc);
        conn.Close();
        return result;
    };
    int rc = sqlite3_open_v2(file.c_str(), &conn.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(conn.db, 1);
    sqlite3_busy_timeout(conn.db, BusyTimeoutMs);
    // Until the file has passed its checks, closing must neither checkpoint into it nor delete
    // its -wal: a damaged store is moved aside exactly as it was found.
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // WAL: a commit is one append to the log, so a killed process never loses a returned write.
    if (file != ":memory:") {
        rc = sqlite3_exec(conn.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "journal mode");
        rc = sqlite3_exec(conn.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
    }

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(conn.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "quick check");
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!verdict.empty()) verdict += "; ";
        verdict += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc, "quick check");
    if (verdict != "ok") {
        conn.Close();
        if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";  // the first faults say enough
        result.damaged = true;
        result.error = "quick check: " + verdict;
        return result;
    }

    rc = sqlite3_exec(conn.db, SchemaSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    // A file with a table of the same name but another shape is not ours to read.
    rc = sqlite3_prepare_v3(conn.db, SelectSql, -1, SQLITE_PREPARE_PERSISTENT, &conn.select, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(conn.db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &conn.upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(conn.db, DeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &conn.remove, nullptr);
    if (rc != SQLITE_OK) {
        bool damaged = (rc & 0xff) == SQLITE_ERROR || IsDamage(rc);
        fail(rc, "statements");
        result.damaged = damaged;
        return result;
    }
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.ok = true;
    return result;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the database and its -wal/-shm files aside under one timestamped name; never deletes.
bool MoveAside(const std::filesystem::path& file, std::string& movedTo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto dir = file.parent_path();
    std::string base = file.stem().string() + "-damaged-" + Stamp();
    fs::path target;
    for (int n = 0; n < 1000; ++n) {
        std::string name = base;
        if (n) name.append("-").append(std::to_string(n));
        name.append(file.extension().string());
        target = dir / name;
        if (!fs::exists(target, ec) && !fs::exists(target.string() + "-wal", ec)) break;
    }
    bool ok = true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target.string() + suffix, ec);
        if (ec) ok = false;
    }
    movedTo = target.string();
    return ok;
}

void OpenMemoryConnection() {
    auto& s = S();
    s.conn.Close();
    s.path.clear();
    auto r = TryOpen(":memory:", s.conn);
    if (!r.ok) engine::log::Error("Preferences store cannot open even in memory: " + r.error);
}

Connection& Conn() {
    auto& s = S();
    if (!s.conn.db) {
        if (!s.warnedImplicit) {
            engine::log::Warn("Preferences store used before Open(); keeping values in memory only");
            s.warnedImplicit = true;
        }
        OpenMemoryConnection();
    }
    return s.conn;
}

void LogStoreError(sqlite3* db, int rc, std::string_view what, std::string_view key) {
    engine::log::Error(std::string("Preferences store ") + std::string(what) + " failed for key \"" +
                       std::string(key) + "\": " + ErrorText(db, rc));
}

void NotifySaveFailed() {
    auto& s = S();
    if (!s.saveFailed || s.handlerCalled || !s.saveFailedHandler) return;
    s.handlerCalled = true;
    auto handler = s.saveFailedHandler;  // the handler may replace itself
    handler();
}

// The first failure to keep data on disk is logged and shown to the player; the rest would only
// repeat it once per write.
void SaveFailure(const std::string& what) {
    auto& s = S();
    if (s.saveFailed) return;
    s.saveFailed = true;
    engine::log::Error("Preferences store cannot save: " + what +
                       "; progress from now on may be lost (further failures are not logged)");
    NotifySaveFailed();
}

void WriteFailure(sqlite3* db, int rc, std::string_view what, std::string_view key) {
    SaveFailure(std::string(what) + " of key \"" + std::string(key) + "\" failed: " + ErrorText(db, rc));
}

// Text from a damaged page that is not valid UTF-8, or holds control characters other than
// white space, is a scribble rather than anything the game wrote.
bool PlausibleText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
            ++i;
            continue;
        }
        size_t len = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

struct SalvagedRow {
    std::string key;
    int kind = 0;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

// A row from a damaged file is taken only when it is whole: a text key and a value of the kind
// it claims (a cut-off page reads as empty rows).
std::optional<SalvagedRow> ReadSalvagedRow(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        return std::nullopt;
    SalvagedRow row;
    row.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    row.kind = sqlite3_column_int(st, 1);
    row.type = sqlite3_column_type(st, 2);
    static constexpr int expected[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT};
    if (row.kind < 0 || row.kind > 2 || row.type != expected[row.kind]) return std::nullopt;
    if (row.key.empty() || !PlausibleText(row.key)) return std::nullopt;
    if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(st, 2);
    if (row.type == SQLITE_FLOAT) row.real = sqlite3_column_double(st, 2);
    if (row.type == SQLITE_TEXT) {
        row.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        if (!PlausibleText(row.text)) return std::nullopt;
    }
    return row;
}

// Reads every whole entry of a copy: a walk in key order stops at the first damaged page, so a
// second walk comes from the other end down to where the first one stopped. The schema is
// read leniently, since a cut file fails its checks before the first row.
std::vector<SalvagedRow> ReadRows(const std::filesystem::path& copy) {
    std::vector<SalvagedRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        std::optional<std::string> lastForward;
        for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                                "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
            const bool backward = lastForward.has_value();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) break;
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto row = ReadSalvagedRow(st);
                if (!row) continue;
                if (backward && row->key <= *lastForward) break;
                if (!backward) lastForward = row->key;
                rows.push_back(std::move(*row));
            }
            sqlite3_finalize(st);
            if (!lastForward) lastForward = std::string();
        }
    }
    sqlite3_close_v2(db);
    return rows;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xff);
}

// A database header for a file of this size and page size, as SQLite writes one: the first
// 100 bytes are the only part of page 1 that is not the schema itself.
void RebuildHeader(std::string& bytes, uint32_t pageSize) {
    std::fill_n(bytes.begin(), 100, '\0');
    const char magic[] = "SQLite format 3";
    std::copy(magic, magic + sizeof magic, bytes.begin());  // with its terminating zero
    PutBigEndian(bytes, 16, pageSize == 65536 ? 1 : pageSize, 2);
    bytes[18] = bytes[19] = 1;  // rollback journal: the copy never needs its -wal
    bytes[21] = 64;
    bytes[22] = bytes[23] = 32;
    PutBigEndian(bytes, 24, 1, 4);                                               // change counter
    PutBigEndian(bytes, 28, static_cast<uint32_t>(bytes.size() / pageSize), 4);  // pages
    PutBigEndian(bytes, 40, 1, 4);                                               // schema cookie
    PutBigEndian(bytes, 44, 4, 4);                                               // schema format
    PutBigEndian(bytes, 56, 1, 4);                                               // UTF-8
    PutBigEndian(bytes, 92, 1, 4);                                               // size valid for
    PutBigEndian(bytes, 96, SQLITE_VERSION_NUMBER, 4);
}

// Reads every entry still readable from a damaged store, on a copy, so the file kept aside
// stays exactly as it was found. When even the header is gone, the copy gets a new one at
// each usual page size and the one that reads most wins.
std::vector<SalvagedRow> ReadDamaged(const std::filesystem::path& damaged) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path copy = damaged.parent_path() / (damaged.stem().string() + "-salvage.tmp");
    auto removeCopy = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix, ec);
    };
    removeCopy();
    fs::copy_file(damaged, copy, ec);
    if (ec) return {};
    if (fs::exists(damaged.string() + "-wal", ec))
        fs::copy_file(damaged.string() + "-wal", copy.string() + "-wal", ec);
    std::vector<SalvagedRow> rows = ReadRows(copy);

    if (rows.empty()) {
        std::string original;
        {
            std::ifstream in(damaged, std::ios::binary);
            original.assign(std::istreambuf_iterator<char>(in), {});
        }
        for (uint32_t pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
            if (original.size() < pageSize) continue;
            std::string bytes = original;
            RebuildHeader(bytes, pageSize);
            removeCopy();
            {
                std::ofstream out(copy, std::ios::binary);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out) break;
            }
            std::vector<SalvagedRow> found = ReadRows(copy);
            if (found.size() > rows.size()) rows = std::move(found);
        }
    }
    removeCopy();
    return rows;
}

// A store that can be read but not written (a read-only folder, a full disk): read in place,
// without the shared-memory index a read-write open would have to create. First with its log
// (exclusive locking keeps that index in memory), then, if the log cannot be opened, as an
// immutable file.
std::vector<SalvagedRow> ReadInPlace(const std::string& file, std::string& error) {
    {
        // Best: a copy with its log somewhere writable, so writes still in the log count too.
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path copy =
            fs::temp_directory_path(ec) / ("clearway-read-" + std::to_string(::getpid()) + ".sqlite3");
        auto removeCopy = [&] {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                fs::remove(copy.string() + suffix, ec);
        };
        removeCopy();
        bool copied = !ec && fs::copy_file(file, copy, ec) && !ec;
        if (copied && fs::exists(file + "-wal", ec))
            copied = fs::copy_file(file + "-wal", copy.string() + "-wal", ec) && !ec;
        std::vector<SalvagedRow> rows = copied ? ReadRows(copy) : std::vector<SalvagedRow>{};
        removeCopy();
        if (!rows.empty()) return rows;
    }
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    uri += "?immutable=1";
    std::vector<SalvagedRow> rows;
    for (bool immutable : {false, true}) {
        rows.clear();
        error.clear();
        sqlite3* db = nullptr;
        int rc = immutable
                     ? sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (auto row = ReadSalvagedRow(st)) rows.push_back(std::move(*row));
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE) error = ErrorText(db, rc);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        if (error.empty()) break;
    }
    return rows;
}

// Copies the salvaged rows into the fresh store in one transaction; the number kept.
size_t KeepSalvaged(Connection& conn, const std::vector<SalvagedRow>& rows) {
    if (rows.empty()) return 0;
    sqlite3_exec(conn.db, "BEGIN", nullptr, nullptr, nullptr);
    size_t kept = 0;
    for (const auto& row : rows) {
        sqlite3_reset(conn.upsert);
        sqlite3_bind_text(conn.upsert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(conn.upsert, 2, row.kind);
        if (row.type == SQLITE_INTEGER) sqlite3_bind_int64(conn.upsert, 3, row.integer);
        if (row.type == SQLITE_FLOAT) sqlite3_bind_double(conn.upsert, 3, row.real);
        if (row.type == SQLITE_TEXT)
            sqlite3_bind_text(conn.upsert, 3, row.text.data(), static_cast<int>(row.text.size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(conn.upsert) == SQLITE_DONE) ++kept;
        sqlite3_reset(conn.upsert);
        sqlite3_clear_bindings(conn.upsert);
    }
    if (sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return kept;
}

// Reads one entry, only when it holds the asked kind.
template <class F>
bool ReadEntry(std::string_view key, std::optional<PrefsStore::Kind> kind, F&& take) {
    auto& c = Conn();
    if (!c.select) return false;
    sqlite3_reset(c.select);
    sqlite3_bind_text(c.select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(c.select);
    bool found = false;
    if (rc == SQLITE_ROW) {
        int storedKind = sqlite3_column_int(c.select, 0);
        if (!kind || storedKind == static_cast<int>(*kind)) {
            take(c.select, storedKind);
            found = true;
        }
    } else if (rc != SQLITE_DONE) {
        LogStoreError(c.db, rc, "read", key);
    }
    sqlite3_reset(c.select);
    sqlite3_clear_bindings(c.select);
    return found;
}

template <class Bind>
bool WriteEntry(std::string_view key, PrefsStore::Kind kind, Bind&& bindValue) {
    auto& c = Conn();
    if (!c.upsert) return false;
    sqlite3_reset(c.upsert);
    sqlite3_bind_text(c.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(c.upsert, 2, static_cast<int>(kind));
    bindValue(c.upsert, 3);
    int rc = sqlite3_step(c.upsert);
    sqlite3_reset(c.upsert);
    sqlite3_clear_bindings(c.upsert);
    if (rc != SQLITE_DONE) {
        WriteFailure(c.db, rc, "write", key);
        return false;
    }
    return true;
}

}  // namespace

bool PrefsStore::Open(const std::filesystem::path& folder) {
    auto& s = S();
    s.conn.Close();
    s.path.clear();
    s.saveFailed = s.handlerCalled = false;
    std::error_code ec;
    // Absolute, so that SQLite never takes a folder named "file:..." for a URI.
    auto file = std::filesystem::absolute(folder, ec) / FileName;
    if (ec) file = folder / FileName;
    std::filesystem::create_directories(file.parent_path(), ec);
    // SQLite takes an empty file for a new store without a word; a player's progress deserves one.
    auto empty = [&ec](const std::filesystem::path& f) {
        return !std::filesystem::exists(f, ec) || std::filesystem::file_size(f, ec) == 0;
    };
    if (std::filesystem::is_regular_file(file, ec) && empty(file) && empty(file.string() + "-wal"))
        engine::log::Warn(
            "Preferences store " + file.string() +
            " was empty (0 bytes, cut off before anything was written); started afresh, kept 0 keys");

    auto r = TryOpen(file.string(), s.conn);
    if (!r.ok && r.damaged) {
        const std::string damage = r.error;
        std::string movedTo;
        bool moved = MoveAside(file, movedTo);
        if (moved) r = TryOpen(file.string(), s.conn);
        size_t kept = r.ok ? KeepSalvaged(s.conn, ReadDamaged(movedTo)) : 0;
        engine::log::Error("Preferences store was damaged (" + damage + "); " +
                           (moved ? "moved aside to " + movedTo : "could not move it aside") + "; kept " +
                           std::to_string(kept) + (kept == 1 ? " key" : " keys") +
                           " that could still be read");
    }
    if (!r.ok && !r.damaged && std::filesystem::file_size(file, ec) > 0 && !ec) {
        // Readable but not writable: play from the saved state, kept in memory this run.
        std::string readError;
        std::vector<SalvagedRow> rows = ReadInPlace(file.string(), readError);
        if (readError.empty() || !rows.empty()) {
            OpenMemoryConnection();
            const size_t kept = KeepSalvaged(s.conn, rows);
            engine::log::Warn("Preferences store " + file.string() + " can be read but not written (" +
                              r.error + "); playing from its " + std::to_string(kept) +
                              " saved keys, in memory this run" +
                              (readError.empty() ? "" : " (stopped reading at: " + readError + ")"));
            SaveFailure("cannot write " + file.string() + " (" + r.error +
                        "), values are kept in memory only this run");
            return false;
        }
    }
    if (!r.ok) {
        OpenMemoryConnection();
        SaveFailure("cannot open " + file.string() + " (" + r.error +
                    "), values are kept in memory only this run");
        return false;
    }
    s.path = file;
    if (sqlite3_db_readonly(s.conn.db, "main") == 1)
        SaveFailure("the store " + file.string() + " is read-only");
    return true;
}

std::optional<std::string> PrefsStore::CheckFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    // The longest name kept beside the store: a damaged copy's "-wal" with its stamp and number.
    constexpr size_t LongestName = sizeof("prefs-damaged-20260101-000000-999.sqlite3-wal");
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const size_t limit = vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
    const size_t length = absolute.string().size();
    if (length + LongestName >= limit)
        return "the path is " + std::to_string(length) + " bytes long; the store needs one under " +
               std::to_string(limit - LongestName);
    return std::nullopt;
}

void PrefsStore::OpenInMemory() {
    OpenMemoryConnection();
}

void PrefsStore::Close() {
    auto& s = S();
    s.conn.Close();
    s.path.clear();
}

bool PrefsStore::IsOpen() {
    return S().conn.db != nullptr;
}

bool PrefsStore::SaveFailed() {
    return S().saveFailed;
}

void PrefsStore::SetSaveFailedHandler(std::function<void()> handler) {
    S().saveFailedHandler = std::move(handler);
    NotifySaveFailed();
}

const std::filesystem::path& PrefsStore::Path() {
    return S().path;
}

std::optional<int32_t> PrefsStore::GetInt(std::string_view key) {
    std::optional<int32_t> out;
    ReadEntry(key, Kind::Integer, [&](sqlite3_stmt* st, int) {
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
        }
    });
    return out;
}

std::optional<float> PrefsStore::GetFloat(std::string_view key) {
    std::optional<float> out;
    ReadEntry(key, Kind::Float, [&](sqlite3_stmt* st, int) {
        if (sqlite3_column_type(st, 1) == SQLITE_FLOAT)
            out = static_cast<float>(sqlite3_column_double(st, 1));
    });
    return out;
}

std::optional<std::string> PrefsStore::GetString(std::string_view key) {
    std::optional<std::string> out;
    ReadEntry(key, Kind::String, [&](sqlite3_stmt* st, int) {
        if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(st, 1);
            int n = sqlite3_column_bytes(st, 1);
            out = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
        }
    });
    return out;
}

std::optional<PrefsStore::Kind> PrefsStore::KindOf(std::string_view key) {
    std::optional<Kind> out;
    ReadEntry(key, std::nullopt, [&](sqlite3_stmt*, int kind) {
        if (kind >= 0 && kind <= 2) out = static_cast<Kind>(kind);
    });
    return out;
}

std::vector<std::string> PrefsStore::Keys() {
    std::vector<std::string> keys;
    sqlite3* db = Conn().db;
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return keys;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        keys.emplace_back(reinterpret_cast<const char*>(text),
                          static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return keys;
}

bool PrefsStore::HasKey(std::string_view key) {
    return KindOf(key).has_value();
}

bool PrefsStore::SetInt(std::string_view key, int32_t value) {
    return WriteEntry(key, Kind::Integer, [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value); });
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    return WriteEntry(key, Kind::Float, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_double(st, i, static_cast<double>(value));
    });
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return WriteEntry(key, Kind::String, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PrefsStore::DeleteKey(std::string_view key) {
    auto& c = Conn();
    if (!c.remove) return false;
    sqlite3_reset(c.remove);
    sqlite3_bind_text(c.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(c.remove);
    sqlite3_reset(c.remove);
    sqlite3_clear_bindings(c.remove);
    if (rc != SQLITE_DONE) {
        WriteFailure(c.db, rc, "delete", key);
        return false;
    }
    return true;
}

PrefsStore::Batch::Batch() {
    if (S().batchDepth++ > 0) return;
    auto& c = Conn();
    if (c.db && sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::log::Warn("Preferences store could not start a batch: " +
                          ErrorText(c.db, sqlite3_errcode(c.db)));
}

PrefsStore::Batch::~Batch() {
    auto& s = S();
    if (--s.batchDepth > 0 || !s.conn.db || sqlite3_get_autocommit(s.conn.db)) return;
    const int rc = sqlite3_exec(s.conn.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        SaveFailure("commit failed: " + ErrorText(s.conn.db, rc));
        sqlite3_exec(s.conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool PrefsStore::Flush() {
    auto& s = S();
    if (!s.conn.db || s.path.empty()) return true;
    // Every commit so far sits in the -wal: syncing it makes them all survive power loss, and
    // never waits for another connection (a full checkpoint would wait for its readers).
    sqlite3_file* wal = nullptr;
    int rc = sqlite3_file_control(s.conn.db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    if (rc == SQLITE_OK && wal && wal->pMethods) rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) {
        SaveFailure("flush failed: " + ErrorText(s.conn.db, rc));
        return false;
    }
    // Then move what it can into the database file (synced when complete); busy is fine here.
    rc = sqlite3_wal_checkpoint_v2(s.conn.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        SaveFailure("checkpoint failed: " + ErrorText(s.conn.db, rc));
        return false;
    }
    return true;
}

}  // namespace game
