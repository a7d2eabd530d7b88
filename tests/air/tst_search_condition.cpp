// The condition the search pages build from their criterion rows: SQL with
// placeholders and the values to bind, typed "%", "_" and quotes matched as
// themselves, and column names that cannot carry SQL.

#include "core/data/search_condition.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using data::Joiner;
using data::MatchMode;
using data::SearchCriterion;

namespace {

// "column=text" pairs separated by "|"; a column ending in "#" is numeric.
std::vector<SearchCriterion> rowsOf(const QString& layout)
{
    std::vector<SearchCriterion> rows;
    for (const QString& part : layout.split(QLatin1Char('|'))) {
        SearchCriterion row;
        // section(…, 1) keeps everything after the first "=", so a value may itself contain "="; a
        // part without "=" has empty text.
        row.column = part.section(QLatin1Char('='), 0, 0);
        row.text = part.section(QLatin1Char('='), 1);
        // The "#" marker is removed so the column name stays plain while the row is flagged
        // numeric.
        if (row.column.endsWith(QLatin1Char('#'))) {
            row.column.chop(1);
            row.numeric = true;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

class TestSearchCondition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void condition_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Joiner>("joiner");
        QTest::addColumn<MatchMode>("mode");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("values");
        // Shared fragment for the pattern modes; the backslash is declared as the LIKE escape
        // character.
        const QString like = QStringLiteral(" LIKE FoldCase(?) ESCAPE '\\'");
        // The text is trimmed and lower-cased, and AnyPart wraps it in "%" on both sides.
        QTest::newRow("any part, lower-cased and trimmed")
            << "PSN=  Acid " << Joiner::And << MatchMode::AnyPart << " FoldCase(PSN)" + like << QStringList{"%acid%"};
        // FromStart appends "%" only at the end.
        QTest::newRow("from start")
            << "PSN=Sodium" << Joiner::And << MatchMode::FromStart << " FoldCase(PSN)" + like << QStringList{"sodium%"};
        // EntireField compares with "=", so no wildcards are added.
        QTest::newRow("entire field")
            << "PSN=Acetone" << Joiner::And << MatchMode::EntireField << " FoldCase(PSN) = FoldCase(?)"
            << QStringList{"acetone"};
        // Lower-casing also applies to non-ASCII letters such as Ü and Å.
        QTest::newRow("accented letters folded") << "PSN= MÜLLER Ångström" << Joiner::And << MatchMode::AnyPart
                                                 << " FoldCase(PSN)" + like << QStringList{"%müller ångström%"};
        // Rows are joined by the chosen word, and their values are bound in row order.
        QTest::newRow("two rows joined by OR")
            << "UN_Number=1203|PSN=gas" << Joiner::Or << MatchMode::AnyPart
            << " FoldCase(UN_Number)" + like + " OR FoldCase(PSN)" + like << QStringList{"%1203%", "%gas%"};
        QTest::newRow("two rows joined by AND")
            << "Waybill=A|DGClass=3" << Joiner::And << MatchMode::EntireField
            << " FoldCase(Waybill) = FoldCase(?) AND FoldCase(DGClass) = FoldCase(?)" << QStringList{"a", "3"};
        // Rows with blank text or no column are dropped, and no joiner is left dangling around
        // them.
        QTest::newRow("blank rows and rows without a field are skipped")
            << "Waybill=|PSN=   |=acid|DGClass=3" << Joiner::Or << MatchMode::AnyPart << " FoldCase(DGClass)" + like
            << QStringList{"%3%"};
        // With no filled row the SQL is empty and no value is bound.
        QTest::newRow("nothing filled") << "Waybill=|PSN= " << Joiner::And << MatchMode::AnyPart << "" << QStringList{};
        // The apostrophe travels only in the bound value; the SQL text is the same as for any
        // other value.
        QTest::newRow("apostrophe is a value")
            << "Signatory=O'Brien" << Joiner::And << MatchMode::AnyPart << " FoldCase(Signatory)" + like
            << QStringList{"%o'brien%"};
        // "%" and "_" get a backslash before the wrapping "%" is added, so typed ones match
        // literally.
        QTest::newRow("percent and underscore escaped")
            << "PSN=10%_x" << Joiner::And << MatchMode::AnyPart << " FoldCase(PSN)" + like << QStringList{"%10\\%\\_x%"};
        // A typed backslash is doubled so it is not read as the escape character.
        QTest::newRow("backslash escaped")
            << "PSN=a\\b" << Joiner::And << MatchMode::FromStart << " FoldCase(PSN)" + like << QStringList{"a\\\\b%"};
        // Under EntireField a typed "%" stays as typed, since "=" has no wildcards.
        QTest::newRow("entire field needs no escape")
            << "PSN=10%" << Joiner::And << MatchMode::EntireField << " FoldCase(PSN) = FoldCase(?)"
            << QStringList{"10%"};
        // A numeric column is cast to VARCHAR(30) before folding so it can be matched as text.
        QTest::newRow("number column compared as text")
            << "VTLNumber#=47" << Joiner::And << MatchMode::AnyPart
            << " FoldCase(CAST(VTLNumber AS VARCHAR(30)))" + like << QStringList{"%47%"};
        // A single qualifier dot is accepted in a column name.
        QTest::newRow("qualified column") << "A.PSN=x" << Joiner::And << MatchMode::EntireField
                                          << " FoldCase(A.PSN) = FoldCase(?)" << QStringList{"x"};
    }
    void condition()
    {
        QFETCH(QString, rows);
        QFETCH(Joiner, joiner);
        QFETCH(MatchMode, mode);
        QFETCH(QString, sql);
        QFETCH(QStringList, values);
        const data::SqlCondition condition =
            data::buildSearchCondition(data::Dialect::SQLite, rowsOf(rows), joiner, mode);
        QCOMPARE(condition.sql, sql);
        QStringList bound;
        // Bound values are compared as strings.
        for (const QVariant& value : condition.values)
            bound << value.toString();
        QCOMPARE(bound, values);
        // isEmpty agrees with an empty SQL string.
        QCOMPARE(condition.isEmpty(), sql.isEmpty());
    }

    // PostgreSQL folds with its own LOWER; the values are the same.
    void postgresFoldsWithLower()
    {
        // The bound values are lower-cased as with SQLite, including Ä, and the numeric cast is
        // the same.
        const data::SqlCondition condition = data::buildSearchCondition(
            data::Dialect::PostgreSQL, rowsOf(QStringLiteral("PSN=Äther|VTLNumber#=4")), Joiner::Or,
            MatchMode::FromStart);
        QCOMPARE(condition.sql, QStringLiteral(" LOWER(PSN) LIKE LOWER(?) ESCAPE '\\' OR "
                                               "LOWER(CAST(VTLNumber AS VARCHAR(30))) LIKE LOWER(?) ESCAPE '\\'"));
        QCOMPARE(condition.values, (QVariantList{QStringLiteral("äther%"), QStringLiteral("4%")}));
        const data::SqlCondition whole = data::buildSearchCondition(
            data::Dialect::PostgreSQL, rowsOf(QStringLiteral("PSN=x")), Joiner::And, MatchMode::EntireField);
        QCOMPARE(whole.sql, QStringLiteral(" LOWER(PSN) = LOWER(?)"));
    }

    void columnsThatAreNoIdentifiersAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        // Refused names include blanks, punctuation or quotes, a leading digit, a second dot or an
        // empty qualifier, while names like UN_Number and A.PSN pass elsewhere.
        QTest::newRow("statement") << "PSN) OR 1=1 --";
        QTest::newRow("semicolon") << "PSN;DROP TABLE Users";
        QTest::newRow("blank inside") << "P SN";
        QTest::newRow("leading digit") << "1PSN";
        QTest::newRow("two qualifiers") << "a.b.c";
        QTest::newRow("empty qualifier") << ".PSN";
        QTest::newRow("quote") << "PSN'";
    }
    void columnsThatAreNoIdentifiersAreRefused()
    {
        QFETCH(QString, column);
        QVERIFY(!data::isPlainIdentifier(column));
        // The braces fill column, text and numeric in that order; a name that is not a plain
        // identifier throws UsageError.
        QVERIFY_THROWS_EXCEPTION(UsageError,
                                 data::buildSearchCondition(data::Dialect::SQLite, {{column, QStringLiteral("x"), false}},
                                                            Joiner::And, MatchMode::AnyPart));
    }

    void captions()
    {
        // The captions are listed in the order AnyPart, FromStart, EntireField.
        QCOMPARE(data::matchModeCaptions(), (QStringList{"Match any part of field", "Match from start of field",
                                                         "Match entire field"}));
        QCOMPARE(data::joinerText(Joiner::And), QStringLiteral("AND"));
        QCOMPARE(data::joinerText(Joiner::Or), QStringLiteral("OR"));
    }
};

VANTREL_TEST(TestSearchCondition)
#include "tst_search_condition.moc"
