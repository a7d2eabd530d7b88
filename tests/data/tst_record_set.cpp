// RecordSet against a real SQLite database: reading, the edit/insert/post
// cycle, what reaches the table and what must not.

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using vantrel::DatabaseError;
using vantrel::RuleError;
using vantrel::UsageError;
using vantrel::data::Connection;
using vantrel::data::ConnectionSettings;
using vantrel::data::Dialect;
using vantrel::data::RecordNotFoundError;
using vantrel::data::RecordSet;
using vantrel::data::RecordState;
using vantrel::data::Transaction;

namespace {

// Two Connections built from the same path act as two workstations on one SQLite file.
ConnectionSettings sqliteFile(const QString& path)
{
    ConnectionSettings settings;
    settings.dialect = Dialect::SQLite;
    settings.databaseName = path;
    return settings;
}

// Selects four of the six UnNumbers columns, leaving out ClassID and Hazardous, so sets built on
// it never show those fields.
const char* const kUnSelect = "SELECT ID, UNNumber, ShippingName, Notes FROM UnNumbers ORDER BY ID";

} // namespace

class TestRecordSet : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Connection> m_db;
    std::unique_ptr<Connection> m_other;   // a second workstation on the same file
    // Incremented in every init so the connection names rs_N and rs_other_N are new for each test
    // function.
    int m_serial = 0;

    // These helpers go through m_db directly and bypass every RecordSet, so the assertions see
    // what actually reached the table.
    void run(const QString& sql, const QVariantList& values = {}) { m_db->exec(sql, values); }
    QVariant cell(const QString& sql, const QVariantList& values = {}) { return m_db->scalar(sql, values); }
    int rows(const QString& table) { return cell(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    Connection& other()
    {
        // Made on first use against the same t.db as m_db. Its writes reach an open RecordSet only
        // when that set reads again, as the refresh test shows.
        if (!m_other)
            m_other = std::make_unique<Connection>(
                QStringLiteral("rs_other_%1").arg(m_serial),
                sqliteFile(m_dir->filePath(QStringLiteral("t.db"))));
        return *m_other;
    }

    std::unique_ptr<RecordSet> unNumbers(const QString& sql = QString::fromLatin1(kUnSelect))
    {
        // Each set made here writes to UnNumbers with ID as its key and is already opened, with
        // the first row current.
        auto set = std::make_unique<RecordSet>(*m_db, sql, QStringLiteral("UnNumbers"), QStringList{"ID"});
        set->open();
        return set;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        ++m_serial;
        m_db = std::make_unique<Connection>(QStringLiteral("rs_%1").arg(m_serial),
                                            sqliteFile(m_dir->filePath(QStringLiteral("t.db"))));
        // Every test function starts from a new file. UnNumbers holds IDs 1 to 3, with ID 3 having
        // NULL Notes. RolePermission holds three rows, all with Granted 0.
        run(QStringLiteral("CREATE TABLE UnNumbers (ID INTEGER NOT NULL PRIMARY KEY, UNNumber VARCHAR(6), "
                           "ShippingName VARCHAR(200), Notes TEXT, ClassID INTEGER, Hazardous INTEGER)"));
        run(QStringLiteral("CREATE TABLE HazardClasses (ID INTEGER NOT NULL PRIMARY KEY, Description VARCHAR(50))"));
        run(QStringLiteral("CREATE TABLE RolePermission (RoleID INTEGER NOT NULL, PermissionID INTEGER NOT NULL, "
                           "Granted INTEGER, PRIMARY KEY (RoleID, PermissionID))"));
        run(QStringLiteral("INSERT INTO UnNumbers VALUES (1, 'UN1090', 'Acetone', 'first', 3, 1), "
                           "(2, 'UN1203', 'Gasoline', 'second', 3, 1), (3, 'UN1845', 'Dry ice', NULL, 9, 0)"));
        run(QStringLiteral("INSERT INTO HazardClasses VALUES (3, 'Flammable liquid'), (9, 'Miscellaneous')"));
        run(QStringLiteral("INSERT INTO RolePermission VALUES (1, 1, 0), (1, 2, 0), (2, 1, 0)"));
    }

    void cleanup()
    {
        // The second connection closes first and the folder goes last, so no connection still has
        // t.db open when its directory is deleted.
        m_other.reset();
        m_db.reset();
        m_dir.reset();
    }

    void browsesLikeACursor()
    {
        RecordSet set(*m_db, QStringLiteral("SELECT ID, UNNumber FROM UnNumbers WHERE ID >= ? ORDER BY ID"),
                      QStringLiteral("UnNumbers"), {"ID"});
        QCOMPARE(set.state(), RecordState::Inactive);
        // Positional values bind to the ? placeholders in order. With 2, the rows with IDs 2 and 3
        // come back, and the first of them is current.
        set.open(QVariantList{2});
        QCOMPARE(set.state(), RecordState::Browse);
        QCOMPARE(set.recordCount(), 2);
        QCOMPARE(set.currentIndex(), 0);
        // bof is already true on the opening row, and eof is false because another row follows.
        QVERIFY(set.bof());
        QVERIFY(!set.eof());
        // Field names as selected, looked up in any case.
        QCOMPARE(set.fieldNames(), (QStringList{"ID", "UNNumber"}));
        QCOMPARE(set.value(QStringLiteral("unnumber")).toString(), QStringLiteral("UN1203"));

        set.next();
        QCOMPARE(set.value(QStringLiteral("ID")).toInt(), 3);
        QVERIFY(!set.eof());
        set.next();   // at the last row: eof, the row stays
        QVERIFY(set.eof());
        QCOMPARE(set.currentIndex(), 1);
        // bof, like eof, reports a move attempted past the edge. The first prior lands on index 0
        // with bof still false, and only the second prior, which cannot move, sets it.
        set.prior();
        QVERIFY(!set.bof());
        set.prior();
        QVERIFY(set.bof());
        QCOMPARE(set.currentIndex(), 0);

        // UN1845 is in row 1, so a case-insensitive search for "un1845" moves there. By default,
        // case must match, so the lower-case "un1203" finds nothing.
        QVERIFY(set.locate(QStringLiteral("UNNUMBER"), QStringLiteral("un1845"), Qt::CaseInsensitive));
        QCOMPARE(set.currentIndex(), 1);
        QVERIFY(!set.locate(QStringLiteral("UNNumber"), QStringLiteral("un1203")));   // case matters by default
        QVERIFY(set.locate(QStringLiteral("ID"), QStringLiteral("2")));               // text finds a number
        QCOMPARE(set.currentIndex(), 0);
        // A search that matches no row returns false and leaves the current row where it was.
        QVERIFY(!set.locate(QStringLiteral("ID"), 99));
        QCOMPARE(set.currentIndex(), 0);
        // An unknown field name throws UsageError instead of returning an empty value.
        QVERIFY_THROWS_EXCEPTION(UsageError, set.value(QStringLiteral("NoSuchField")));

        set.open(QVariantList{3});   // opened again with other values
        QCOMPARE(set.recordCount(), 1);
        QCOMPARE(set.currentIndex(), 0);

        // close returns the set to Inactive with no current row (index -1). Any move after that
        // throws RuleError.
        set.close();
        QCOMPARE(set.state(), RecordState::Inactive);
        QCOMPARE(set.currentIndex(), -1);
        QVERIFY_THROWS_EXCEPTION(RuleError, set.next());
    }

    void namedParametersAndEmptyResult()
    {
        RecordSet set(*m_db, QStringLiteral("SELECT ID, UNNumber FROM UnNumbers WHERE ClassID = :ClassID ORDER BY ID"),
                      QStringLiteral("UnNumbers"), {"ID"});
        // Map keys name the :ClassID placeholder. The second open shows the key may also carry the
        // leading colon.
        set.open(QVariantMap{{QStringLiteral("ClassID"), 3}});
        QCOMPARE(set.recordCount(), 2);

        // Class 42 matches nothing. An empty set has index -1, both bof and eof are true, a field
        // reads as null, and next stays at -1.
        set.open(QVariantMap{{QStringLiteral(":ClassID"), 42}});
        QVERIFY(set.isEmpty());
        QCOMPARE(set.currentIndex(), -1);
        QVERIFY(set.bof() && set.eof());
        QVERIFY(set.isNull(QStringLiteral("UNNumber")));
        set.next();
        QCOMPARE(set.currentIndex(), -1);

        // Editing an empty set starts a new row, as data-aware controls expect.
        set.edit();
        QCOMPARE(set.state(), RecordState::Insert);
        QCOMPARE(set.recordCount(), 1);
    }

    // Each row holds text that must reach the table character for character: quotes and statement
    // separators, placeholder syntax, non-Latin characters, and leading and trailing blanks.
    void appendPostsValuesLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes and semicolon") << QStringLiteral("O'Brien's \"blend\"; DROP TABLE UnNumbers; --");
        QTest::newRow("placeholder lookalikes") << QStringLiteral("? :ID $1 %1");
        QTest::newRow("non-Latin text") << QStringLiteral("Ätzend – 腐食性");
        QTest::newRow("leading and trailing blanks") << QStringLiteral("  padded  ");
    }

    void appendPostsValuesLiterally()
    {
        QFETCH(QString, text);
        auto set = unNumbers();
        int newRecordCalls = 0;
        // The onNewRecord hook runs once for the append and supplies the key and UN number, so the
        // test only sets the text under test.
        set->addOnNewRecord([&](RecordSet& s) {
            ++newRecordCalls;
            s.setValue(QStringLiteral("ID"), 100);
            s.setValue(QStringLiteral("UNNumber"), QStringLiteral("UN9999"));
        });
        set->append();
        QCOMPARE(newRecordCalls, 1);
        QCOMPARE(set->state(), RecordState::Insert);
        // append puts the new row after the three read rows, at index 3, and makes it current.
        QCOMPARE(set->currentIndex(), 3);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 100);
        set->setValue(QStringLiteral("ShippingName"), text);
        set->post();

        QCOMPARE(set->state(), RecordState::Browse);
        QVERIFY(!set->modified());
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 4);
        QCOMPARE(cell(QStringLiteral("SELECT ShippingName FROM UnNumbers WHERE ID = 100")).toString(), text);
        QCOMPARE(cell(QStringLiteral("SELECT UNNumber FROM UnNumbers WHERE ID = 100")).toString(),
                 QStringLiteral("UN9999"));
        // Fields left empty stay NULL rather than becoming ''.
        QVERIFY(cell(QStringLiteral("SELECT Notes IS NULL FROM UnNumbers WHERE ID = 100")).toBool());
    }

    void keyGeneratedByTheDatabaseIsLearned()
    {
        auto set = unNumbers();
        // No ID is given. SQLite assigns the INTEGER PRIMARY KEY, which is 4 after rows 1 to 3,
        // and post reads that value back into the set.
        set->append();
        set->setValue(QStringLiteral("UNNumber"), QStringLiteral("UN1950"));
        set->post();
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 4);

        // The learned key is what a later edit finds the row by.
        set->edit();
        set->setValue(QStringLiteral("ShippingName"), QStringLiteral("Aerosols"));
        set->post();
        QCOMPARE(cell(QStringLiteral("SELECT ShippingName FROM UnNumbers WHERE ID = 4")).toString(),
                 QStringLiteral("Aerosols"));
    }

    void editUpdatesChangedFieldsByOriginalKey()
    {
        auto set = unNumbers();
        // The row with ID 2 is at index 1. The other workstation changes only its Notes, a field
        // this edit leaves alone.
        QVERIFY(set->locate(QStringLiteral("ID"), 2));
        // Another workstation changes a field this set does not touch.
        other().exec(QStringLiteral("UPDATE UnNumbers SET Notes = 'theirs' WHERE ID = 2"));

        set->edit();
        QCOMPARE(set->state(), RecordState::Edit);
        // The key itself is changed. oldValue still returns 2, the key the row was read with,
        // while 20 is the value written.
        set->setValue(QStringLiteral("ID"), 20);
        set->setValue(QStringLiteral("ShippingName"), QStringLiteral("Motor spirit"));
        QCOMPARE(set->oldValue(QStringLiteral("ID")).toInt(), 2);
        set->post();

        QCOMPARE(set->state(), RecordState::Browse);
        QVERIFY(!cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE ID = 2")).toBool());
        QCOMPARE(cell(QStringLiteral("SELECT ShippingName FROM UnNumbers WHERE ID = 20")).toString(),
                 QStringLiteral("Motor spirit"));
        // Only the changed fields were written: the other workstation's note survives.
        QCOMPARE(cell(QStringLiteral("SELECT Notes FROM UnNumbers WHERE ID = 20")).toString(), QStringLiteral("theirs"));
        // The count stays at three, so changing the key updated the row in place instead of
        // inserting a new one.
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);

        // The posted key is the original for the next edit.
        set->edit();
        set->setValue(QStringLiteral("UNNumber"), QStringLiteral("UN1257"));
        set->post();
        QCOMPARE(cell(QStringLiteral("SELECT UNNumber FROM UnNumbers WHERE ID = 20")).toString(),
                 QStringLiteral("UN1257"));
    }

    void compositeKeyFindsExactlyItsRow()
    {
        // The key has two columns. locate with lists of fields and values matches both, so only
        // (1, 2) is found, not (1, 1) or (2, 1).
        RecordSet set(*m_db, QStringLiteral("SELECT RoleID, PermissionID, Granted FROM RolePermission"),
                      QStringLiteral("RolePermission"), {"RoleID", "PermissionID"});
        set.open();
        QVERIFY(set.locate(QStringList{"RoleID", "PermissionID"}, QVariantList{1, 2}));
        set.edit();
        set.setValue(QStringLiteral("Granted"), 1);
        set.post();
        // A sum of 1 shows that the update's row lookup used both key columns and changed that
        // single row.
        QCOMPARE(cell(QStringLiteral("SELECT SUM(Granted) FROM RolePermission")).toInt(), 1);
        QCOMPARE(cell(QStringLiteral("SELECT Granted FROM RolePermission WHERE RoleID = 1 AND PermissionID = 2")).toInt(), 1);

        // remove deletes only the current row, so role 1 keeps its other permission and two rows
        // remain.
        set.remove();
        QCOMPARE(rows(QStringLiteral("RolePermission")), 2);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM RolePermission WHERE RoleID = 1")).toInt(), 1);
    }

    void failingBeforePostKeepsTheEdit_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("edit") << false;
        QTest::newRow("insert") << true;
    }

    void failingBeforePostKeepsTheEdit()
    {
        QFETCH(bool, inserting);
        auto set = unNumbers();
        QStringList calls;
        // Before-post hooks run in the order they were added. The second rejects any UN number
        // whose text is not six characters long.
        set->addBeforePost([&](RecordSet&) { calls << QStringLiteral("first"); });
        set->addBeforePost([&](RecordSet& s) {
            calls << QStringLiteral("check");
            if (s.value(QStringLiteral("UNNumber")).toString().size() != 6)
                throw RuleError(QStringLiteral("The UN number needs four digits."));
        });
        if (inserting) {
            set->append();
            set->setValue(QStringLiteral("ID"), 50);
        } else {
            set->edit();
        }
        // "UN12" has four characters, so post throws. Both hooks have run, the state and the typed
        // value survive, and nothing reached the table, whether it was an edit or the new row with
        // ID 50.
        set->setValue(QStringLiteral("UNNumber"), QStringLiteral("UN12"));
        QVERIFY_THROWS_EXCEPTION(RuleError, set->post());

        QCOMPARE(calls, (QStringList{"first", "check"}));
        QCOMPARE(set->state(), inserting ? RecordState::Insert : RecordState::Edit);
        QVERIFY(set->modified());
        QCOMPARE(set->value(QStringLiteral("UNNumber")).toString(), QStringLiteral("UN12"));
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE UNNumber = 'UN12'")).toInt(), 0);

        // Corrected, the same edit goes through.
        set->setValue(QStringLiteral("UNNumber"), QStringLiteral("UN1234"));
        set->post();
        QCOMPARE(set->state(), RecordState::Browse);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE UNNumber = 'UN1234'")).toInt(), 1);
    }

    void failingNewRecordHookDropsTheRow()
    {
        auto set = unNumbers();
        set->moveTo(1);
        set->addOnNewRecord([](RecordSet&) { throw RuleError(QStringLiteral("No more keys.")); });
        QVERIFY_THROWS_EXCEPTION(RuleError, set->append());
        // The throwing hook leaves no half-made row: the set is back in Browse with three rows and
        // index 1 current.
        QCOMPARE(set->state(), RecordState::Browse);
        QCOMPARE(set->recordCount(), 3);
        QCOMPARE(set->currentIndex(), 1);
    }

    void cancelRestores_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("append") << QStringLiteral("append");
        QTest::newRow("insert") << QStringLiteral("insert");
        QTest::newRow("edit") << QStringLiteral("edit");
    }

    void cancelRestores()
    {
        QFETCH(QString, operation);
        auto set = unNumbers();
        // Row 1 (ID 2, Gasoline) is current before each operation. insert places the new row at
        // that index and pushes the old row down.
        set->moveTo(1);
        if (operation == QLatin1String("append"))
            set->append();
        else if (operation == QLatin1String("insert"))
            set->insert();
        else
            set->edit();
        if (operation == QLatin1String("insert"))
            QCOMPARE(set->currentIndex(), 1);   // before the row that was current
        set->setValue(QStringLiteral("ID"), 77);
        set->setValue(QStringLiteral("ShippingName"), QStringLiteral("changed"));
        // Whatever began the change, cancel drops an added row or reverts the edited values. Index
        // 1 is current again with its original ID and name.
        set->cancel();

        QCOMPARE(set->state(), RecordState::Browse);
        QVERIFY(!set->modified());
        QCOMPARE(set->recordCount(), 3);
        QCOMPARE(set->currentIndex(), 1);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(set->value(QStringLiteral("ShippingName")).toString(), QStringLiteral("Gasoline"));
        // Row 2 still holds ID 3, so after an insert was cancelled the later rows sit at their old
        // indexes again.
        QCOMPARE(set->valueAt(2, QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);
        QCOMPARE(cell(QStringLiteral("SELECT ShippingName FROM UnNumbers WHERE ID = 2")).toString(),
                 QStringLiteral("Gasoline"));
    }

    void removeDeletesTheCurrentRow()
    {
        auto set = unNumbers();
        // The flag lets one hook refuse the first delete and allow the later ones.
        bool veto = true;
        set->addBeforeDelete([&](RecordSet&) {
            if (veto)
                throw RuleError(QStringLiteral("In use on a declaration."));
        });
        set->moveTo(1);
        // The refused delete leaves both the table and the set at three rows.
        QVERIFY_THROWS_EXCEPTION(RuleError, set->remove());
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);
        QCOMPARE(set->recordCount(), 3);

        veto = false;
        // Pending changes go with the row; it is found by the key it was read with.
        set->edit();
        set->setValue(QStringLiteral("ID"), 200);
        set->remove();
        QCOMPARE(set->state(), RecordState::Browse);
        QCOMPARE(set->recordCount(), 2);
        // Deleting index 1 moves the following row, ID 3, into index 1 and makes it current.
        QCOMPARE(set->currentIndex(), 1);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE ID IN (2, 200)")).toInt(), 0);

        // Removing the last row makes the new last row current.
        set->remove();
        QCOMPARE(set->currentIndex(), 0);
        // Deleting the only row left gives an empty set at index -1 and an empty table. One more
        // remove throws RuleError.
        set->remove();
        QVERIFY(set->isEmpty());
        QCOMPARE(set->currentIndex(), -1);
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 0);
        QVERIFY_THROWS_EXCEPTION(RuleError, set->remove());
    }

    void movingWhileEditingPosts_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("landsOn");
        // landsOn is the index after a successful move from row 1. For example, locate of ID 3
        // lands on 2, moveTo(0) on 0, append on the new row 3, and refresh stays on 1.
        QTest::newRow("next") << QStringLiteral("next") << 2;
        QTest::newRow("prior") << QStringLiteral("prior") << 0;
        QTest::newRow("first") << QStringLiteral("first") << 0;
        QTest::newRow("last") << QStringLiteral("last") << 2;
        QTest::newRow("moveTo") << QStringLiteral("moveTo") << 0;
        QTest::newRow("locate") << QStringLiteral("locate") << 2;
        QTest::newRow("append") << QStringLiteral("append") << 3;
        QTest::newRow("refresh") << QStringLiteral("refresh") << 1;
    }

    void movingWhileEditingPosts()
    {
        QFETCH(QString, move);
        QFETCH(int, landsOn);
        auto set = unNumbers();
        bool refuse = true;
        set->addBeforePost([&](RecordSet&) {
            if (refuse)
                throw RuleError(QStringLiteral("Not now."));
        });
        auto doMove = [&] {
            if (move == QLatin1String("next"))
                set->next();
            else if (move == QLatin1String("prior"))
                set->prior();
            else if (move == QLatin1String("first"))
                set->first();
            else if (move == QLatin1String("last"))
                set->last();
            else if (move == QLatin1String("moveTo"))
                set->moveTo(0);
            else if (move == QLatin1String("locate"))
                set->locate(QStringLiteral("ID"), 3);
            else if (move == QLatin1String("append"))
                set->append();
            else
                set->refresh();
        };
        // Every kind of move is tried while row 1 (ID 2) has an unposted note, so each move must
        // post first.
        set->moveTo(1);
        set->edit();
        set->setValue(QStringLiteral("Notes"), QStringLiteral("posted by moving"));

        // The post fails: no move, the edit is still there.
        QVERIFY_THROWS_EXCEPTION(RuleError, doMove());
        QCOMPARE(set->currentIndex(), 1);
        QCOMPARE(set->state(), RecordState::Edit);
        QCOMPARE(set->recordCount(), 3);

        refuse = false;
        // With the hook allowing it, the move posts the note and then moves. After append the set
        // is in Insert on the new row instead of Browse.
        doMove();
        QCOMPARE(set->currentIndex(), landsOn);
        QCOMPARE(set->state(), move == QLatin1String("append") ? RecordState::Insert : RecordState::Browse);
        QCOMPARE(cell(QStringLiteral("SELECT Notes FROM UnNumbers WHERE ID = 2")).toString(),
                 QStringLiteral("posted by moving"));
    }

    void movingAwayFromAnUntouchedNewRowDropsIt()
    {
        auto set = unNumbers();
        set->addOnNewRecord([](RecordSet& s) { s.setValue(QStringLiteral("ID"), 60); });
        set->moveTo(1);
        set->insert();   // new row at 1, the old row 1 is now row 2
        // The ID set by the hook does not count as a modification, so the new row is untouched.
        QVERIFY(!set->modified());
        // Index 2 holds the row with ID 2 that was current before the insert. Dropping the new row
        // shifts that row back up, and the set still lands on it.
        set->moveTo(2);
        // Nothing stored, and the move lands on the record that was clicked.
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);
        QCOMPARE(set->recordCount(), 3);
        QCOMPARE(set->state(), RecordState::Browse);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 2);
    }

    void joinedColumnsAreNotPosted()
    {
        auto set = unNumbers(QStringLiteral(
            "SELECT u.ID, u.UNNumber, u.ClassID, c.Description AS ClassName, u.ID * 10 AS Ten "
            "FROM UnNumbers u LEFT JOIN HazardClasses c ON c.ID = u.ClassID ORDER BY u.ID"));
        // isTableField ignores case and treats the u-qualified columns as table fields. The joined
        // Description under its alias and the computed Ten are not.
        QVERIFY(set->isTableField(QStringLiteral("classid")));
        QVERIFY(!set->isTableField(QStringLiteral("ClassName")));
        QVERIFY(!set->isTableField(QStringLiteral("Ten")));

        // Row 1 is edited in both a table field and a joined field, and only ClassID is written.
        set->edit();
        set->setValue(QStringLiteral("ClassID"), 9);
        set->setValue(QStringLiteral("ClassName"), QStringLiteral("Miscellaneous"));
        set->post();
        QCOMPARE(cell(QStringLiteral("SELECT ClassID FROM UnNumbers WHERE ID = 1")).toInt(), 9);

        // A new row with values in both non-table fields still posts, and it writes only
        // UnNumbers. HazardClasses stays at two rows.
        set->append();
        set->setValue(QStringLiteral("ID"), 8);
        set->setValue(QStringLiteral("ClassName"), QStringLiteral("shown only"));
        set->setValue(QStringLiteral("Ten"), 80);
        set->post();
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 4);
        QCOMPARE(rows(QStringLiteral("HazardClasses")), 2);
    }

    void modifiedFollowsTheEditCycle()
    {
        auto set = unNumbers();
        set->addOnNewRecord([](RecordSet& s) { s.setValue(QStringLiteral("ID"), 70); });
        QVERIFY(!set->modified());
        set->edit();
        QVERIFY(!set->modified());
        set->setValue(QStringLiteral("Notes"), QStringLiteral("x"));
        QVERIFY(set->modified());
        set->post();
        QVERIFY(!set->modified());

        set->append();   // values from onNewRecord are not modifications
        QVERIFY(!set->modified());
        set->setValue(QStringLiteral("Notes"), QStringLiteral("y"));
        QVERIFY(set->modified());
        // cancel clears modified along with the new row.
        set->cancel();
        QVERIFY(!set->modified());

        // Posting an edit that changed nothing writes nothing, not even to a vanished row.
        other().exec(QStringLiteral("DELETE FROM UnNumbers WHERE ID = 1"));
        set->first();
        set->edit();
        set->post();
        QCOMPARE(set->state(), RecordState::Browse);
    }

    void setValueNeedsEditState()
    {
        auto set = unNumbers();
        try {
            set->setValue(QStringLiteral("Notes"), QStringLiteral("x"));
            QFAIL("setValue in Browse state was accepted");
        } catch (const RuleError& error) {
            // The exact message is compared, and the refusal leaves the set in Browse.
            QCOMPARE(error.message(), QStringLiteral("Dataset not in edit or insert mode"));
        }
        QCOMPARE(set->state(), RecordState::Browse);
    }

    void readOnlySetRefusesChanges_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("withTable");
        // Each operation is tried twice: once with no table and no key, where isReadOnly must
        // already be true, and once with a table made read-only through setReadOnly.
        for (const char* op : {"edit", "append", "insert", "remove"}) {
            QTest::addRow("%s, no table", op) << QString::fromLatin1(op) << false;
            QTest::addRow("%s, made read-only", op) << QString::fromLatin1(op) << true;
        }
    }

    void readOnlySetRefusesChanges()
    {
        QFETCH(QString, operation);
        QFETCH(bool, withTable);
        RecordSet set(*m_db, QString::fromLatin1(kUnSelect), withTable ? QStringLiteral("UnNumbers") : QString(),
                      withTable ? QStringList{"ID"} : QStringList{});
        set.open();
        if (withTable)
            set.setReadOnly(true);
        QVERIFY(set.isReadOnly());
        if (operation == QLatin1String("edit"))
            QVERIFY_THROWS_EXCEPTION(RuleError, set.edit());
        else if (operation == QLatin1String("append"))
            QVERIFY_THROWS_EXCEPTION(RuleError, set.append());
        else if (operation == QLatin1String("insert"))
            QVERIFY_THROWS_EXCEPTION(RuleError, set.insert());
        else
            QVERIFY_THROWS_EXCEPTION(RuleError, set.remove());
        // The refusal is a RuleError that changes neither the state nor any rows.
        QCOMPARE(set.state(), RecordState::Browse);
        QCOMPARE(set.recordCount(), 3);
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 3);
    }

    void badSetUpIsReportedOnOpen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        // Each row breaks one requirement: a key missing from the select, a key missing from the
        // table, a misspelled table, or a select that cannot run.
        QTest::newRow("key not selected") << "SELECT UNNumber FROM UnNumbers" << "UnNumbers" << "ID";
        QTest::newRow("key not in table") << "SELECT ID FROM UnNumbers" << "UnNumbers" << "Code";
        QTest::newRow("table missing") << "SELECT ID FROM UnNumbers" << "UnNumberz" << "ID";
        QTest::newRow("bad select") << "SELECT ID FROM Nowhere" << "UnNumbers" << "ID";
    }

    void badSetUpIsReportedOnOpen()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QString, key);
        RecordSet set(*m_db, sql, table, {key});
        // Every one of these is reported at open as some vantrel::Error, and the set stays
        // Inactive.
        QVERIFY_THROWS_EXCEPTION(vantrel::Error, set.open());
        QCOMPARE(set.state(), RecordState::Inactive);
    }

    void refreshKeepsTheCurrentRecord()
    {
        auto set = unNumbers();
        QVERIFY(set->locate(QStringLiteral("ID"), 3));
        QCOMPARE(set->currentIndex(), 2);
        QSignalSpy resets(set.get(), &RecordSet::rowsReset);
        // Row ID 0 sorts first, so ID 3 moves from index 2 to index 3. refresh follows the record
        // rather than the index and emits rowsReset once.
        other().exec(QStringLiteral("INSERT INTO UnNumbers (ID, UNNumber) VALUES (0, 'UN0004')"));
        set->refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(set->recordCount(), 4);
        QCOMPARE(set->currentIndex(), 3);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 3);

        // When the record itself is gone, the position is kept as near as possible.
        other().exec(QStringLiteral("DELETE FROM UnNumbers WHERE ID = 3"));
        // The old index 3 is past the end of the three rows left, so the set ends on index 2,
        // which holds ID 2.
        set->refresh();
        QCOMPARE(set->recordCount(), 3);
        QCOMPARE(set->currentIndex(), 2);
        QCOMPARE(set->value(QStringLiteral("ID")).toInt(), 2);
    }

    void rowGoneFromTheDatabaseIsReported_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::newRow("post") << false;
        QTest::newRow("remove") << true;
    }

    void rowGoneFromTheDatabaseIsReported()
    {
        QFETCH(bool, removing);
        auto set = unNumbers();
        set->moveTo(1);
        // The current row, ID 2, is deleted through the other connection while this set still
        // holds it.
        other().exec(QStringLiteral("DELETE FROM UnNumbers WHERE ID = 2"));
        if (removing) {
            // remove reports the missing row with RecordNotFoundError and keeps all three rows in
            // the set.
            QVERIFY_THROWS_EXCEPTION(RecordNotFoundError, set->remove());
            QCOMPARE(set->recordCount(), 3);
        } else {
            set->edit();
            set->setValue(QStringLiteral("Notes"), QStringLiteral("lost"));
            // post throws RecordNotFoundError but stays in Edit with the typed note, so the change
            // is not lost.
            QVERIFY_THROWS_EXCEPTION(RecordNotFoundError, set->post());
            QCOMPARE(set->state(), RecordState::Edit);
            QCOMPARE(set->value(QStringLiteral("Notes")).toString(), QStringLiteral("lost"));
        }
        // Two rows remain, so only the other connection's delete took effect.
        QCOMPARE(rows(QStringLiteral("UnNumbers")), 2);
        // The failed write left no transaction open behind it.
        QCOMPARE(m_db->transactionDepth(), 0);
    }

    void postJoinsTheCallersTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("rolled back") << false;
        QTest::newRow("committed") << true;
    }

    void postJoinsTheCallersTransaction()
    {
        QFETCH(bool, commit);
        auto set = unNumbers();
        {
            // Append, edit and remove all post inside the caller's transaction. The depth is still
            // 1 afterwards, so none of these writes left a transaction of its own open.
            Transaction outer(*m_db);
            set->append();
            set->setValue(QStringLiteral("ID"), 40);
            set->post();
            set->first();
            set->edit();
            set->setValue(QStringLiteral("Notes"), QStringLiteral("inside"));
            set->post();
            set->remove();
            QCOMPARE(m_db->transactionDepth(), 1);
            // Without commit, the destructor rolls back all three writes, so ID 40 is absent and
            // row 1 keeps its note "first". With commit, ID 40 is present and row 1 is gone.
            if (commit)
                outer.commit();
        }
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE ID = 40")).toInt(), commit ? 1 : 0);
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM UnNumbers WHERE ID = 1")).toInt(), commit ? 0 : 1);
        QCOMPARE(cell(QStringLiteral("SELECT Notes FROM UnNumbers WHERE ID = 1")).toString(),
                 commit ? QString() : QStringLiteral("first"));
    }

    void signalsDescribeTheChange()
    {
        auto set = unNumbers();
        QSignalSpy inserted(set.get(), &RecordSet::rowInserted);
        QSignalSpy removed(set.get(), &RecordSet::rowRemoved);
        QSignalSpy current(set.get(), &RecordSet::currentChanged);
        QSignalSpy states(set.get(), &RecordSet::stateChanged);
        QSignalSpy fields(set.get(), &RecordSet::fieldChanged);
        int rowsWhenInserted = -1;
        // A directly connected slot reads recordCount at the moment the signal is emitted.
        connect(set.get(), &RecordSet::rowInserted, this, [&] { rowsWhenInserted = set->recordCount(); });

        set->append();
        QCOMPARE(inserted.count(), 1);
        // rowInserted carries index 3, currentChanged points to the same index, and stateChanged
        // reports Insert.
        QCOMPARE(inserted.at(0).at(0).toInt(), 3);
        QCOMPARE(rowsWhenInserted, 4);   // the set holds the row when the signal arrives
        QCOMPARE(current.last().at(0).toInt(), 3);
        QCOMPARE(states.last().at(0).value<RecordState>(), RecordState::Insert);
        // fieldChanged gives the field name as selected, "UNNumber", even though setValue was
        // called with lower case.
        set->setValue(QStringLiteral("unnumber"), QStringLiteral("UN3480"));
        QCOMPARE(fields.last().at(0).toString(), QStringLiteral("UNNumber"));
        // Cancelling the append emits rowRemoved for index 3 and a state change back to Browse.
        set->cancel();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 3);
        QCOMPARE(states.last().at(0).value<RecordState>(), RecordState::Browse);
    }
};

VANTREL_TEST(TestRecordSet)
#include "tst_record_set.moc"
