#include "foundation/db/CatalogueSchema.h"
#include "foundation/db/Database.h"
#include "foundation/db/DatabaseRecipe.h"
#include "foundation/db/PostgresLocation.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqlDialect.h"
#include "foundation/db/TableInfo.h"
#include "kernelapi/KernelError.h"
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const KernelError& e) {
        return e.Description();
    }
    return QStringLiteral("<no error>");
}

int CountOf(Database& db, const QString& table)
{
    QSqlQuery query = db.Query("SELECT COUNT(*) FROM " + table);
    return query.next() ? query.value(0).toInt() : -1;
}
}

TEST(Database, RefusesWhatIsNotADatabase)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("Sound.MDB");
    WriteFile(text, "Standard Jet DB, or anything else that is not SQLite");
    EXPECT_EQ(ErrorOf([&] { Database::Open(text); }), "'" + text + "' is not a database");
    EXPECT_EQ(ErrorOf([&] { Database::Open(text, Database::OpenMode::Create); }), "'" + text + "' is not a database");
    // A SQLite header over garbage is found out when the file is first read.
    const QString damaged = dir.filePath("User.MDB");
    WriteFile(damaged, QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x7f'));
    EXPECT_EQ(ErrorOf([&] { Database::Open(damaged); }), "'" + damaged + "' is not a database");

    const QString missing = dir.filePath("Missing.MDB");
    EXPECT_EQ(ErrorOf([&] { Database::Open(missing); }), "'" + missing + "' does not exist");
    EXPECT_FALSE(QFile::exists(missing));
    auto created = Database::Open(missing, Database::OpenMode::Create);
    EXPECT_EQ(created->Location(), missing);
    EXPECT_EQ(ErrorOf([&] { created->Attach(text, "Sound"); }), "'" + text + "' is not a database");
    EXPECT_EQ(ErrorOf([&] { Database::Open(dir.path()); }), "'" + dir.path() + "' is not a database");
}

TEST(Database, DescribesTablesOfItsOwnAndAttachedFiles)
{
    QTemporaryDir dir;
    auto sound = Database::Open(dir.filePath("Sound.MDB"), Database::OpenMode::Create);
    CatalogueSchema::CreateSoundSchema(*sound);
    CatalogueSchema::CreateSoundSchema(*sound); // creating again changes nothing
    auto kernel = Database::Open(dir.filePath("Kernel.MDB"), Database::OpenMode::Create);
    CatalogueSchema::CreateKernelSchema(*kernel);
    EXPECT_FALSE(kernel->HasTable("RMacro"));
    kernel->Attach(dir.filePath("Sound.MDB"), "Sound");
    EXPECT_TRUE(kernel->HasTable("rmacro"));

    const TableInfo& macro = kernel->Table("RMacro");
    ASSERT_EQ(macro.fields.size(), 3);
    EXPECT_EQ(macro.fields[0].name, "MacroID");
    EXPECT_EQ(macro.fields[1].name, "Index");
    EXPECT_EQ(macro.fields[1].kind, iRecordset::FieldType::Integer);
    EXPECT_EQ(macro.fields[2].size, 7);
    EXPECT_TRUE(macro.primaryKey.isEmpty());
    const TableInfo& station = kernel->Table("StationConfig");
    EXPECT_EQ(station.primaryKey, QStringList({"Station", "ID"}));
    EXPECT_EQ(kernel->Table("Filters").fields[2].size, 0) << "a stored clause has no size limit";
    EXPECT_EQ(kernel->Table("local_Discs").IndexOf("approved"), kernel->Table("remote_Discs").IndexOf("APPROVED"));
    EXPECT_THROW(kernel->Table("Nothing"), KernelError);

    kernel->ExecuteNative("CREATE VIEW Titles AS SELECT ID, Value FROM [All] WHERE Property = 'Title'");
    EXPECT_TRUE(kernel->Table("Titles").view);
    EXPECT_FALSE(kernel->Table("All").view);
}

