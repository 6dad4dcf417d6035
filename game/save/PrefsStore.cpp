#include "game/save/PrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <string>
#include <system_error>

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
    if (!r.ok) engine::log::Error("偏好存储无法在内存中打开: " + r.error);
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
        LogStoreError(c.db, rc, "write", key);
        return false;
    }
    return true;
}

}  // namespace

bool PrefsStore::Open(const std::filesystem::path& folder) {
    auto& s = S();
    s.conn.Close();
    s.path.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto file = folder / FileName;

    auto r = TryOpen(file.string(), s.conn);
    if (!r.ok && r.damaged) {
        std::string movedTo;
        bool moved = MoveAside(file, movedTo);
        engine::log::Error("偏好存储已损坏 (" + r.error + "), " +
                           (moved ? "moved aside to " + movedTo : "could not move it aside") +
                           "; starting from defaults");
        if (moved) r = TryOpen(file.string(), s.conn);
    }
    if (!r.ok) {
        engine::log::Error("Cannot open preferences store " + file.string() + ": " + r.error +
                           "; values are kept in memory only this run");
        OpenMemoryConnection();
        return false;
    }
    s.path = file;
    return true;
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
        LogStoreError(c.db, rc, "delete", key);
        return false;
    }
    return true;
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
        LogStoreError(s.conn.db, rc, "flush", "*");
        return false;
    }
    // Then move what it can into the database file (synced when complete); busy is fine here.
    rc = sqlite3_wal_checkpoint_v2(s.conn.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        LogStoreError(s.conn.db, rc, "checkpoint", "*");
        return false;
    }
    return true;
}

}  // namespace game
