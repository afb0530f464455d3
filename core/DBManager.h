#pragma once
#include <engine/Database.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Row records of the local database.
class ActiveUser {
public:
    std::string name;
    std::string photo;
    int identifier = 0;
    std::string toString() const; // "[name=...]"
};

class FavoritesLessons {
public:
    int age = 0, trimestre = 0, unidad = 0, lesson = 0;
    std::string toString() const; // "[age=...]"
};

class Marcadores {
public:
    int usuario = 0, puntuacion = 0, level = 0;
    std::string ficha, cuaderno;
    std::string toString() const;
};

class RecordPaqueteDescargado {
public:
    std::string idPaquete;
    std::string toString() const;
};

class RecordScore {
public:
    int userID = 0;
    std::string workbook; // notebook code
    std::string sheet;
    int level = 0;
    int stars = 0;
};

// Access to "tempDatabase.db" in the data folder; each user makes its own. Construction copies the
// packaged database into place when it is missing and opens the connection. Statement failures of
// the operations (other than CreateDatabase) throw eng::DbError.
class DBManager {
public:
    DBManager();

    static std::string GetDatabaseName() { return "tempDatabase.db"; }
    // The database path in the data folder.
    static std::string databasePath();
    // Where the packaged copy is read from.
    static std::string packagedDatabaseUrl();

    void CreateDatabase();
    bool GetFavoritesLessons(int age, int trimestre, int unidad, int lesson);
    bool ToggleAsFavoriteLesson(int age, int trimestre, int unidad, int lesson);
    // nullopt when the table has no row.
    std::optional<std::vector<ActiveUser>> GetActiveUserFromBD();
    void updateUser(const std::string& name, const std::string& photo, int id);
    void deleteUser(int id);
    bool SaveRecordScore(const RecordScore& rec);
    // Whether its statements succeeded.
    bool SaveActiveUserBD();

    eng::Database& connection() { return *_connection; }

private:
    std::unique_ptr<eng::Database> _connection;
};