TEST(Database, ARecipeOpensALikeConnectionOnAnotherThreadThatLeavesNoNameBehind)
{
    QTemporaryDir dir;
    auto sound = Database::Open(dir.filePath("Sound.MDB"), Database::OpenMode::Create);
    CatalogueSchema::CreateSoundSchema(*sound);
    auto kernel = Database::Open(dir.filePath("Kernel.MDB"), Database::OpenMode::Create);
    CatalogueSchema::CreateKernelSchema(*kernel);
    kernel->Attach(dir.filePath("Sound.MDB"), "Sound");
    const DatabaseRecipe recipe = kernel->Recipe();
    const auto sortedNames = [] {
        QStringList names = QSqlDatabase::connectionNames();
        names.sort();
        return names;
    };
    const QStringList names = sortedNames();

    QString seen;
    QStringList namesMeanwhile;
    std::thread worker([&] {
        try {
            const std::unique_ptr<Database> twin = recipe.Open();
            namesMeanwhile = QSqlDatabase::connectionNames();
            twin->Transaction([&] { twin->Execute("INSERT INTO Cart (ID, Descripcio, Type) VALUES ('JIN0001', 'From the twin', 'S')"); });
            QSqlQuery config = twin->Query("SELECT COUNT(*) FROM Config");
            seen = config.next() ? "config " + config.value(0).toString() : "no config";
        } catch (const KernelError& e) {
            seen = e.Description();
        }
    });
    worker.join();

    EXPECT_EQ(seen, "config " + QString::number(CountOf(*kernel, "Config"))) << "the twin reaches the first database's own tables";
    EXPECT_EQ(namesMeanwhile.size(), names.size() + 1);
    EXPECT_EQ(sortedNames(), names) << "the twin's connection was removed with it";
    QSqlQuery written = kernel->Query("SELECT Descripcio FROM Cart WHERE ID = 'JIN0001'");
    ASSERT_TRUE(written.next()) << "the twin wrote the attached database";
    EXPECT_EQ(written.value(0).toString(), "From the twin");
}

TEST(Database, ReadsDeclaredTypesOfBothEngines)
{
    const auto check = [](const QString& type, iRecordset::FieldType kind, int size) {
        const FieldInfo field = FieldInfo::FromDeclaredType("F", type);
        EXPECT_EQ(field.kind, kind) << type.toStdString();
        EXPECT_EQ(field.size, size) << type.toStdString();
    };
    using Type = iRecordset::FieldType;
    check("VARCHAR(7)", Type::Text, 7);
    check("TEXT (50)", Type::Text, 50);
    check("TEXT", Type::Text, 0);
    check("character varying(255)", Type::Text, 255);
    check("korvane_text_10", Type::Text, 10);
    check("station.korvane_text_3", Type::Text, 3);
    check("citext", Type::Text, 0);
    check("INTEGER", Type::Integer, 0);
    check("smallint", Type::Integer, 0);
    check("BOOLEAN", Type::Boolean, 0);
    check("DATETIME", Type::DateTime, 0);
    check("timestamp without time zone", Type::DateTime, 0);
    check("double precision", Type::Real, 0);
    check("interval", Type::Other, 0);
    check("", Type::Other, 0);
}

TEST(Database, TransactionsCommitOrRollBackAsAWhole)
{
    QTemporaryDir dir;
    auto db = Database::Open(dir.filePath("User.MDB"), Database::OpenMode::Create);
    CatalogueSchema::CreateUserSchema(*db);
    db->Transaction([&] {
        db->Execute("INSERT INTO Grup VALUES ('G1', 'One')");
        db->Transaction([&] { db->Execute("INSERT INTO Grup VALUES ('G2', 'Two')"); });
    });
    EXPECT_EQ(CountOf(*db, "Grup"), 2);

    const QString error = ErrorOf([&] {
        db->Transaction([&] {
            db->Execute("INSERT INTO Grup VALUES ('G3', 'Three')");
            db->Execute("INSERT INTO Grup VALUES ('g1', 'Again')");
        });
    });
    EXPECT_TRUE(error.contains("UNIQUE")) << error.toStdString();
    EXPECT_TRUE(error.contains("INSERT INTO Grup VALUES ('g1', 'Again')")) << "the error names the statement";
    EXPECT_EQ(CountOf(*db, "Grup"), 2);

    EXPECT_THROW(db->Transaction([] { throw KernelError("stop"); }), KernelError);
    db->Execute("INSERT INTO Grup VALUES ('G4', 'Four')");
    EXPECT_EQ(CountOf(*db, "Grup"), 3) << "the connection is usable after a rollback";
}

