/*
 * Runs SQL over one SQLite connection and hands results back as rows of typed values keyed by
 * column name. Parameters are bound in order, and rows are copied out in full before their
 * statement ends, so they stay usable afterwards. SQLite's exceptions leave as DbError. The row
 * getters convert between whole numbers, reals and text on reading.
 */
#include "Database.h"

#include <charconv>

#include <SQLiteCpp/SQLiteCpp.h>

namespace eng {
namespace {

void bindAll(SQLite::Statement& st, const std::vector<DbValue>& params) {
    // SQLite numbers placeholders from 1, not 0.
    int i = 1;
    for (const DbValue& p : params) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The variant's type picks the call at compile time; bind with the index alone
                // sets NULL.
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    st.bind(i);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    st.bind(i, static_cast<int64_t>(v));
                else
                    st.bind(i, v);
            },
            p);
        ++i;
    }
}

} // namespace

const DbValue& DbRow::get(const std::string& col) const {
    auto it = columns.find(col);
    if (it == columns.end()) throw DbError("no column \"" + col + "\" in the row");
    return it->second;
}

bool DbRow::isNull(const std::string& col) const {
    return std::holds_alternative<std::nullptr_t>(get(col));
}

std::int64_t DbRow::getInt(const std::string& col) const {
    const DbValue& v = get(col);
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    // Drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
    if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&v)) {
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
        // The whole text must be used up: "12" gives 12, while "12a", " 12", an empty text and a
        // number beyond 64 bits throw.
        if (ec != std::errc() || p != s->data() + s->size() || s->empty())
            throw DbError("column \"" + col + "\" holds \"" + *s + "\", not a whole number");
        return n;
    }
    return 0;
}

double DbRow::getReal(const std::string& col) const {
    const DbValue& v = get(col);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* n = std::get_if<std::int64_t>(&v)) return double(*n);
    if (auto* s = std::get_if<std::string>(&v)) {
        double d = 0;
        // As strict as getInt about leftovers, but takes fractions and exponents: "1.5e3" gives
        // 1500.
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), d);
        if (ec != std::errc() || p != s->data() + s->size() || s->empty())
            throw DbError("column \"" + col + "\" holds \"" + *s + "\", not a number");
        return d;
    }
    return 0;
}

std::string DbRow::getText(const std::string& col) const {
    const DbValue& v = get(col);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        // Writes the shortest digits that read back as the same double, whatever the locale: 0.1
        // gives "0.1" and 2.0 gives "2".
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, ec == std::errc() ? p : buf);
    }
    return "";
}

Database::Database(const std::string& path) : path_(path) {
    try {
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const SQLite::Exception& e) {
        throw DbError(std::string(e.what()) + " (" + path + ")");
    }
}

// Defined here, where SQLite::Database is a complete type, which the unique_ptr needs to delete
// it.
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

int Database::execute(const std::string& sql, const std::vector<DbValue>& params) {
    // db_ is null once this object has been moved from; using it then throws instead of following
    // a null pointer.
    if (!db_) throw DbError("database is closed");
    try {
        // A prepared statement, needed for binding, runs only the first statement of its text, so
        // text without parameters goes to exec.
        if (params.empty()) return db_->exec(sql);
        SQLite::Statement st(*db_, sql);
        bindAll(st, params);
        return st.exec();
    } catch (const SQLite::Exception& e) {
        throw DbError(e.what());
    }
}

std::vector<DbRow> Database::query(const std::string& sql, const std::vector<DbValue>& params) {
    if (!db_) throw DbError("database is closed");
    std::vector<DbRow> rows;
    try {
        SQLite::Statement st(*db_, sql);
        bindAll(st, params);
        const int n = st.getColumnCount();
        while (st.executeStep()) {
            DbRow row;
            for (int i = 0; i < n; ++i) {
                SQLite::Column c = st.getColumn(i);
                // Starts as the nullptr alternative, which NULL keeps because it matches none of
                // the tests below. The type is asked for each value, as SQLite may mix types
                // within one column.
                DbValue v;
                if (c.isInteger())
                    v = std::int64_t(c.getInt64());
                else if (c.isFloat())
                    v = c.getDouble();
                else if (c.isText() || c.isBlob())
                    v = c.getString();
                // A column name given twice keeps its first value, as a record would.
                row.columns.emplace(st.getColumnName(i), std::move(v));
            }
            rows.push_back(std::move(row));
        }
    } catch (const SQLite::Exception& e) {
        throw DbError(e.what());
    }
    return rows;
}

} // namespace eng
