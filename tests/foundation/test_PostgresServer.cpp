#include "foundation/db/CatalogueSchema.h"
#include "foundation/db/Database.h"
#include "foundation/db/PostgresLocation.h"
#include "foundation/db/Recordset.h"
#include "kernelapi/KernelError.h"
#include "support/TestServer.h"
#include "tools/ServerCatalogue.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
QString ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const KernelError& e) {
        return e.Description();
    }
    return QStringLiteral("<no error>");
}

// Ends the database's session from another one, as a server restart or a network failure
// would end the workstation's. Only that session: other tests run beside this one.
void EndSessionOf(int session)
{
    const auto admin = Database::Open(TestServerUri());
    admin->QueryNative("SELECT pg_terminate_backend(?)", {session});
}

int SessionOf(Database& db)
{
    QSqlQuery query = db.QueryNative("SELECT pg_backend_pid()");
    return query.next() ? query.value(0).toInt() : -1;
}
}

TEST(PostgresLocation, ACatalogueFileBehindTheUriNamesTheStationsSchema)
{
    const QString station = "postgresql://studio@db:5433/korvane?schema=north&sslmode=require";
    EXPECT_EQ(PostgresLocation::Parse(station + "Sound.MDB").schema, "north_sound");
    EXPECT_EQ(PostgresLocation::Parse(station + "User.MDB").schema, "north_user");
    EXPECT_EQ(PostgresLocation::Parse(station + "kernel.mdb").schema, "north_kernel");
    EXPECT_EQ(PostgresLocation::Parse(station + "Sound.MDB").options, QStringList({"sslmode='require'"}));
    EXPECT_EQ(PostgresLocation::Parse("postgresql://db/korvane/Sound.MDB").schema, "korvane_sound")
        << "a path ended by '/' and no schema: the station is korvane";
    EXPECT_EQ(PostgresLocation::Parse("postgresql://db/korvane/Sound.MDB").database, "korvane");
    EXPECT_EQ(PostgresLocation::Parse(station).schema, "north") << "without a file the schema is the one named";
}

TEST(PostgresServer, ALostSessionIsOpenedAgainAndTheStatementOrTransactionRunsAgain)
{
    const QString station = FreshServerStation();
    if (station.isEmpty())
        GTEST_SKIP() << NoTestServer;
    CreateServerCatalogue(station);
    const auto db = Database::Open(station + "Sound.MDB");
    db->Execute("INSERT INTO Cart (ID, Descripcio, Type) VALUES ('JIN0001', 'Morning', 'S')");
    Recordset carts(*db, "Cart");
    ASSERT_EQ(carts.RecordCount(), 1);
    const int before = SessionOf(*db);

    EndSessionOf(before);
    carts.Requery();
    carts.FindFirst("ID = 'JIN0001'");
    EXPECT_FALSE(carts.NoMatch()) << "the requery after a lost session reads through a new one";
    EXPECT_NE(SessionOf(*db), before);

    int attempts = 0;
    db->Transaction([&] {
        ++attempts;
        db->Execute("INSERT INTO Cart (ID, Descripcio, Type) VALUES ('JIN0002', 'Noon', 'S')");
        if (attempts == 1)
            EndSessionOf(SessionOf(*db));
        db->Execute("UPDATE Cart SET Comentari = 'both or none'");
    });
    EXPECT_EQ(attempts, 2) << "the transaction the lost session held runs again, whole";
    QSqlQuery rows = db->Query("SELECT COUNT(*) FROM Cart WHERE Comentari = 'both or none'");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 2);
}

TEST(PostgresServer, TheWorkstationRoleWritesRowsButCannotChangeTheSchema)
{
    const QString owner = FreshServerStation();
    if (owner.isEmpty() || TestServerWorkstationUri().isEmpty())
        GTEST_SKIP() << NoTestServer;
    CreateServerCatalogue(owner);
    const QString workstation = ServerStation(TestServerWorkstationUri());
    const QString refused = ErrorOf([&] { Database::Open(workstation + "Sound.MDB"); });
    EXPECT_TRUE(refused.contains("korvane_studio has no rights on the schema")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("--workstation")) << "the message says how to grant them";

    ServerCatalogue(owner).GrantRows("korvane_studio");
    const auto db = Database::Open(workstation + "Sound.MDB");
    db->Execute("INSERT INTO Cart (ID, Descripcio, Type) VALUES ('JIN0001', 'Morning', 'S')");
    auto carts = db->OpenRecordset("Cart");
    carts->Edit();
    carts->SetValue("Descripcio", "Morning, new");
    carts->Update();
    carts->Delete();
    EXPECT_EQ(db->OpenRecordset("Cart")->RecordCount(), 0);

    const QString denied = ErrorOf([&] { db->ExecuteNative("CREATE TABLE Extra (ID integer)"); });
    EXPECT_TRUE(denied.contains("the role korvane_studio lacks a right")) << denied.toStdString();
    EXPECT_TRUE(ErrorOf([&] { db->Execute("DROP TABLE Cart"); }).contains("lacks a right"));
    EXPECT_TRUE(db->HasTable("Cart"));
}

TEST(PostgresServer, AServerThatIsDownOrAWrongUriIsNamedWithTheReason)
{
    const QString down = ErrorOf([] { Database::Open("postgresql://studio:secret@127.0.0.1:1/korvane?schema=northSound.MDB"); });
    EXPECT_TRUE(down.contains("cannot be reached")) << down.toStdString();
    EXPECT_TRUE(down.contains("north_sound")) << "the message names the schema it wanted";
    EXPECT_FALSE(down.contains("secret"));
    EXPECT_TRUE(ErrorOf([] { Database::Open("postgresql://127.0.0.1:1"); }).contains("no database name"));
    EXPECT_TRUE(ErrorOf([] { Database::Open("postgresql://h/db?port=x"); }).contains("bad port"));
}