TEST(PostgresLocation, ParsesAServerUri)
{
    const PostgresLocation full =
        PostgresLocation::Parse("postgresql://radio:s%40cret@db.example:5433/korvane?schema=studio2&sslmode=require");
    EXPECT_EQ(full.user, "radio");
    EXPECT_EQ(full.password, "s@cret");
    EXPECT_EQ(full.host, "db.example");
    EXPECT_EQ(full.port, 5433);
    EXPECT_EQ(full.database, "korvane");
    EXPECT_EQ(full.schema, "studio2");
    EXPECT_EQ(full.options, QStringList({"sslmode='require'"}));
    EXPECT_FALSE(full.Display().contains("cret"));

    const PostgresLocation socket = PostgresLocation::Parse("postgres:///korvane?host=/run/postgresql");
    EXPECT_EQ(socket.host, "/run/postgresql");
    EXPECT_EQ(socket.port, 5432);
    EXPECT_EQ(socket.schema, "public");
    EXPECT_TRUE(socket.SameDatabase(PostgresLocation::Parse("postgresql:///korvane?host=/run/postgresql&schema=x")));

    EXPECT_TRUE(PostgresLocation::Names("PostgreSQL://h/db"));
    EXPECT_FALSE(PostgresLocation::Names("/data/postgresql/Sound.MDB"));
    EXPECT_THROW(PostgresLocation::Parse("postgresql://host"), KernelError);
    EXPECT_THROW(PostgresLocation::Parse("postgresql://host/db?port=99999"), KernelError);
    EXPECT_THROW(PostgresLocation::Parse("postgresql://host/db?bad option=1"), KernelError);
    const QString error = ErrorOf([] { PostgresLocation::Parse("postgresql://u:secret@host"); });
    EXPECT_FALSE(error.contains("secret")) << error.toStdString();
}

// Runs against a real server only when KORVANE_TEST_POSTGRES names a database URI whose
// schema may be created and dropped.
TEST(Database, WorksOnAPostgresServer)
{
    const QString uri = qEnvironmentVariable("KORVANE_TEST_POSTGRES");
    if (uri.isEmpty())
        GTEST_SKIP() << "KORVANE_TEST_POSTGRES is not set";
    auto db = Database::Open(uri, Database::OpenMode::Create);
    ASSERT_EQ(db->Dialect().Kind(), SqlDialect::Engine::PostgreSQL);
    CatalogueSchema::CreateSoundSchema(*db);
    CatalogueSchema::CreateUserSchema(*db);
    CatalogueSchema::CreateKernelSchema(*db);
    db->Execute("DELETE FROM Cart");
    db->Execute("INSERT INTO Cart (ID, Descripcio, Type) VALUES ('JIN0001', 'Song of O' & chr(39) & 'Brien', 'S')");
    EXPECT_EQ(db->Table("Cart").fields[0].size, 7);

    auto rs = db->OpenRecordset("Cart");
    EXPECT_TRUE(rs->Updatable());
    rs->FindFirst("ID = 'jin0001' AND Descripcio like '*o''brien'");
    ASSERT_FALSE(rs->NoMatch());
    rs->Edit();
    rs->SetValue("Descripcio", QString(300, 'x'));
    rs->Update();
    rs->Edit();
    rs->SetValue("Comentari", "second write finds the row again");
    rs->Update();
    rs->AddNew();
    rs->SetValue("ID", "JIN0002");
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
    auto other = Database::Open(uri);
    QSqlQuery stored = other->Query("SELECT length(Descripcio), Comentari FROM Cart WHERE ID = 'JIN0001'");
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toInt(), 255);
    other->Execute("DELETE FROM Cart WHERE ID = 'JIN0002'");
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_THROW(db->Query("SELECT * FROM cart WHERE ID like '%O'Brien%'"), KernelError);
}
