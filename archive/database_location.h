#pragma once
// Where the reading archive lives: an SQLite file (the default, in the user's
// data folder) or a PostgreSQL server named by a URL,
// postgresql://user[:password]@host[:port]/database.

#include <QString>
#include <optional>

namespace archive {

struct DatabaseLocation {
    QString driver;  // "QSQLITE" or "QPSQL"
    QString path;    // SQLite file
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
    // How messages name the database: the file, or the URL without its password.
    QString displayName() const;
    bool isPostgres() const { return driver == QLatin1String("QPSQL"); }
};

// The environment variable that names the archive when no --db is given.
inline constexpr const char* kArchiveEnvironment = "TIRS48_ARCHIVE";

// ~/.local/share/tirs48/archive.sqlite (the platform's user data folder).
QString defaultArchivePath();

// An empty text means the environment variable, then the default file. A text
// without a scheme, or sqlite:///path, is an SQLite file.
std::optional<DatabaseLocation> parseDatabaseUrl(const QString& url, QString& error);

}  // namespace archive
