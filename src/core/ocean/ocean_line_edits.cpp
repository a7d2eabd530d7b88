/*
 * Carries out the window's edits of one goods line of an ocean declaration, each line found by its
 * sort order through lineAt, which checks the change right first and throws RuleError when the
 * line set is closed or holds no such line. Every change goes through postEdit, which puts the
 * line set in edit, runs the setters and posts, and cancels the edit on any exception so the set
 * is not left half-changed. Refusals are returned as text before any value is set.
 * EditEmptyRowAndLine wraps the row edits and the typed-field edits in one customer transaction
 * and reloads the line when either one refuses or throws.
 */
#include "core/ocean/ocean_line_edits.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/psn_choice.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_line_view.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_window_rules.h"
#include "core/refdata/marine_pollutants.h"
#include "core/ocean/ocean_kind.h"

namespace vantrel::ocean {

namespace {

// Leaves the line set positioned on the found row, so callers read and write that line through the
// returned set. The change right is checked before the lookup, so a caller without it gets that
// error even for a line that does not exist.
data::RecordSet& lineAt(OceanDeclaration& declaration, int sortOrder)
{
    declaration.requireChangeRight();
    data::RecordSet& lines = declaration.lines();
    if (!lines.isActive() || !lines.locate(OceanLineColumn::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration.id()).arg(sortOrder));
    return lines;
}

template <typename Fill>
void postEdit(data::RecordSet& lines, Fill fill)
{
    // Enters edit only when the set is not already editing, so a row appended or edited earlier
    // stays in its edit and is posted together with these values.
    if (!lines.isEditing())
        lines.edit();
    try {
        fill();
        lines.post();
    } catch (...) {
        // The cancel is guarded because post may already have left edit mode before it threw; the
        // exception is then rethrown unchanged.
        if (lines.isEditing())
            lines.cancel();
        throw;
    }
}

} // namespace

std::optional<QString> EditEmptyRow(OceanDeclaration& declaration, int sortOrder, const EmptyRowEdits& edits)
{
    data::RecordSet& lines = lineAt(declaration, sortOrder);
    // A positive dangerous goods entry ID marks a line made from the list; a missing ID counts as
    // 0, which means an empty row.
    if (OceanLineView(lines).dgRegID().value_or(0) > 0)
        return QStringLiteral("The UN number, name, class and packing group of line %1 come from its dangerous goods entry "
                              "and cannot be changed.")
            .arg(sortOrder);
    // Pairs each optional text with its column and the name the message uses; the texts are
    // pointed to, not copied.
    struct Width {
        const std::optional<QString>* text;
        const QString& column;
        const char* what;
    };
    // Each given text is measured trimmed against the customer's width for its column; a text not
    // given, or a column with no known width, is skipped. Example: with a UN number column 6 wide,
    // " UN12345 " trims to 7 characters and is refused before anything is set.
    for (const Width& w : {Width{&edits.unNumber, OceanLineColumn::UN_Number, "UN number"},
                           Width{&edits.psn, OceanLineColumn::PSN, "proper shipping name"},
                           Width{&edits.dgClass, OceanLineColumn::DGClass, "class"},
                           Width{&edits.packingGroup, OceanLineColumn::PackingGroup, "packing group"}})
        if (const std::optional<int> width =
                data::customerColumnWidth(ocean::oceanKind().lineTable, w.column);
            width && *w.text && data::textLength((*w.text)->trimmed()) > *width)
            return QStringLiteral("The %1 takes at most %2 characters; \"%3\" has %4.")
                .arg(QLatin1String(w.what))
                .arg(*width)
                .arg((*w.text)->trimmed())
                .arg(data::textLength((*w.text)->trimmed()));
    // Only the edits that are present are set; the other columns keep the row's stored values.
    postEdit(lines, [&] {
        if (edits.unNumber) {
            // Stored upper-cased, so "un3082" becomes "UN3082", and the marine pollutant check
            // below works on that form.
            const QString unNumber = edits.unNumber->trimmed().toUpper();
            lines.setValue(OceanLineColumn::UN_Number, unNumber);
            // UN3077 and UN3082 are marine pollutants whatever else the row says.
            if (refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(unNumber).value_or(QString())))
                lines.setValue(OceanLineColumn::IsMarPol, 1);
        }
        if (edits.psn)
            lines.setValue(OceanLineColumn::PSN, edits.psn->trimmed());
        if (edits.packingGroup)
            lines.setValue(OceanLineColumn::PackingGroup, edits.packingGroup->trimmed().toUpper());
        if (edits.dgClass) {
            const QString dgClass = edits.dgClass->trimmed();
            // The class with subsidiary risks is rebuilt from the new class and the row's stored
            // subsidiary risks, which these edits never change.
            lines.setValue(OceanLineColumn::DGClass, dgClass);
            lines.setValue(OceanLineColumn::ClassSubrisk,
                           ClassSubrisk(dgClass, lines.value(OceanLineColumn::Subrisk).toString()));
        }
    });
    return std::nullopt;
}

