#pragma once
#include <QString>
#include <QStringList>

// A PostgreSQL location: postgresql://user:password@host:port/dbname?schema=name&...
// Percent-escapes are undone. The parameters host, port, user, password and dbname override
// the parts of the address (host may name a socket folder); schema (or currentSchema) names
// the schema, public when absent; every other parameter is a client-library option such as
// sslmode or connect_timeout.
//
// A station's data path on a server is such a URI, and the station's databases are found by
// joining a catalogue file name behind it, as with a folder: URI + "Sound.MDB", "User.MDB"
// or "Kernel.MDB" names the schema <station>_sound, _user or _kernel, where <station> is the
// URI's schema parameter ("korvane" when absent). So
//   postgresql://studio@db/korvane?schema=north  + "Sound.MDB"  ->  schema north_sound
class PostgresLocation
{
public:
    // The same URI with its schema parameter replaced (a station's name, or public).
    static QString WithSchema(const QString& uri, const QString& schema);
    // Whether a location text names a server rather than a file.
    static bool Names(const QString& location);
    // Throws KernelError for a malformed URI or a missing database name.
    static PostgresLocation Parse(const QString& location);

    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database;
    QString schema = QStringLiteral("public");
    QStringList options; // key='value' pairs for the client library

    // The URI without its password, for messages.
    QString Display() const;
    bool SameDatabase(const PostgresLocation& other) const;

private:
    // Takes one parameter of the URI; true when it named the schema.
    bool Apply(const QString& key, const QString& value, const QString& location);
};
