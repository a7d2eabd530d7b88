// The check of a road declaration before printing, on what the command line
// cannot make: a line stored as a limited quantity whose entry does not
// allow one (a declaration from an older program or a backup), and what the
// check reads from the lines as they stand, before they are saved.

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_check.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "road_reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <algorithm>

using namespace vantrel;
using namespace vantrel::road;
using namespace vantrel::test::roadref;

namespace {

// The road rules' findings alone, errors first.
std::vector<declaration::Finding> RoadCheckFindings(const RoadDeclaration& d)
{
    declaration::FindingList findings;
    AddRoadFindings(findings, d);
    return findings.sorted();
}

QStringList texts(const std::vector<declaration::Finding>& findings)
{
    QStringList result;
    for (const declaration::Finding& finding : findings)
        result << declaration::findingText(finding);
    return result;
}

} // namespace

class TestRoadCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestInstallation> m_installation;
    security::LogonUser m_user;

    std::unique_ptr<RoadDeclaration> road()
    {
        return std::make_unique<RoadDeclaration>(m_installation->customer(), m_installation->module().MainDB(), m_user,
                                                 m_installation->prompter(), declaration::DeclarationSettings{});
    }

    // A stored declaration with an emergency number and one line of acetone
    // of 4 drums and the given weight.
    std::unique_ptr<RoadDeclaration> acetoneDeclaration(const QString& weight)
    {
        auto d = road();
        d->NewDeclaration();
        d->header().setValue(RoadHeaderColumn::BillOfLadingNo, QStringLiteral("BOL-CHK"));
        d->header().setValue(declaration::HeaderColumn::EmergencyContactInfo, QStringLiteral("CHEMTREC"));
        d->header().post();
        d->AddLineFromDG(*ReadRoadEntry(m_installation->module().MainDB(), kAcetone, QStringLiteral("II")), std::nullopt);
        RoadLineEdits edits;
        edits.units = QStringLiteral("4 drums");
        edits.weight = weight;
        d->EditLine(1, edits);
        return d;
    }

private slots:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillRoadReference(m_installation->module().MainDB());
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.SignatoryName = QStringLiteral("Dana Whitfield");
        m_user.Permissions = {security::upFullAccess};
    }

    void aLimitedQuantityTheEntryDoesNotAllow()
    {
        auto d = acetoneDeclaration(QStringLiteral("20 kg"));
        QVERIFY(!declaration::hasErrors(RoadCheckFindings(*d)));
        m_installation->customer().exec(
            QStringLiteral("UPDATE ShipDecCFR_Detail SET IsLtdQty = 1, LtdQtyPermitted = 0 WHERE ShipDecCFR_ID = ?"), {d->id()});
        d->LoadDeclaration(d->id(), false);
        const std::vector<declaration::Finding> findings = RoadCheckFindings(*d);
        QVERIFY(declaration::hasErrors(findings));
        QCOMPARE(findings.front().line, 1);
        QVERIFY2(findings.front().message.startsWith(QStringLiteral("shipped as a limited quantity, which its entry does not allow")),
                 qPrintable(texts(findings).join(QLatin1Char('\n'))));
    }

    // A line stored without the hazardous materials mark by another program
    // (or restored from a backup) holds the column's default "0": it is not
    // checked, placarded or segregated as hazardous.
    void aLineWithTheColumnDefaultIsNoHazardousMaterial()
    {
        auto d = acetoneDeclaration(QStringLiteral("1200 lb"));
        QCOMPARE(PlacardLinesOf(*d).size(), std::size_t(1));
        m_installation->customer().exec(QStringLiteral("UPDATE ShipDecCFR_Detail SET IsDG = '0', NoOfUnits = NULL, "
                                                       "Weight = NULL WHERE ShipDecCFR_ID = ?"),
                                        {d->id()});
        d->LoadDeclaration(d->id(), false);
        QVERIFY(PlacardLinesOf(*d).empty());
        QVERIFY(RoadCheckedLines(*d).empty());
        const std::vector<declaration::Finding> findings = RoadCheckFindings(*d);
        QVERIFY2(std::none_of(findings.begin(), findings.end(), [](const declaration::Finding& f) { return f.line == 1; }),
                 qPrintable(texts(findings).join(QLatin1Char('\n'))));
        QVERIFY(!texts(findings).join(QLatin1Char('\n')).contains(QLatin1String("call for placards")));
    }

    void theLinesAsTheyStandBeforeTheyAreSaved()
    {
        auto d = acetoneDeclaration(QStringLiteral("20 lb"));
        d->header().edit();
        d->header().setValue(RoadHeaderColumn::Placarded, 0);
        d->header().post();
        QVERIFY(!texts(RoadCheckFindings(*d)).join(QLatin1Char('\n')).contains(QLatin1String("call for placards")));
        // A weight typed and not yet saved already counts.
        QVERIFY(d->lines().locate(declaration::LineColumn::SortOrder, 1));
        d->lines().edit();
        d->lines().setValue(RoadLineColumn::Weight, QStringLiteral("1200 lb"));
        const QStringList found = texts(RoadCheckFindings(*d));
        QVERIFY2(found.contains(QStringLiteral("warning: The lines call for placards (FLAMMABLE (172.504(c) Table 2)) but \"Placarded\" is not ticked.")),
                 qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(PlacardsRequiredText(SummarizeLoad(*d).placards), QStringLiteral("FLAMMABLE (172.504(c) Table 2)"));
        // Without the highway segregation table in the reference data the check says so and goes on.
        QVERIFY(found.contains(QStringLiteral("warning: The reference data has no highway segregation table; import the "
                                              "reference data again to check which lines may be loaded together.")));
    }
};

VANTREL_TEST(TestRoadCheck)
#include "tst_road_check.moc"
