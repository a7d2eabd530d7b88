#pragma once
// A stored air declaration on the small reference data set, for the
// all-packed-in-one and overpack tests, and dialogs answered from a script.

#include "core/air/air_declaration.h"
#include "core/air/group_dialogs.h"
#include "core/air/overpack.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "core/data/record_set.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace vantrel::test {

// The dialogs of the grouping commands, answered from what the test sets.
class ScriptedGroupDialogs : public air::GroupDialogs {
public:
    // "All-Packed-In-One Outer Packaging": nullopt is Cancel.
    std::optional<air::OuterPackagingChoice> outer = air::OuterPackagingChoice{QStringLiteral("Fibreboard box")};
    std::optional<QStringList> offered;   // what the dialog was offered, once asked

    // "Overpack Details": each entry is applied in turn; an Apply that
    // refuses ends the dialog (Cancel), else Commit when `commit`.
    std::vector<air::OverpackDetailsEntry> entries{entry(QStringLiteral("1"))};
    bool commit = true;
    std::optional<air::OverpackDetailsStart> start;
    std::vector<std::optional<air::OverpackComposer::Preview>> previews;

    // "Overpack Net Quantity": nullopt is Cancel.
    std::optional<air::NetQuantity> net;
    int netAsked = 0;
    QStringList units;

    static air::OverpackDetailsEntry entry(const QString& overpacks, const QString& startAt = {})
    {
        air::OverpackDetailsEntry e;
        e.numberOfOverpacks = overpacks;
        e.autonumberStart = startAt;
        return e;
    }

    std::optional<air::OuterPackagingChoice> ChooseOuterPackaging(const QStringList& list) override
    {
        offered = list;
        return outer;
    }

    bool OverpackDetails(const air::OverpackDetailsStart& s, air::OverpackComposer& composer) override
    {
        start = s;
        for (const air::OverpackDetailsEntry& e : entries) {
            previews.push_back(composer.Apply(e));
            if (!previews.back())
                return false;
        }
        return commit && composer.Commit();
    }

    std::optional<air::NetQuantity> AskNetQuantity(const QStringList& list) override
    {
        ++netAsked;
        units = list;
        return net;
    }
};

class GroupFixture {
public:
    GroupFixture()
    {
        airref::fillAirReference(f.installation().module().MainDB());
        d().NewDeclaration();
        d().Save();
    }
    explicit GroupFixture(const PostgresDatabase& server) : f(server)
    {
        airref::fillAirReference(f.installation().module().MainDB());
        d().NewDeclaration();
        d().Save();
    }

    air::AirDeclaration& d() { return f.declaration(); }
    data::Connection& customer() { return f.customer(); }
    ScriptedPrompter& prompter() { return f.prompter(); }

    // A packed line: class 3, passenger aircraft, its own text in both text columns.
    int line(const QString& un, const QString& group, const QString& text, const QVariantMap& more = {})
    {
        QVariantMap columns{{QStringLiteral("UN_Number"), un},
                            {QStringLiteral("PackingGroup"), group},
                            {QStringLiteral("DGClass"), QStringLiteral("3")},
                            {QStringLiteral("IATA_TransportTypeID"), 2},
                            {QStringLiteral("QtyAndPackingType"), text},
                            {QStringLiteral("QtyAndPackingTypeHolder"), text}};
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        return f.addLine(columns);
    }

    QVariant value(int sortOrder, const char* column)
    {
        return customer().scalar(QStringLiteral("SELECT ") + QLatin1String(column)
                                     + QStringLiteral(" FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                                 {d().id(), sortOrder});
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return customer().scalar(sql, values).toInt();
    }

    int marks() { return count(QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers")); }

    // Every stored line, as a comparison of "nothing changed".
    QList<QVariantList> rows()
    {
        QList<QVariantList> all;
        QSqlQuery query = customer().exec(
            QStringLiteral("SELECT * FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? ORDER BY SortOrder"), {d().id()});
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            all << row;
        }
        return all;
    }

    // Makes the next UPDATE or DELETE of the table fail (SQLite), so that the
    // operation's transaction must undo what it wrote before.
    void failOn(const QString& event, const QString& table, const QString& when = QStringLiteral("1"))
    {
        customer().exec(QStringLiteral("CREATE TRIGGER test_fail BEFORE %1 ON %2 WHEN %3 "
                                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                            .arg(event, table, when));
    }
    void stopFailing() { customer().exec(QStringLiteral("DROP TRIGGER test_fail")); }

    AirDeclarationFixture f;
};

} // namespace vantrel::test
