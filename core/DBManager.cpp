/*
 * Keeps users, favourite lessons and scores in a local SQLite file through one connection held for
 * the object's lifetime. Construction puts the packaged copy in place if needed and then opens the
 * file; it does not create tables, so CreateDatabase has to run before the other operations when
 * the file may lack them. Those operations bind their values to placeholders, which makes the
 * order of each value list part of its contract. Scores and the active user's settings take their
 * data from GameState at the moment of the call.
 */
#include "DBManager.h"

#include "GameState.h"
#include "UtilitiesViewers.h"

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Url.h>

#include <filesystem>

namespace {

// A result row fills the fields whose columns it has; other columns are ignored.
void fill(const eng::DbRow& row, const char* col, int& out) {
    if (row.has(col)) out = int(row.getInt(col));
}
void fill(const eng::DbRow& row, const char* col, std::string& out) {
    if (row.has(col)) out = row.getText(col);
}

ActiveUser activeUserFrom(const eng::DbRow& row) {
    ActiveUser u;
    fill(row, "name", u.name);
    fill(row, "photo", u.photo);
    fill(row, "identifier", u.identifier);
    return u;
}

// The order here must match the placeholders of kFavoriteWhere and the column list of the INSERT
// in ToggleAsFavoriteLesson. All four are integers, so a swapped pair would bind without an error
// and address another lesson.
std::vector<eng::DbValue> key(int age, int trimestre, int unidad, int lesson) {
    return {std::int64_t(age), std::int64_t(trimestre), std::int64_t(unidad), std::int64_t(lesson)};
}

const char* kFavoriteWhere = " WHERE age=? AND trimestre=? AND unidad=? AND lesson=?;";

} // namespace

std::string ActiveUser::toString() const {
    return "[name=" + name + "]";
}
std::string FavoritesLessons::toString() const {
    return "[age=" + std::to_string(age) + "]";
}
std::string Marcadores::toString() const {
    return "[usuario=" + std::to_string(usuario) + ", puntuacion=" + std::to_string(puntuacion) +
           ", level=" + std::to_string(level) + ", ficha=" + ficha + ", cuaderno=" + cuaderno + "]";
}
std::string RecordPaqueteDescargado::toString() const {
    return "[idPaquete=" + idPaquete + "]";
}

std::string DBManager::databasePath() {
    return eng::Files::dataDir() + "/" + GetDatabaseName();
}

// The packaged database is an entry inside the application package, not a file of its own, so it
// is addressed with a jar URL and read through eng::load.
std::string DBManager::packagedDatabaseUrl() {
    return std::string("jar:file://") + UtilitiesViewers::kPackagePath + "!/assets/" + GetDatabaseName();
}

DBManager::DBManager() {
    const std::string path = databasePath();
    // With an error code file_size does not throw. If the size cannot be read it returns the
    // largest value, not 0, so the existing file is kept.
    std::error_code sizeError;
    // An empty file is what a failed first start leaves: the packaged copy is written over it.
    if (!eng::Files::exists(path) || std::filesystem::file_size(path, sizeError) == 0) {
        eng::Log::info("Database not in Persistent path");
        // The folder must exist before the copy is written and before SQLite opens a file in it.
        eng::Files::createDirectories(eng::Files::dataDir());
        auto request = eng::load(packagedDatabaseUrl());
        // A failed copy leaves no file: SQLite then creates an empty one and CreateDatabase adds
        // the tables. The copy goes through a temporary file so a half-written one never stays.
        if (!request->error.empty()) {
            eng::Log::error("Database copy failed: " + request->error);
        } else if (!eng::Files::writeAtomic(path, request->bytes())) {
            eng::Log::error("Database copy failed: cannot write " + path);
        } else {
            eng::Log::info("Database written");
        }
    }
    // Opened only after the copy: a connection opened earlier would already have the file in use
    // while the copy replaces it.
    _connection = std::make_unique<eng::Database>(path);
    eng::Log::info("Final PATH: " + path);
}

void DBManager::CreateDatabase() {
    // Every table the app reads: a database left empty or cut short by a bad first start is completed.
    struct Table {
        const char* sql;
        const char* status;
    };
    // IF NOT EXISTS lets this run at every start: a table that is present keeps its rows and its
    // columns, so a column added here does not reach databases that already have the table.
    static const Table tables[] = {
        {"CREATE TABLE IF NOT EXISTS ActiveUser (name TEXT, photo TEXT, identifier INTEGRER, age INTEGRER);",
         "Usuario activo."},
        {"CREATE TABLE IF NOT EXISTS FavoritesLessons (age INTEGER, trimestre INTEGER, unidad INTEGER, "
         "lesson INTEGER);",
         "PrizesByUser."},
        {"CREATE TABLE IF NOT EXISTS Marcadores (usuario INTEGER, cuaderno TEXT, ficha TEXT, puntuacion "
         "INTEGER, "
         "level INTEGER);",
         "Marcadores."},
    };
    std::string status;
    for (const auto& t : tables) {
        // Each table has its own try, so one that fails is logged and the next ones are still
        // attempted.
        try {
            _connection->execute(t.sql);
            status += std::string("\nTable created: ") + t.status;
        } catch (const std::exception& ex) {
            eng::Log::error(std::string("Database table ") + t.status + " not created: " + ex.what());
        }
    }
    eng::Log::info(" >>>>>>>>>> Mensaje de base de datos: " + status);
}

