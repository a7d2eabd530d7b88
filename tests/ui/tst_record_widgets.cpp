// The grid model and the edit-box bindings over a RecordSet on a real SQLite
// database: what they show, what user edits do to the set, and that values
// the set puts into a control never come back as edits.

#include "core/data/connection.h"
#include "ui/data/field_binding.h"
#include "core/data/record_set.h"
#include "ui/data/record_table_model.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using vantrel::RuleError;
using vantrel::data::Connection;
using vantrel::data::ConnectionSettings;
using vantrel::data::Dialect;
using vantrel::data::RecordSet;
using vantrel::data::RecordState;
using vantrel::ui::CheckValues;
using vantrel::ui::FieldBinding;
using vantrel::ui::RecordTableModel;

// Each test function gets a fresh fixture: init builds a new SQLite file with three Goods rows and
// two Classes, and opens a RecordSet over a left join of the two. cleanup tears the fixture down
// again, so no edit carries over into the next test.
class TestRecordWidgets : public QObject {
    Q_OBJECT

private:
    // Holds the database file; it is reset last in cleanup, so the file outlives the connection
    // and the set that use it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Connection> m_db;
    // The set keeps a reference to *m_db, so it must be destroyed before the connection; cleanup
    // resets them in that order.
    std::unique_ptr<RecordSet> m_set;
    // Raised once per init, so each test's connection gets a name ("rw_1", "rw_2", ...) that no
    // earlier test in the run used.
    int m_serial = 0;

    // Reads one value straight through the connection rather than the set, to see what a post
    // really stored.
    QVariant cell(const QString& sql) { return m_db->scalar(sql); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // On failure QVERIFY returns from init at once, before the connection is built.
        QVERIFY(m_dir->isValid());
        ConnectionSettings settings;
        settings.dialect = Dialect::SQLite;
        settings.databaseName = m_dir->filePath(QStringLiteral("w.db"));
        // The pre-increment makes the first name "rw_1".
        m_db = std::make_unique<Connection>(QStringLiteral("rw_%1").arg(++m_serial), settings);
        m_db->exec(QStringLiteral(
            "CREATE TABLE Goods (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(100), Marine INTEGER, "
            "Shipped VARCHAR(5), PackingGroup INTEGER, Quantity INTEGER, Notes TEXT, ClassID INTEGER)"));
        m_db->exec(QStringLiteral("CREATE TABLE Classes (ID INTEGER NOT NULL PRIMARY KEY, Description VARCHAR(50))"));
        // Row 1 has every field set, row 2 has NULL Notes, and row 3 has NULL in Marine through
        // Notes; the tick, combo and spin tests rely on these NULLs. Rows 1 and 3 join to class 3
        // and row 2 to class 9.
        m_db->exec(QStringLiteral(
            "INSERT INTO Goods VALUES (1, 'Acetone', 1, 'TRUE', 2, 10, 'keep cool', 3), "
            "(2, 'Dry ice', 0, 'FALSE', 3, 25, NULL, 9), (3, 'Gasoline', NULL, NULL, NULL, NULL, NULL, 3)"));
        m_db->exec(QStringLiteral("INSERT INTO Classes VALUES (3, 'Flammable'), (9, 'Miscellaneous')"));
        // The set writes back to the table Goods, keyed by ID. ClassName comes from the join and
        // is no column of Goods, so it is never stored. ORDER BY g.ID makes the row indices 0, 1
        // and 2 match the IDs 1, 2 and 3.
        m_set = std::make_unique<RecordSet>(
            *m_db,
            QStringLiteral("SELECT g.ID, g.Name, g.Marine, g.Shipped, g.PackingGroup, g.Quantity, g.Notes, "
                           "c.Description AS ClassName FROM Goods g LEFT JOIN Classes c ON c.ID = g.ClassID "
                           "ORDER BY g.ID"),
            QStringLiteral("Goods"), QStringList{"ID"});
        // The set is open before any model or binding is attached, so each of them starts on row
        // 0.
        m_set->open();
    }

    // Resets in reverse order of construction: set, then connection, then the temporary folder.
    void cleanup()
    {
        m_set.reset();
        m_db.reset();
        m_dir.reset();
    }