std::optional<QString> EditEmptyRowAndLine(OceanDeclaration& declaration, int sortOrder, const EmptyRowEdits& row,
                                           const LineEdits& line)
{
    // The refusal outlives the transaction block, so a refused line is reloaded only after the
    // transaction object has ended.
    std::optional<QString> refusal;
    {
        data::Transaction transaction(declaration.customer());
        try {
            refusal = EditEmptyRow(declaration, sortOrder, row);
            // The typed fields are edited only when the row edit was accepted; a refusal from
            // either one leaves the transaction uncommitted.
            if (!refusal)
                refusal = declaration.EditLine(sortOrder, line);
            if (!refusal)
                transaction.commit();
        } catch (...) {
            // The row edits may already be posted to the record set when the line edit throws, so
            // the rollback is followed by a reload.
            transaction.rollback();
            declaration.ReloadLines(sortOrder);   // the row as it is stored again
            throw;
        }
    }
    // On a refusal the accepted row edits may still sit in the record set; reloading shows the
    // line as it is stored.
    if (refusal)
        declaration.ReloadLines(sortOrder);
    return refusal;
}

LineNameChoice LinePsnWithName(OceanDeclaration& declaration, int sortOrder, const QString& name)
{
    // lineAt throws RuleError for a missing line, so an unknown sort order never reaches the
    // refusal below.
    const OceanLineView line(lineAt(declaration, sortOrder));
    LineNameChoice choice;
    const int entryID = line.dgRegID().value_or(0);
    // An empty row (entry ID 0) or an entry without table text gives an empty text and so the
    // refusal.
    const QString tableText = entryID > 0 ? declaration::EntryTableText(declaration.reference(), entryID) : QString();
    if (tableText.isEmpty()) {
        choice.refusal = QStringLiteral("Line %1 is not made from a dangerous goods entry: it has no table text to choose "
                                        "its name from.")
                             .arg(sortOrder);
        return choice;
    }
    // The description the settings appended stays after the name.
    const QString stored = line.psn();
    // The appended part starts at the first CRLF, the separator AddOceanLineFromDG puts before the
    // description. Example: "PAINT\r\nliquid" keeps "\r\nliquid", and only "PAINT" is replaced by
    // the chosen name; a PSN without CRLF has nothing appended.
    const qsizetype lineBreak = stored.indexOf(QLatin1String("\r\n"));
    const QString appended = lineBreak < 0 ? QString() : stored.mid(lineBreak);
    // Reserving the appended length in the column lets psnToPrint refuse a name that would not fit
    // together with it; a column of unknown width is passed as width 0.
    const declaration::PsnColumn column{
        data::customerColumnWidth(ocean::oceanKind().lineTable, OceanLineColumn::PSN).value_or(0),
        int(appended.size()), QStringLiteral("the description appended to it")};
    const declaration::PsnAnswer answer = declaration::psnToPrint(tableText, name, column);
    // On acceptance the stored PSN is the checked name followed by the unchanged appended part,
    // CRLF included.
    if (answer.refusal)
        choice.refusal = *answer.refusal;
    else
        choice.psn = answer.name + appended;
    return choice;
}

bool LineFromEntry(OceanDeclaration& declaration, int sortOrder)
{
    return OceanLineView(lineAt(declaration, sortOrder)).dgRegID().value_or(0) > 0;
}

std::optional<QString> ChooseLineName(OceanDeclaration& declaration, int sortOrder, const QString& name)
{
    // The name is chosen and checked before the row is touched, so a refusal stores nothing;
    // lineAt is called again to position the set on the line for the edit.
    const LineNameChoice choice = LinePsnWithName(declaration, sortOrder, name);
    if (choice.refusal)
        return choice.refusal;
    data::RecordSet& lines = lineAt(declaration, sortOrder);
    postEdit(lines, [&] { lines.setValue(OceanLineColumn::PSN, choice.psn); });
    return std::nullopt;
}

std::optional<QString> ApplyPackages(OceanDeclaration& declaration, int sortOrder, int count,
                                     const OceanPackaging& package)
{
    // Both checks run before the line is looked up, so a bad count or a nameless package is
    // refused without an error even for a missing line.
    if (count < 1 || count > kMaxPackages)
        return QStringLiteral("The number of packages must be between 1 and 1,000,000.");
    if (package.singular.trimmed().isEmpty() && package.plural.trimmed().isEmpty())
        return QStringLiteral("Choose an outer or a single packaging first.");
    data::RecordSet& lines = lineAt(declaration, sortOrder);
    // A package with only a singular name uses it for the plural too; one with only a plural
    // passes an empty singular on to PackagesText.
    const QString plural = package.plural.trimmed().isEmpty() ? package.singular : package.plural;
    const QString text = PackagesText(count, package.singular, plural);
    // The text and the count are set in one post, so the quantity text and the number of outer
    // packagings agree, as 4 and "4 Drums".
    postEdit(lines, [&] {
        lines.setValue(OceanLineColumn::QtyAndPackingType, text);
        lines.setValue(OceanLineColumn::NoOfOuters, count);
    });
    return std::nullopt;
}

} // namespace vantrel::ocean
