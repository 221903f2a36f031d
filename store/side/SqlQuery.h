#pragma once
// One prepared statement on the side store's SQLite file, finalized when it goes. Values reach
// the SQL only as bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <string>

class CSqlQuery {
public:
    CSqlQuery(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~CSqlQuery() { sqlite3_finalize(m_stmt); }
    CSqlQuery(const CSqlQuery&) = delete;
    CSqlQuery& operator=(const CSqlQuery&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    void Int(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Text(int i, const std::string& v) {
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(m_stmt); }
    int64_t ColInt(int i) const { return sqlite3_column_int64(m_stmt, i); }
    std::string ColText(int i) const {
        const unsigned char* p = sqlite3_column_text(m_stmt, i);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
