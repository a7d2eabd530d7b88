// The vessel segregation tables: the general class-by-class table and the
// mixed-stowage table of explosives compatibility groups.

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/reference_columns.h"

namespace vantrel::refdata {

namespace {

// "1.1-1.2-1.5" -> 1.1, 1.2, 1.5: a class group of the table stands for each
// class or division it names.
QStringList groupClasses(const QString& group)
{
    // Splits on '-' and drops empty parts, so "1.1-1.2-1.5" gives three classes and a stray '-'
    // adds none. A group without '-' gives just itself.
    QStringList classes;
    for (const QString& part : group.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        classes.append(part.trimmed());
    return classes;
}

} // namespace

// Column 0 of each row, and each header from column 1 on, name class groups. Each cell is expanded
// into one row per pair of member classes, so a cell between "1.1-1.2" and "2.1" yields two rows
// with the same code.
void importVesselSegregation(ImportContext& context, const CsvTable& general)
{
    if (general.header.size() < 2)
        throw RuleError(QStringLiteral("%1 has no class columns.").arg(general.fileName));
    Inserter rows(context.connection(), QStringLiteral("IMO_Segregation"),
                  {ReferenceColumn::ID, ReferenceColumn::Class1, ReferenceColumn::Class2,
                   ReferenceColumn::SegregationNo, ReferenceColumn::SegregationCode});
    for (const QStringList& row : general.rows) {
        const QStringList rowClasses = groupClasses(row[0]);
        for (qsizetype c = 1; c < general.header.size(); ++c) {
            const QString code = row[c].trimmed();
            int number = 0;
            // Only a single digit from 1 to 4 sets SegregationNo. X and * are kept with number 0,
            // and the code text itself is stored in every case.
            if (code.size() == 1 && code[0] >= u'1' && code[0] <= u'4')
                number = code.toInt();
            else if (code != u"X" && code != u"*")
                throw RuleError(QStringLiteral("%1: the cell %2 / %3 holds \"%4\"; expected 1-4, X or *.")
                                    .arg(general.fileName, row[0], general.header[c], code));
            for (const QString& class1 : rowClasses)
                for (const QString& class2 : groupClasses(general.header[c]))
                    rows.insert({0, class1, class2, number, code});
        }
        // Progress advances once per CSV row, not once per inserted pair.
        context.advance();
    }
}

// Each table cell must be blank, X or a note number. X stores SegregationNo 1 and anything else
// stores 0; a note number goes to Note, and a blank or X cell stores null there.
void importExplosivesSegregation(ImportContext& context, const CsvTable& table, const CsvTable& notes)
{
    Inserter rows(context.connection(), QStringLiteral("IMO_ExplosivesSegregation"),
                  {ReferenceColumn::CompatibilityGroup1, ReferenceColumn::CompatibilityGroup2,
                   ReferenceColumn::SegregationNo, ReferenceColumn::Note});
    for (const QStringList& row : table.rows) {
        for (qsizetype c = 1; c < table.header.size(); ++c) {
            const QString cell = row[c].trimmed();
            bool isNote = false;
            const int note = cell.toInt(&isNote);
            if (!cell.isEmpty() && cell != u"X" && !isNote)
                throw RuleError(QStringLiteral("%1: the cell %2 / %3 holds \"%4\".")
                                    .arg(table.fileName, row[0], table.header[c], cell));
            // X: not in the same compartment. A note: allowed on its condition.
            rows.insert({row[0].trimmed(), table.header[c], cell == u"X" ? 1 : 0,
                         isNote ? QVariant(note) : QVariant()});
        }
        context.advance();
    }
    const int noteColumn = notes.requireColumn(QStringLiteral("note"));
    const int textColumn = notes.requireColumn(QStringLiteral("text"));
    Inserter noteRows(context.connection(), QStringLiteral("IMO_ExplosivesNotes"),
                      {ReferenceColumn::Note, ReferenceColumn::Content}, true);
    for (const QStringList& row : notes.rows) {
        bool ok = false;
        // A notes row whose number is blank or not numeric is skipped instead of raising an error,
        // unlike a bad table cell.
        const int number = row[noteColumn].trimmed().toInt(&ok);
        if (ok)
            noteRows.insert({number, row[textColumn]});
    }
}

} // namespace vantrel::refdata