    void modelShowsRowsAndEditsThroughTheSet()
    {
        RecordTableModel model(*m_set);
        // The tester checks the model's invariants on each change signal and, in QtTest mode,
        // fails the running test when one is broken.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addColumn(QStringLiteral("Name"), QStringLiteral("Shipping name"));
        const int marine = model.addTickColumn(QStringLiteral("Marine"), QStringLiteral("Marine pollutant"));
        const int className = model.addColumn(QStringLiteral("ClassName"), QStringLiteral("Class"));
        // addColumn and addTickColumn return the new column's index: Name is 0, marine 1,
        // className 2 and id 3. The third argument true makes the ID column read-only.
        const int id = model.addColumn(QStringLiteral("ID"), QStringLiteral("ID"), true);

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Shipping name"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Dry ice"));
        QCOMPARE(model.data(model.index(0, className)).toString(), QStringLiteral("Flammable"));
        // A tick column maps a stored 1 to Checked and both 0 (row 1) and NULL (row 2) to
        // Unchecked.
        QCOMPARE(model.data(model.index(0, marine), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.data(model.index(1, marine), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.data(model.index(2, marine), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A tick column shows only the check state and gives no display text.
        QVERIFY(!model.data(model.index(0, marine), Qt::DisplayRole).isValid());

        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, marine)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, marine)) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(0, className)) & Qt::ItemIsEditable));   // joined: never stored
        QVERIFY(!(model.flags(model.index(0, id)) & Qt::ItemIsEditable));          // read-only column
        // setData on a read-only column returns false and leaves the set alone.
        QVERIFY(!model.setData(model.index(0, id), 99));

        // A cell given its own value again starts nothing.
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Dry ice")));
        // Because the value was unchanged, the set stays in Browse and no edit begins.
        QCOMPARE(m_set->state(), RecordState::Browse);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Editing a cell of row 2 first makes row 2 current in the set and starts Edit there, and
        // the model reports the change through dataChanged.
        QVERIFY(model.setData(model.index(2, 0), QStringLiteral("Motor spirit")));
        QCOMPARE(m_set->currentIndex(), 2);
        QCOMPARE(m_set->state(), RecordState::Edit);
        QCOMPARE(m_set->value(QStringLiteral("Name")).toString(), QStringLiteral("Motor spirit"));
        QVERIFY(!changed.isEmpty());
        // A check state written through CheckStateRole is stored as 1.
        QVERIFY(model.setData(model.index(2, marine), int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(m_set->value(QStringLiteral("Marine")).toInt(), 1);
        QCOMPARE(model.data(model.index(2, marine), Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Editing a cell of another row posts the pending row first.
        QVERIFY(model.setData(model.index(0, marine), int(Qt::Unchecked), Qt::CheckStateRole));
        // The set now stands on row 0 with its own pending edit, the tick written as 0.
        QCOMPARE(m_set->currentIndex(), 0);
        QCOMPARE(m_set->value(QStringLiteral("Marine")).toInt(), 0);
        // The row with ID 3 is already in the table with both of its edits, so moving to row 0
        // posted it; || is SQLite's string concatenation.
        QCOMPARE(cell(QStringLiteral("SELECT Name || '/' || Marine FROM Goods WHERE ID = 3")).toString(),
                 QStringLiteral("Motor spirit/1"));
        // Row 0's edit is held in the set until this post, and only then does it reach the table.
        m_set->post();
        QCOMPARE(cell(QStringLiteral("SELECT Marine FROM Goods WHERE ID = 1")).toInt(), 0);
    }

    void modelFollowsTheSetsRows()
    {
        RecordTableModel model(*m_set);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addColumn(QStringLiteral("Name"), QStringLiteral("Name"));
        // The hook sets the key of each new record to 10.
        m_set->addOnNewRecord([](RecordSet& s) { s.setValue(QStringLiteral("ID"), 10); });

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        m_set->moveTo(1);
        // insert adds the new row at the current index 1 and pushes Dry ice down to 2. Argument 1
        // of rowsInserted is the first inserted row, which is 1.
        m_set->insert();
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        // The new row's Name is NULL, so the model returns an invalid QVariant for it.
        QVERIFY(!model.data(model.index(1, 0)).isValid());
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("Dry ice"));
        m_set->setValue(QStringLiteral("Name"), QStringLiteral("Aerosols"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Aerosols"));
        // Cancelling an insert takes the row away again: rowsRemoved fires once, and Dry ice is
        // back at index 1 and current.
        m_set->cancel();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Dry ice"));

        // Removes the current row, Dry ice, and Gasoline moves up to index 1.
        m_set->remove();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Gasoline"));

        // This row is written behind the set's back; the model shows it only after refresh, which
        // resets the model once. Its ID of 20 sorts it last, at index 2.
        m_db->exec(QStringLiteral("INSERT INTO Goods (ID, Name) VALUES (20, 'Zinc')"));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        m_set->refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("Zinc"));
        m_set->close();
        // A closed set has no rows, so the model reports none.
        QCOMPARE(model.rowCount(), 0);
    }

    void viewAndSetShareTheCurrentRow()
    {
        RecordTableModel model(*m_set);
        model.addColumn(QStringLiteral("Name"), QStringLiteral("Name"));
        model.addColumn(QStringLiteral("Quantity"), QStringLiteral("Quantity"));
        QTableView view;
        view.setModel(&model);
        // Couples the view's current index to the set's current row in both directions.
        model.linkSelection(view.selectionModel());
        QSignalSpy errors(&model, &RecordTableModel::errorOccurred);
        QCOMPARE(view.currentIndex().row(), 0);

        m_set->moveTo(2);
        QCOMPARE(view.currentIndex().row(), 2);
        // Moving the view moves the set's row, and the view keeps the column it was asked for.
        view.setCurrentIndex(model.index(1, 1));
        QCOMPARE(m_set->currentIndex(), 1);
        QCOMPARE(view.currentIndex().column(), 1);

        // A pending edit the set will not post keeps both where they are.
        m_set->addBeforePost([](RecordSet& s) {
            // A null Name makes every post fail with this RuleError.
            if (s.isNull(QStringLiteral("Name")))
                throw RuleError(QStringLiteral("A shipping name is needed."));
        });
        m_set->edit();
        m_set->setValue(QStringLiteral("Name"), QVariant());
        // Leaving the row needs a post, which the hook refuses. The model emits errorOccurred with
        // the rule's text, and both the set and the view stay on row 1.
        view.setCurrentIndex(model.index(0, 0));
        QCOMPARE(m_set->currentIndex(), 1);
        QCOMPARE(view.currentIndex().row(), 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("A shipping name is needed."));
        // Lets queued events run, to show that nothing moves the view off row 1 later.
        QCoreApplication::processEvents();
        QCOMPARE(view.currentIndex().row(), 1);

        // With a valid name the move posts the row and lands on row 0 in Browse, and the table
        // holds the new name.
        m_set->setValue(QStringLiteral("Name"), QStringLiteral("Solid CO2"));
        view.setCurrentIndex(model.index(0, 0));
        QCOMPARE(m_set->currentIndex(), 0);
        QCOMPARE(m_set->state(), RecordState::Browse);
        QCOMPARE(cell(QStringLiteral("SELECT Name FROM Goods WHERE ID = 2")).toString(), QStringLiteral("Solid CO2"));

        // The second hook sets the key of each new record to 30.
        m_set->addOnNewRecord([](RecordSet& s) { s.setValue(QStringLiteral("ID"), 30); });
        m_set->append();
        // append adds the new row after the last one, at index 3, and the view follows it.
        QCOMPARE(view.currentIndex().row(), 3);
        // Leaving the untouched new row drops it; the view lands on the row it asked for.
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(m_set->currentIndex(), 2);
        QCOMPARE(view.currentIndex().row(), 2);
    }

    // The guard is asked before the view moves the set: false keeps both on
    // the row, with no message of the model's own; true lets the move happen.
    void rowChangeGuardKeepsTheRow()
    {
        RecordTableModel model(*m_set);
        model.addColumn(QStringLiteral("Name"), QStringLiteral("Name"));
        QTableView view;
        view.setModel(&model);
        model.linkSelection(view.selectionModel());
        QSignalSpy errors(&model, &RecordTableModel::errorOccurred);
        bool allow = false;
        int asked = 0;
        int askedOnRow = -1;
        // The guard counts its calls and notes the set's row when it is called; it returns
        // whatever allow holds at that moment.
        model.setRowChangeGuard([&] {
            ++asked;
            askedOnRow = m_set->currentIndex();
            return allow;
        });
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(asked, 1);
        // The guard was called before any move, while the set was still on row 0.
        QCOMPARE(askedOnRow, 0);
        QCOMPARE(m_set->currentIndex(), 0);
        QCOMPARE(view.currentIndex().row(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(view.currentIndex().row(), 0);
        // A refusal by the guard is silent: errorOccurred does not fire.
        QCOMPARE(errors.count(), 0);

        allow = true;
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(m_set->currentIndex(), 2);
        QCOMPARE(view.currentIndex().row(), 2);
        // A move of the set itself is no question of the view's.
        m_set->moveTo(1);
        // The count stays at 2, since the guard was called only for the view's two moves, and the
        // view follows the set to row 1.
        QCOMPARE(asked, 2);
        QCOMPARE(view.currentIndex().row(), 1);
    }

    void lineEditShowsAndEditsTheCurrentRow()
    {
        QLineEdit edit;
        // The field is given as "name" and the column is Name, yet the box shows the row's name.
        auto* binding = new FieldBinding(*m_set, QStringLiteral("name"), &edit);
        QSignalSpy errors(binding, &FieldBinding::errorOccurred);
        QCOMPARE(edit.text(), QStringLiteral("Acetone"));
        QVERIFY(edit.isEnabled());
        QVERIFY(!edit.isReadOnly());

        m_set->next();
        QCOMPARE(edit.text(), QStringLiteral("Dry ice"));

        edit.setFocus();
        // Puts the cursor after the text without selecting it, so the typed characters are
        // appended.
        edit.end(false);
        // The first keystroke puts the set in Edit, and each keystroke is written to the set as it
        // is typed.
        QTest::keyClicks(&edit, QStringLiteral(", solid"));
        QCOMPARE(m_set->state(), RecordState::Edit);
        QVERIFY(m_set->modified());
        QCOMPARE(m_set->value(QStringLiteral("Name")).toString(), QStringLiteral("Dry ice, solid"));
        QCOMPARE(edit.text(), QStringLiteral("Dry ice, solid"));

        // An emptied box stores NULL.
        edit.selectAll();
        // Deleting the whole selection leaves the box empty, and the set then holds NULL, not an
        // empty string.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QVERIFY(m_set->isNull(QStringLiteral("Name")));

        // cancel puts the row's stored value back into the box.
        m_set->cancel();
        QCOMPARE(edit.text(), QStringLiteral("Dry ice"));

        // Values the program sets show at once.
        m_set->edit();
        m_set->setValue(QStringLiteral("Name"), QStringLiteral("Carbon dioxide, solid"));
        QCOMPARE(edit.text(), QStringLiteral("Carbon dioxide, solid"));
        m_set->post();

        // Read-only on the set and read-only on the binding each make the box read-only on their
        // own.
        m_set->setReadOnly(true);
        QVERIFY(edit.isReadOnly());
        m_set->setReadOnly(false);
        binding->setReadOnly(true);
        QVERIFY(edit.isReadOnly());
        binding->setReadOnly(false);

        // Closing disables and clears the box, and reopening enables it and shows row 0 again.
        m_set->close();
        QVERIFY(!edit.isEnabled());
        QVERIFY(edit.text().isEmpty());
        m_set->open();
        QVERIFY(edit.isEnabled());
        QCOMPARE(edit.text(), QStringLiteral("Acetone"));
        // No step of this walk emitted errorOccurred.
        QCOMPARE(errors.count(), 0);
    }

    void refusedEditPutsTheValueBack()
    {
        QLineEdit edit;
        auto* binding = new FieldBinding(*m_set, QStringLiteral("Name"), &edit);
        QSignalSpy errors(binding, &FieldBinding::errorOccurred);
        // Every attempt to start Edit throws, so the keystroke cannot begin an edit.
        m_set->addBeforeEdit([](RecordSet&) { throw RuleError(QStringLiteral("The record is signed.")); });
        edit.end(false);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QCOMPARE(m_set->state(), RecordState::Browse);
        // The binding puts the stored value back over the typed "x" and emits the rule's text
        // once.
        QCOMPARE(edit.text(), QStringLiteral("Acetone"));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("The record is signed."));
    }

    void typingIntoAnEmptySetStartsANewRow()
    {
        // The hook fills the key and the Name of each new record.
        m_set->addOnNewRecord([](RecordSet& s) {
            s.setValue(QStringLiteral("ID"), 40);
            s.setValue(QStringLiteral("Name"), QStringLiteral("from the new-record hook"));
        });
        m_db->exec(QStringLiteral("DELETE FROM Goods"));
        // The refresh empties the set, and the set stays open.
        m_set->refresh();
        QLineEdit name;
        QLineEdit notes;
        new FieldBinding(*m_set, QStringLiteral("Name"), &name);
        new FieldBinding(*m_set, QStringLiteral("Notes"), &notes);
        // An open set with no rows still leaves the boxes enabled, unlike a closed one.
        QVERIFY(name.isEnabled());

        // A keystroke into an empty set inserts a new row, and the hook runs as part of that
        // insert.
        QTest::keyClicks(&notes, QStringLiteral("N"));
        QCOMPARE(m_set->state(), RecordState::Insert);
        QCOMPARE(m_set->value(QStringLiteral("ID")).toInt(), 40);
        // The typed letter survives the new row's arrival; the hook's value shows in the other box.
        QCOMPARE(notes.text(), QStringLiteral("N"));
        QCOMPARE(m_set->value(QStringLiteral("Notes")).toString(), QStringLiteral("N"));
        QCOMPARE(name.text(), QStringLiteral("from the new-record hook"));
        m_set->post();
        // The post stores the typed Notes under the hook's key of 40.
        QCOMPARE(cell(QStringLiteral("SELECT Notes FROM Goods WHERE ID = 40")).toString(), QStringLiteral("N"));
    }

    // The two fields store a tick in different forms, as an integer 1/0 and as the text
    // TRUE/FALSE. Rows 1, 2 and 3 hold the ticked value, the unticked value and NULL.
    void checkBoxStoresItsValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("checkedValue");
        QTest::addColumn<QVariant>("uncheckedValue");
        QTest::newRow("0/1") << QStringLiteral("Marine") << QVariant(1) << QVariant(0);
        QTest::newRow("TRUE/FALSE") << QStringLiteral("Shipped") << QVariant(QStringLiteral("TRUE"))
                                    << QVariant(QStringLiteral("FALSE"));
    }

    void checkBoxStoresItsValues()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, checkedValue);
        QFETCH(QVariant, uncheckedValue);
        QCheckBox box;
        // CheckValues gives the value stored when the box is ticked, then the value stored when it
        // is not.
        new FieldBinding(*m_set, field, &box, CheckValues{checkedValue, uncheckedValue});
        QVERIFY(box.isChecked());
        m_set->next();
        QVERIFY(!box.isChecked());
        m_set->next();   // NULL
        QVERIFY(!box.isChecked());

        // Ticking the box on the NULL row starts Edit and stores the ticked value.
        box.click();
        QCOMPARE(m_set->state(), RecordState::Edit);
        QCOMPARE(m_set->value(field), checkedValue);
        m_set->first();   // posts
        QVERIFY(box.isChecked());
        // Unticking row 1 stores the unticked value.
        box.click();
        QCOMPARE(m_set->value(field), uncheckedValue);
        m_set->post();
        // Both values are compared as strings, so the integer 1 from the table equals QVariant(1)
        // turned to "1".
        QCOMPARE(cell(QStringLiteral("SELECT %1 FROM Goods WHERE ID = 3").arg(field)).toString(),
                 checkedValue.toString());
        QCOMPARE(cell(QStringLiteral("SELECT %1 FROM Goods WHERE ID = 1").arg(field)).toString(),
                 uncheckedValue.toString());

        m_set->setReadOnly(true);
        // A read-only set disables the check box.
        QVERIFY(!box.isEnabled());
    }

    void comboAndSpinBoxStoreTheirValues()
    {
        QComboBox group;
        group.addItems({QStringLiteral("Packing group I"), QStringLiteral("Packing group II"),
                        QStringLiteral("Packing group III")});
        // The list gives the value stored for each item by its position, so a stored 2 selects
        // index 1 and a stored 3 selects index 2.
        new FieldBinding(*m_set, QStringLiteral("PackingGroup"), &group, QVariantList{1, 2, 3});
        QSpinBox quantity;
        quantity.setRange(0, 1000);
        new FieldBinding(*m_set, QStringLiteral("Quantity"), &quantity);

        QCOMPARE(group.currentIndex(), 1);
        QCOMPARE(quantity.value(), 10);
        m_set->last();   // NULLs
        // A NULL selects no item (-1) and shows the spin box as 0.
        QCOMPARE(group.currentIndex(), -1);
        QCOMPARE(quantity.value(), 0);
        m_set->first();

        // Key_Down moves from index 1 to 2, which stores 3 and starts Edit.
        QTest::keyClick(&group, Qt::Key_Down);
        QCOMPARE(m_set->state(), RecordState::Edit);
        QCOMPARE(m_set->value(QStringLiteral("PackingGroup")).toInt(), 3);
        QTest::keyClick(&quantity, Qt::Key_Up);
        // Key_Up raises the value from 10 to 11.
        QCOMPARE(m_set->value(QStringLiteral("Quantity")).toInt(), 11);
        m_set->post();
        // 3 * 100 + 11 = 311, so both values reached row 1 in one post.
        QCOMPARE(cell(QStringLiteral("SELECT PackingGroup * 100 + Quantity FROM Goods WHERE ID = 1")).toInt(), 311);
    }

    void valuesFromTheSetAreNotWrittenBack()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* name = new QLineEdit;
        auto* notes = new QPlainTextEdit;
        auto* marine = new QCheckBox;
        auto* group = new QComboBox;
        group->addItems({QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")});
        auto* quantity = new QSpinBox;
        quantity->setRange(0, 1000);
        // Each control is added to the form's layout, so the form owns it.
        for (QWidget* w : std::initializer_list<QWidget*>{name, notes, marine, group, quantity})
            layout->addWidget(w);
        new FieldBinding(*m_set, QStringLiteral("Name"), name);
        new FieldBinding(*m_set, QStringLiteral("Notes"), notes);
        new FieldBinding(*m_set, QStringLiteral("Marine"), marine);
        new FieldBinding(*m_set, QStringLiteral("PackingGroup"), group, QVariantList{1, 2, 3});
        new FieldBinding(*m_set, QStringLiteral("Quantity"), quantity);
        form.show();
        QCOMPARE(notes->toPlainText(), QStringLiteral("keep cool"));

        // Moving, refreshing and cancelling change every control, and none of it is an edit.
        m_set->next();
        QVERIFY(notes->toPlainText().isEmpty());
        QCOMPARE(quantity->value(), 25);
        // A refresh and a move back to row 0 update every control again.
        m_set->refresh();
        m_set->first();
        m_set->edit();
        // Values set by the program show in the controls at once.
        m_set->setValue(QStringLiteral("Notes"), QStringLiteral("changed by the program"));
        m_set->setValue(QStringLiteral("Quantity"), 99);
        QCOMPARE(notes->toPlainText(), QStringLiteral("changed by the program"));
        QCOMPARE(quantity->value(), 99);
        // cancel brings back the stored values. Browse and an unmodified set show that no update
        // made by the set came back as an edit.
        m_set->cancel();
        QCOMPARE(notes->toPlainText(), QStringLiteral("keep cool"));
        QCOMPARE(quantity->value(), 10);
        QCOMPARE(m_set->state(), RecordState::Browse);
        QVERIFY(!m_set->modified());

        // A user's edit of the plain text box is one.
        notes->moveCursor(QTextCursor::End);
        // Typing into the plain text box starts Edit, and the text keeps what it held before plus
        // the new "!".
        QTest::keyClicks(notes, QStringLiteral("!"));
        QCOMPARE(m_set->state(), RecordState::Edit);
        QCOMPARE(m_set->value(QStringLiteral("Notes")).toString(), QStringLiteral("keep cool!"));
    }
};

VANTREL_TEST(TestRecordWidgets)
#include "tst_record_widgets.moc"