// One matching row is enough; duplicates do not change the answer.
bool DBManager::GetFavoritesLessons(int age, int trimestre, int unidad, int lesson) {
    return !_connection
                ->query(std::string("SELECT * FROM FavoritesLessons") + kFavoriteWhere,
                        key(age, trimestre, unidad, lesson))
                .empty();
}

// Returns the new state, not success: for a lesson without a row it inserts one and gives true,
// and a second call with the same four numbers deletes it and gives false. A failed statement
// throws instead.
bool DBManager::ToggleAsFavoriteLesson(int age, int trimestre, int unidad, int lesson) {
    if (!GetFavoritesLessons(age, trimestre, unidad, lesson)) {
        _connection->execute("INSERT INTO FavoritesLessons (age,trimestre,unidad,lesson) VALUES (?,?,?,?);",
                             key(age, trimestre, unidad, lesson));
        return true;
    }
    // Removes all rows of the lesson, so duplicates cannot leave it marked as a favourite.
    _connection->execute(std::string("DELETE FROM FavoritesLessons") + kFavoriteWhere,
                         key(age, trimestre, unidad, lesson));
    return false;
}

std::optional<std::vector<ActiveUser>> DBManager::GetActiveUserFromBD() {
    if (_connection->query("SELECT * FROM ActiveUser;").empty()) return std::nullopt;
    std::vector<ActiveUser> users;
    // The loop keeps the temporary result alive until it ends. Columns missing from a row leave
    // the defaults of ActiveUser.
    for (auto& row : _connection->query("SELECT * FROM ActiveUser;"))
        users.push_back(activeUserFrom(row));
    return users;
}

// Deleting first makes one call serve both a new and a known id, and leaves a single row for that
// id even if there were several.
void DBManager::updateUser(const std::string& name, const std::string& photo, int id) {
    _connection->execute("DELETE FROM ActiveUser WHERE identifier=?;", {std::int64_t(id)});
    _connection->execute("INSERT INTO ActiveUser (name,photo,identifier) VALUES (?,?,?);",
                         {name, photo, std::int64_t(id)});
}

// An id without a row is no error: the statement simply deletes nothing.
void DBManager::deleteUser(int id) {
    _connection->execute("DELETE FROM ActiveUser WHERE identifier=?;", {std::int64_t(id)});
}

// Keeps the best result per user, notebook, sheet and level, and returns whether the table was
// changed. With 2 stars stored, a new 3 is written and gives true, while a new 2 or 1 leaves the
// row alone and gives false.
bool DBManager::SaveRecordScore(const RecordScore& rec) {
    // The score is filed under the active user of GameState; rec.userID is not read.
    const std::int64_t user = GameState::Instance().activeUserID;
    const std::vector<eng::DbValue> where{user, rec.workbook, rec.sheet, std::int64_t(rec.level)};
    auto rows = _connection->query(
        "SELECT * FROM Marcadores WHERE usuario=? AND cuaderno=? AND ficha=? AND level=?;", where);
    if (rows.empty()) {
        eng::Log::info("No tiene, hay que insertar SaveRecordScore");
        _connection->execute(
            "INSERT INTO Marcadores (usuario,cuaderno,ficha,puntuacion,level) VALUES (?,?,?,?,?);",
            {user, rec.workbook, rec.sheet, std::int64_t(rec.stars), std::int64_t(rec.level)});
        return true;
    }
    if (rows.back().getInt("puntuacion") >= rec.stars) return false;
    // The new score fills the placeholder in SET, then the four search values follow in the same
    // order as in the SELECT.
    std::vector<eng::DbValue> params{std::int64_t(rec.stars)};
    params.insert(params.end(), where.begin(), where.end());
    _connection->execute(
        "UPDATE Marcadores SET puntuacion=? WHERE usuario=? AND cuaderno=? AND ficha=? AND level=?;", params);
    return true;
}

bool DBManager::SaveActiveUserBD() {
    const GameState& gs = GameState::Instance();
    const std::vector<eng::DbValue> values{std::int64_t(gs.activeUserAge),
                                           std::int64_t(gs.activeUserTrimestre),
                                           std::int64_t(gs.activeUserUnit)};
    // The lookup and the write share this try, so a DbError from either is logged and becomes
    // false instead of reaching the caller.
    try {
        if (_connection->query("SELECT * FROM ActiveUser;").empty())
            _connection->execute("INSERT INTO ActiveUser (age,trimestre,unidad) VALUES (?,?,?);", values);
        else
            _connection->execute("UPDATE ActiveUser SET age=?, trimestre=?, unidad=? ;", values);
        return true;
    } catch (const eng::DbError& ex) {
        eng::Log::error(std::string("SaveActiveUserBD: ") + ex.what());
        return false;
    }
}
