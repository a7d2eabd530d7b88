// The rights list of a window and the check that opens its record commands.

#include "core/security/permissions.h"
#include "core/base/errors.h"
#include "core/shell/form_rights.h"
#include "test_registry.h"

#include <QTest>

#include <vector>

using namespace vantrel;
using namespace vantrel::security;

using Rights = std::vector<TDGUserPermission>;
// QTest data columns need a registered metatype to carry the vector of rights.
Q_DECLARE_METATYPE(Rights)

class TestFormRights : public QObject {
    Q_OBJECT

private slots:
    // HasAnyRight is true when at least one listed right is in the user's set. An empty list is
    // false even for upFullAccess, so full access does not stand in for a listed right. upNone is
    // matched like any other value. beyond() casts plain ints to values outside the named
    // enumerators.
    void rightsCheck_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<PermissionSet>("user");
        QTest::addColumn<bool>("expected");

        const auto beyond = [](int value) { return static_cast<TDGUserPermission>(value); };
        QTest::newRow("empty list, full access") << Rights{} << PermissionSet{upFullAccess} << false;
        QTest::newRow("empty list, no permissions") << Rights{} << PermissionSet{} << false;
        QTest::newRow("single match") << Rights{upIMO_Shipper} << PermissionSet{upIMO_Shipper} << true;
        QTest::newRow("match is the last of three")
            << Rights{upIATA_Shipper, upIATA_Signer, upFullAccess} << PermissionSet{upReadOnly, upFullAccess}
            << true;
        QTest::newRow("no value in the set")
            << Rights{upIATA_Shipper, upIATA_Signer} << PermissionSet{upIMO_Shipper, upCFR_Signer, upReadOnly}
            << false;
        QTest::newRow("upNone listed and held") << Rights{upNone} << PermissionSet{upNone} << true;
        QTest::newRow("user without permissions") << Rights{upFullAccess, upReadOnly} << PermissionSet{} << false;
        // 18 and 34 are 2 modulo 16: a check that wraps would find upFullAccess.
        QTest::newRow("values above 15 never match")
            << Rights{beyond(18), beyond(34), beyond(16)} << PermissionSet{upNone, upFullAccess} << false;
        // An out-of-range value ahead of a real match does not stop the check: the later
        // upCFR_Shipper still matches.
        QTest::newRow("value above 15 beside a match")
            << Rights{beyond(18), upCFR_Shipper} << PermissionSet{upCFR_Shipper} << true;
    }

    // Each row gets a fresh WindowRights, so no list carries over from an earlier row.
    void rightsCheck()
    {
        QFETCH(Rights, rights);
        QFETCH(PermissionSet, user);
        QFETCH(bool, expected);
        WindowRights formRights;
        formRights.SetRights(rights);
        QCOMPARE(HasAnyRight(formRights, user), expected);
    }

    // Both negative codes mean a RuleError is expected. They differ only in which boundary message
    // it carries.
    void readingByIndex_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");   // -1: the upper-boundary error, -2: the lower one

        const Rights three{upIATA_Shipper, upIMO_Signer, upFullAccess};
        QTest::newRow("first") << three << 0 << int(upIATA_Shipper);
        QTest::newRow("highest index") << three << 2 << int(upFullAccess);
        QTest::newRow("one past the highest") << three << 3 << -1;
        QTest::newRow("far above") << three << 1000 << -1;
        QTest::newRow("minus one") << three << -1 << -2;
        QTest::newRow("empty list, index 0") << Rights{} << 0 << -1;
        QTest::newRow("empty list, index -1") << Rights{} << -1 << -2;
    }

    // HighIndex is the size minus one, so it is -1 for an empty list. Rights(index) must throw
    // RuleError when the index is above HighIndex (including 0 on an empty list) or below zero.
    // The QVERIFY2 in the try block fails the row if an out-of-range read returns a value instead
    // of throwing.
    void readingByIndex()
    {
        QFETCH(Rights, rights);
        QFETCH(int, index);
        QFETCH(int, expected);
        WindowRights formRights;
        formRights.SetRights(rights);
        QCOMPARE(formRights.HighIndex(), int(rights.size()) - 1);
        try {
            const int value = formRights.Rights(index);
            QVERIFY2(expected >= 0, "an index outside the list was read");
            QCOMPARE(value, expected);
        } catch (const RuleError& error) {
            QVERIFY2(expected < 0, qPrintable(error.message()));
            QCOMPARE(error.message(), expected == -1
                                          ? QStringLiteral("Index value exceeds upper boundary of Rights array")
                                          : QStringLiteral("Index value exceeds lower boundary of Rights array"));
        }
    }

    // SetRights replaces the list, it does not append. After the second call only upCFR_Signer is
    // left, so the earlier upFullAccess no longer matches. Setting an empty list brings HighIndex
    // back to -1.
    void settingReplacesTheList()
    {
        WindowRights rights;
        rights.SetRights({upIATA_Shipper, upIATA_Signer, upFullAccess});
        rights.SetRights({upCFR_Signer});
        QCOMPARE(rights.HighIndex(), 0);
        QCOMPARE(rights.Rights(0), upCFR_Signer);
        QVERIFY(!HasAnyRight(rights, PermissionSet{upFullAccess}));
        rights.SetRights(Rights{});
        QCOMPARE(rights.HighIndex(), -1);
        QVERIFY(!HasAnyRight(rights, PermissionSet{upCFR_Signer}));
    }
};

VANTREL_TEST(TestFormRights)
#include "tst_form_rights.moc"
