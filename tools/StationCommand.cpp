#include "tools/StationCommand.h"
#include "kernelapi/KernelError.h"
#include "tools/BulkCatalogue.h"
#include "tools/DemoCatalogue.h"
#include "tools/StationBuilder.h"
#include "tools/StationImport.h"
#include "tools/StationMigration.h"
#include "tools/StationOptions.h"
#include "tools/StationReport.h"
#include <QDir>

StationCommand::StationCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

int StationCommand::Run(const QStringList& arguments)
{
    if (!arguments.isEmpty() && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"))) {
        PrintUsage(m_out);
        return 0;
    }
    const QString command = arguments.value(0);
    if (command != QLatin1String("create") && command != QLatin1String("import") && command != QLatin1String("migrate")) {
        PrintUsage(m_err);
        return 1;
    }
    try {
        if (command == QLatin1String("import"))
            return Import(arguments.mid(1));
        if (command == QLatin1String("migrate"))
            return Migrate(arguments.mid(1));
        PrintReport(StationBuilder(ParseCreate(arguments.mid(1))).Create());
        return 0;
    } catch (const KernelError& e) {
        m_err << "korvane-station: " << e.Description() << Qt::endl;
        return 1;
    }
}

StationOptions StationCommand::ParseCreate(const QStringList& arguments) const
{
    StationOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool valued = argument == QLatin1String("--carts") || argument == QLatin1String("--database")
                            || argument == QLatin1String("--workstation");
        if (valued && i + 1 >= arguments.size())
            throw KernelError(QStringLiteral("%1 needs a value").arg(argument));
        if (argument == QLatin1String("--carts"))
            options.carts = ParseCarts(arguments[++i]);
        else if (argument == QLatin1String("--database"))
            options.database = arguments[++i];
        else if (argument == QLatin1String("--workstation"))
            options.workstation = arguments[++i];
        else if (argument.startsWith(QLatin1String("--")))
            throw KernelError(QStringLiteral("Unknown option %1").arg(argument));
        else if (!options.dir.isEmpty())
            throw KernelError(QStringLiteral("Only one station folder may be given ('%1' and '%2')").arg(options.dir, argument));
        else
            options.dir = argument;
    }
    if (options.dir.isEmpty())
        throw KernelError(QStringLiteral("No station folder given: korvane-station create DIR [--carts N] [--database URI]"));
    return options;
}

int StationCommand::Import(const QStringList& arguments)
{
    QString family = StationImport::DefaultFamily;
    QStringList paths;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--family") && i + 1 >= arguments.size())
            throw KernelError(QStringLiteral("--family needs a value"));
        if (argument == QLatin1String("--family"))
            family = arguments[++i];
        else if (argument.startsWith(QLatin1String("--")))
            throw KernelError(QStringLiteral("Unknown option %1").arg(argument));
        else
            paths << argument;
    }
    if (paths.size() < 2)
        throw KernelError(QStringLiteral("No files given: korvane-station import DIR FILES... [--family XXX]"));
    StationImport import(paths.first(), family);
    const StationImport::Outcome outcome = import.Import(paths.mid(1));
    for (const QString& failure : outcome.failures)
        m_err << "korvane-station: " << failure << Qt::endl;
    m_out << "Imported " << outcome.ids.size() << " of " << paths.size() - 1 << " files into the family "
          << import.Family() << (outcome.ids.isEmpty() ? QString() : QStringLiteral(": ") + outcome.ids.join(QLatin1Char(' ')))
          << Qt::endl;
    return outcome.failures.isEmpty() ? 0 : 1;
}

