#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
}

namespace eng {

// A failed open or statement; what() carries SQLite's own message.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using DbValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One result row by column name.
class DbRow {
public:
    std::map<std::string, DbValue> columns;

    bool has(const std::string& col) const { return columns.count(col) != 0; }
    const DbValue& get(const std::string& col) const; // DbError when the column is missing
    bool isNull(const std::string& col) const;
    // NULL reads as 0 or ""; numbers and text convert as SQLite would print or read them
    // (a text that is no whole number is a DbError).
    std::int64_t getInt(const std::string& col) const;
    double getReal(const std::string& col) const;
    std::string getText(const std::string& col) const;
};

// One connection, opened (or the file created) on construction and closed with the object.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    const std::string& path() const { return path_; }
    // Runs one statement with bound parameters ("?" placeholders, in order); without parameters
    // several statements separated by ";" may be given. Returns the number of rows changed.
    int execute(const std::string& sql, const std::vector<DbValue>& params = {});
    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params = {});

private:
    std::string path_;
    std::unique_ptr<SQLite::Database> db_;
};

} // namespace eng
