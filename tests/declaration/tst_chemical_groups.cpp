// Cyanides and acids read from the shipping name, class and subsidiary
// classes (49 CFR 177.848(c) by road, 176.83(a)(3) on a vessel).

#include "core/declaration/chemical_groups.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

// Each function takes its rows from the _data function of the same name and compares one call
// against the expected flag.
class TestChemicalGroups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name counts as a cyanide whatever its case; ferricyanides, ferrocyanides, thiocyanates and
    // nitriles do not count, unless the same name also names a plain cyanide.
    void cyanides_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cyanide");
        QTest::newRow("a cyanide") << "Sodium cyanide, solid" << true;
        QTest::newRow("cyanide solutions, any case") << "CYANIDE SOLUTIONS, N.O.S." << true;
        QTest::newRow("hydrogen cyanide") << "Hydrogen cyanide, aqueous solutions" << true;
        QTest::newRow("a ferricyanide") << "Potassium ferricyanide" << false;
        QTest::newRow("a ferrocyanide beside nothing else") << "Toxic solid, n.o.s. (sodium ferrocyanide)" << false;
        QTest::newRow("a thiocyanate") << "Mercury thiocyanate" << false;
        // The thiocyanate in parentheses does not hide the cyanide named before it.
        QTest::newRow("a thiocyanate and a cyanide") << "Mercuric potassium cyanide (with thiocyanate)" << true;
        QTest::newRow("a nitrile") << "Acetonitrile" << false;
    }

    void cyanides()
    {
        QFETCH(QString, name);
        QFETCH(bool, cyanide);
        QCOMPARE(declaration::NamesCyanide(name), cyanide);
    }

    // Acid needs class 8, either as the class or among the subsidiary classes, and the name must
    // hold acid, acids or acidic as a word of its own.
    void acids_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subsidiary");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("acid");
        QTest::newRow("class 8 acid") << "8" << "" << "Hydrochloric acid" << true;
        QTest::newRow("acids") << "8" << "" << "Alkylsulfonic acids, liquid" << true;
        QTest::newRow("acidic") << "8" << "" << "Corrosive liquid, acidic, organic, n.o.s." << true;
        // Subsidiary classes are read in parentheses, or as a list separated by commas.
        QTest::newRow("subsidiary 8 in parentheses") << "3" << "(8)" << "Acetic acid" << true;
        QTest::newRow("subsidiary 8 among others") << "6.1" << "3, 8" << "Cresylic acid" << true;
        QTest::newRow("a basic corrosive") << "8" << "" << "Corrosive liquid, basic, inorganic, n.o.s." << false;
        QTest::newRow("an acid that is no corrosive") << "4.1" << "" << "Picric acid, wetted" << false;
        // 8.1 is a different class and is not read as 8.
        QTest::newRow("subsidiary 8.1 is not 8") << "6.1" << "8.1" << "Some acid" << false;
        // "acid" inside a longer word does not count.
        QTest::newRow("a word containing acid") << "8" << "" << "Antacidium" << false;
    }

    void acids()
    {
        QFETCH(QString, dgClass);
        QFETCH(QString, subsidiary);
        QFETCH(QString, name);
        QFETCH(bool, acid);
        QCOMPARE(declaration::IsNamedAcid(dgClass, subsidiary, name), acid);
    }
};

VANTREL_TEST(TestChemicalGroups)
#include "tst_chemical_groups.moc"
