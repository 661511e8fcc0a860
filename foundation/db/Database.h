#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class DatabaseRecipe;
class SqlDialect;
class Recordset;
struct TableInfo;

// One open catalogue database: a SQLite file (WAL mode, busy timeout 5 s, foreign keys off) or
// a schema on a PostgreSQL server named by a URI
//   postgresql://user:password@host:port/dbname?schema=name&sslmode=require
// (the schema defaults to public; other parameters go to the client library as they are).
// SQL handed to it is written in the catalogue dialect and translated by its SqlDialect.
// Every failure throws KernelError (DatabaseError for a failed statement) whose text carries
// the driver's message and the SQL. Recordsets and queries must not outlive their Database.
class Database
{
public:
    enum class OpenMode { Existing, Create };

    // Opens a database. A SQLite path that does not exist is refused unless mode is Create
    // (which makes an empty file); a file that is not a database is always refused with
    // "'<path>' is not a database". On a server, Create also creates the schema.
    static std::unique_ptr<Database> Open(const QString& location, OpenMode mode = OpenMode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The location as opened; a server URI is shown without its password.
    QString Location() const;
    const SqlDialect& Dialect() const;
    QSqlDatabase Connection() const;

    // Runs a statement in catalogue dialect.
    void Execute(const QString& sql);
    // Runs a query in catalogue dialect with positional binds (?); the query is active and
    // forward-only.
    QSqlQuery Query(const QString& sql, const QVariantList& binds = {});
    // The same in the engine's own SQL, untranslated (schema statements, engine pragmas).
    void ExecuteNative(const QString& sql);
    QSqlQuery QueryNative(const QString& sql, const QVariantList& binds = {});
    // Opens a table name or an SQL text as a dynaset.
    std::unique_ptr<Recordset> OpenRecordset(const QString& tableOrSql);
    // Field names, declared sizes and kinds of a table, read from the store once and cached
    // (the reference stays valid until a schema statement or Attach). Throws KernelError when
    // there is no such table or view.
    const TableInfo& Table(const QString& name);
    bool HasTable(const QString& name);

    // Makes the tables of a second database reachable unqualified on this connection, behind
    // this database's own: SQLite attaches the file under alias; on a server the location's
    // schema (same server and database) joins the search path.
    void Attach(const QString& location, const QString& alias);

    // How to open another connection like this one (the same location, the same databases
    // attached), on another thread; see DatabaseRecipe.
    DatabaseRecipe Recipe() const;

    // Runs body in one transaction: commit on return, roll back and rethrow on a throw.
    // A busy database (SQLite) or a serialization failure or deadlock (server) runs the body
    // again, a few times at most; a transaction inside another is part of the outer one.
    void Transaction(const std::function<void()>& body);

    // A text that changes whenever committed data may have changed since it was last read,
    // by this connection or another; empty when the engine cannot tell (then assume changed).
    QString ChangeStamp();

private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    QSqlQuery Run(const QString& engineSql, const QVariantList& binds);
    void RunTransaction(const std::function<void()>& body);
    std::unique_ptr<Impl> d;
};