int StationCommand::Migrate(const QStringList& arguments)
{
    QString dir, server, workstation;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool valued = argument == QLatin1String("--to") || argument == QLatin1String("--workstation");
        if (valued && i + 1 >= arguments.size())
            throw KernelError(QStringLiteral("%1 needs a value").arg(argument));
        if (argument == QLatin1String("--to"))
            server = arguments[++i];
        else if (argument == QLatin1String("--workstation"))
            workstation = arguments[++i];
        else if (argument.startsWith(QLatin1String("--")))
            throw KernelError(QStringLiteral("Unknown option %1").arg(argument));
        else if (!dir.isEmpty())
            throw KernelError(QStringLiteral("Only one station folder may be given ('%1' and '%2')").arg(dir, argument));
        else
            dir = argument;
    }
    if (dir.isEmpty() || server.isEmpty())
        throw KernelError(QStringLiteral("korvane-station migrate DIR --to URI [--workstation URI]"));
    StationMigration migration(dir, server, workstation);
    const QList<StationMigration::TableCount> counts = migration.Migrate();
    int rows = 0;
    for (const StationMigration::TableCount& count : counts) {
        m_out << "  " << count.table << ": " << count.rows << Qt::endl;
        rows += count.rows;
    }
    for (const QString& table : migration.LeftOut())
        m_err << "korvane-station: left out " << table << ", which no database of the station declares" << Qt::endl;
    m_out << "Copied " << rows << " rows of " << counts.size() << " tables; the counts on the server match. "
          << "kernel.ini now names the server." << Qt::endl;
    return 0;
}

int StationCommand::ParseCarts(const QString& text)
{
    bool ok = false;
    const int carts = text.toInt(&ok);
    if (!ok || carts < 0 || carts > BulkCatalogue::MaxCarts)
        throw KernelError(QStringLiteral("--carts takes a whole number from 0 to %1, not '%2'").arg(BulkCatalogue::MaxCarts).arg(text));
    return carts;
}

void StationCommand::PrintReport(const StationReport& report)
{
    m_out << "Station created in " << QDir::toNativeSeparators(report.dir) << Qt::endl
          << "  families:  " << report.families.size() << " (" << FamilyList(report) << ")" << Qt::endl
          << "  carts:     " << report.demoCarts + report.bulkCarts << " (" << report.demoCarts << " demo, "
          << report.bulkCarts << " benchmark)" << Qt::endl
          << "  users:     " << report.users << ", groups: " << report.groups << ", customers: " << report.customers << Qt::endl
          << "  sound files: " << report.soundFiles << ", translations: " << report.translations << Qt::endl
          << "Log in as " << DemoCatalogue::AdminID << " with password \"" << DemoCatalogue::AdminPassword
          << "\" (administrator) or " << DemoCatalogue::PresenterID << " with \"" << DemoCatalogue::PresenterPassword
          << "\"." << Qt::endl
          << "Start the workstation with KORVANE_STATION=" << QDir::toNativeSeparators(report.dir) << Qt::endl;
}

QString StationCommand::FamilyList(const StationReport& report)
{
    const int bulk = (report.bulkCarts + BulkCatalogue::FamilySize - 1) / BulkCatalogue::FamilySize;
    QStringList shown = report.families.mid(0, report.families.size() - bulk);
    if (bulk > 0)
        shown << QStringLiteral("%1 to %2").arg(BulkCatalogue::FamilyID(0), BulkCatalogue::FamilyID(bulk - 1));
    return shown.join(QLatin1Char(' '));
}

void StationCommand::PrintUsage(QTextStream& stream)
{
    stream << "Usage: korvane-station create DIR [--carts N] [--database URI [--workstation URI]]" << Qt::endl
          << "  Creates a demo station in DIR: databases, users, families, carts and generated audio." << Qt::endl
          << "  --carts N       adds N sound carts for benchmarks, in families of 10,000 (BAA, BAB, ...)" << Qt::endl
          << "  --database URI  a PostgreSQL server (postgresql://OWNER:PASSWORD@HOST:PORT/DATABASE?schema=NAME)" << Qt::endl
          << "                  instead of the SQLite files in DIR/data/; the role must be allowed to make schemas" << Qt::endl
          << "  --workstation URI  the URI the workstation uses (kernel.ini); its role gets the row rights only" << Qt::endl
          << "Usage: korvane-station migrate DIR --to URI [--workstation URI]" << Qt::endl
          << "  Copies the station's SQLite databases onto a PostgreSQL server, checks the row counts and" << Qt::endl
          << "  points kernel.ini at the server; the files stay as they are." << Qt::endl
          << "Usage: korvane-station import DIR FILES... [--family XXX]" << Qt::endl
          << "  Brings audio files (WAV, AIFF, FLAC, OGG, MP2, MP3) into the station in DIR as sound carts." << Qt::endl
          << "  --family XXX    the family of the new carts, created when missing (default "
          << StationImport::DefaultFamily << ")" << Qt::endl;
}
