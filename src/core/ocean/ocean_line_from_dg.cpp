/*
 * Builds a goods line of an ocean declaration from one entry of the reference data's dangerous
 * goods list together with one of its packing-group rows. OceanEntryOf and
 * OceanEntriesWithUnNumber read entries through kEntrySql and entryFrom. AddOceanLineFromDG then
 * asks the questions of OceanLineQuestions in a fixed order (name choice, special provision 76,
 * technical name, flash point, marine pollutant and its component), checks every text against the
 * customer's column widths, and only then appends and posts the line. Each refusal or cancelled
 * question returns before the append, so nothing is stored for it.
 */
#include "core/ocean/ocean_line_from_dg.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/marine_pollutant.h"
#include "core/hub/dg_lookup.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/refdata/id_numbers.h"
#include "core/refdata/marine_pollutants.h"
#include "core/refdata/reference_functions.h"

#include <QSqlQuery>

namespace vantrel::ocean {

namespace {

// The entry with its packing-group rows (none: one row with empty group columns).
const QString kEntrySql = QStringLiteral(
    "SELECT A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, A.NOS, B.ID, B.PackingGroup, B.Segregation, "
    "B.Stowage, B.LtdQtyType, B.LtdQty, B.SegregationClasses, B.ExplosivesSuffix, B.MarpolIdentifier, B.Class3, B.EmS "
    "FROM IMODG A LEFT JOIN IMO_PackingGroup B ON A.ID = B.DGRegID ");

// Trimmed text of a column; entryFrom reads the PSN and description untrimmed, so their own
// spacing and line breaks are kept.
QString queryText(const QSqlQuery& query, int column) { return query.value(column).toString().trimmed(); }

// Column positions follow kEntrySql's select list; an entry without a packing-group row gets 0 and
// empty texts for columns 6 to 16 through the left join.
OceanDgEntry entryFrom(const data::Connection& reference, const QSqlQuery& q)
{
    OceanDgEntry e;
    e.id = q.value(0).toInt();
    e.unNumber = queryText(q, 1);
    e.psn = q.value(2).toString();
    e.description = q.value(3).toString();
    e.dgClass = queryText(q, 4);
    e.nos = q.value(5).toInt() != 0;
    e.segregationID = q.value(6).toInt();
    e.packingGroup = queryText(q, 7);
    e.segregation = queryText(q, 8);
    e.stowage = queryText(q, 9);
    e.ltdQtyType = queryText(q, 10);
    e.ltdQty = queryText(q, 11);
    e.segregationClasses = queryText(q, 12);
    e.explosivesSuffix = queryText(q, 13);
    e.marpol = queryText(q, 14);
    // The mark is the manual's; where the data carries none (the public
    // tables), a class 3 entry still needs its flash point on the document.
    const QString class3Mark = queryText(q, 15);
    // Example: an entry of class "3" with an empty mark needs a flash point, while any mark other
    // than "1", such as "0", overrides the class and none is asked.
    e.class3 = class3Mark == QLatin1String("1") || (class3Mark.isEmpty() && e.dgClass == QLatin1String("3"));
    e.ems = queryText(q, 16);
    // Subsidiary risks come from a separate lookup per entry and packing group, not from the entry
    // query.
    e.subrisks = refdata::GetIMO_SubrisksCSV(reference, e.id, e.packingGroup).trimmed();
    return e;
}

// Empty texts become NULL in the line rather than empty strings.
QVariant entryTextOrNull(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

} // namespace

QList<OceanDgEntry> OceanEntriesWithUnNumber(const data::Connection& reference, const QString& unNumber)
{
    // The rows of the UN number lookup (one per entry and packing group),
    // those of exactly this number.
    const QString digits = refdata::UnNumberDigits(unNumber);
    // The lookup can return rows of other numbers, so only rows whose trimmed UN number equals the
    // digits are kept; each is re-read through OceanEntryOf, which drops rows this query does not
    // find.
    QList<OceanDgEntry> entries;
    const hub::DgLookup lookup(reference);
    for (const hub::DgRow& row : lookup.search(TransportMode::Ocean, digits, {}).rows) {
        if (row.unNumber.trimmed() != digits)
            continue;
        if (std::optional<OceanDgEntry> entry = OceanEntryOf(reference, row.id, row.packingGroup.toString()))
            entries << *entry;
    }
    return entries;
}

std::optional<OceanDgEntry> OceanEntryOf(const data::Connection& reference, int dgID, const QString& packingGroup)
{
    // Rows come ordered by packing group; a blank group returns the first row, else the first
    // whose group matches ignoring case, so "ii" matches "II".
    QSqlQuery query = reference.exec(kEntrySql + QStringLiteral("WHERE A.ID = ? ORDER BY B.PackingGroup"), {dgID});
    while (query.next()) {
        OceanDgEntry entry = entryFrom(reference, query);
        if (packingGroup.trimmed().isEmpty())
            return entry;
        if (entry.packingGroup.compare(packingGroup.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

bool HasSpecialProvision76(const data::Connection& reference, int dgID)
{
    // Only whether a row exists matters: a scalar that is not valid means the entry has no such
    // provision.
    return reference
        .scalar(QStringLiteral("SELECT DGRegID FROM DGRegSpecialProvisions WHERE TransportModeID = 2 "
                               "AND SP_Identifier = '76' AND Source <> 'CFR' AND DGRegID = ?"),
                {dgID})
        .isValid();
}

QString FlashPointQuestion(const QString& unNumber)
{
    return QStringLiteral("The flash point for ") + unNumber
           + QStringLiteral(" must be specified.\r\nPlease enter, in degrees Celcius, the correct flash point.\r\n"
                            "NOTE: Input only the number, no characters.");
}

QString MarinePollutantQuestion(const QString& unNumber)
{
    return QStringLiteral("Is ") + unNumber + QStringLiteral(" a marine pollutant?");
}

QString OceanTechnicalNameRequired(const OceanDgEntry& entry)
{
    return QStringLiteral("UN%1 %2 is an n.o.s. entry: a technical name is required. The line was not added.")
        .arg(entry.unNumber, entry.psn.trimmed());
}

OceanAddResult AddOceanLineFromDG(OceanDeclaration& declaration, const OceanDgEntry& entry,
                                  const OceanLineQuestions& ask)
{
    OceanAddResult result;
    data::RecordSet& lines = declaration.lines();
    // An entry without a positive ID returns sortOrder 0 with no refusal, before the change right
    // is checked or any question is asked.
    if (entry.id <= 0)
        return result;
    declaration.requireChangeRight();
    // A closed line set is opened first so the append below has a set to work on.
    if (!lines.isActive())
        declaration.ReloadLines();
    const data::Connection& reference = declaration.reference();
    // The UN number is read again from the reference by entry ID rather than taken from the entry,
    // and that text is used in every question and stored in the line.
    const QString unNumber = refdata::IdNumberOf(reference, entry.id);

    // 0. The name to print, where the table text offers a choice.
    QString name = entry.psn.trimmed();
    // A question whose callback is absent counts as cancelled: the name choice and special
    // provision 76 then refuse the line, and an asked technical name is empty and refused.
    if (declaration::psnChoiceNeeded(entry.psn)) {
        const std::optional<QString> answer =
            ask.psn ? ask.psn(name, declaration::psnProposals(entry.psn)) : std::optional<QString>();
        if (!answer) {
            result.refusal = declaration::psnNotChosen(unNumber, entry.psn).text;
            return result;
        }
        // When the settings append the description, its length plus 2 for the joining CRLF is
        // reserved in the PSN column, matching the join done further down; a 30-character
        // description reserves 32.
        const bool appended = declaration.settings().appendDescriptionToPSN && !entry.description.trimmed().isEmpty();
        const declaration::PsnColumn column{
            data::customerColumnWidth(QStringLiteral("ShipDecIMO_Detail"), OceanLineColumn::PSN).value_or(0),
            appended ? int(entry.description.size()) + 2 : 0, QStringLiteral("the description the settings append")};
        if (const std::optional<Message> refusal = declaration::psnRefusal(entry.psn, *answer, column)) {
            result.refusal = refusal->text;
            return result;
        }
        // The chosen name replaces the entry's PSN in everything below, including the stored PSN.
        name = answer->trimmed();
    }

    // 1. The competent authority's approval of special provision 76.
    QString authorization;
    if (HasSpecialProvision76(reference, entry.id)) {
        const std::optional<QString> answer = ask.sp76Authorization ? ask.sp76Authorization() : std::nullopt;
        if (!answer) {
            result.refusal = QStringLiteral("The line was not added: special provision 76 needs the competent "
                                            "authority's information.");
            return result;
        }
        authorization = answer->trimmed();
    }

    // 2. The technical name of an n.o.s. entry: the document needs it.
    QString technicalName;
    if (declaration::technicalNameAsked(entry.nos, name)) {
        const std::optional<QString> answer = ask.technicalName ? ask.technicalName() : std::nullopt;
        technicalName = answer.value_or(QString()).trimmed();
        // Outer parentheses are stripped, so "(ethanol)" becomes "ethanol" and
        // EnclosedTechnicalName later receives the bare name.
        if (technicalName.startsWith(QLatin1Char('(')) && technicalName.endsWith(QLatin1Char(')')))
            technicalName = technicalName.mid(1, technicalName.size() - 2).trimmed();
        if (technicalName.isEmpty()) {
            result.refusal = OceanTechnicalNameRequired(entry);
            return result;
        }
    }

    // 3. The flash point, until it is a number.
    QString flashPoint;
    if (entry.class3) {
        // Without a flash point callback the question cannot be asked, so RuleError carries the
        // question text instead of a refusal.
        if (!ask.flashPoint)
            throw RuleError(FlashPointQuestion(unNumber));
        QString refusal;
        // Loops until FlashPointRefusal accepts an answer; each refusal is passed back with the
        // next asking, and a cancel asks again with the last refusal unchanged.
        for (;;) {
            const std::optional<QString> answer = ask.flashPoint(FlashPointQuestion(unNumber), refusal);
            if (!answer)
                continue;   // the question stays until a number is given
            if (std::optional<QString> why = FlashPointRefusal(*answer)) {
                refusal = *why;
                continue;
            }
            flashPoint = answer->trimmed();
            break;
        }
    }

    // 4. The marine pollutant: the clerk's answer; else "P" asks, "N" leaves
    // it open, anything else is one. UN3077 and UN3082 always are.
    const QString marpol = entry.marpol.trimmed();
    // Whether the number is always a pollutant is judged on the normalized identification number
    // of the UN number read above.
    const bool always = refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(unNumber).value_or(QString()));
    // A preset answer is checked against that before anything else, so a refused answer returns
    // before the entry's code is looked at.
    if (ask.marinePollutantAnswer) {
        if (std::optional<QString> refusal =
                declaration::MarinePollutantAnswerRefusal(unNumber, always, *ask.marinePollutantAnswer)) {
            result.refusal = *refusal;
            return result;
        }
    }
    std::optional<bool> clerk = ask.marinePollutantAnswer;
    // The clerk is asked only without a preset answer, for a number not always a pollutant, and
    // when the entry's code is the potential code; a missing callback counts as no.
    if (!clerk && !always && marpol.compare(refdata::kPotentialMarinePollutantCode, Qt::CaseInsensitive) == 0)
        clerk = ask.marinePollutant && ask.marinePollutant(MarinePollutantQuestion(unNumber));
    // The combined answer may stay empty; it is stored as such through MarinePollutantColumnValue
    // but counts as no for the component question.
    const std::optional<bool> answer =
        declaration::NewLineMarinePollutant(always, refdata::IsMarinePollutantCode(marpol), clerk);
    const bool pollutant = answer.value_or(false);
    // A non-empty component is joined to the technical name after a comma, so "ethanol" and "zinc"
    // give "ethanol, zinc"; with no technical name the component stands alone.
    if (pollutant && !always && ask.pollutantComponent) {
        const QString component = ask.pollutantComponent().value_or(QString()).trimmed();
        if (!component.isEmpty())
            technicalName = technicalName.isEmpty() ? component : technicalName + QStringLiteral(", ") + component;
    }
    technicalName = EnclosedTechnicalName(technicalName);

    QString psn = name;
    const QString description = entry.description.trimmed();
    // The description is appended untrimmed after CRLF, the same length the width reserve above
    // counted, and LinePsnWithName later splits at that CRLF.
    if (declaration.settings().appendDescriptionToPSN && !description.isEmpty())
        psn += QStringLiteral("\r\n") + entry.description;

    // What the line cannot hold whole is refused, on every database alike.
    const QString classSubrisk = ClassSubrisk(entry.dgClass, entry.subrisks);
    struct Width {
        const QString* value;
        const QString& column;
        const char* what;   // as the message names it
    };
    // QT_TR_NOOP only marks the names; the message uses them as written.
    const Width widths[] = {{&psn, OceanLineColumn::PSN, QT_TR_NOOP("proper shipping name")},
                            {&classSubrisk, OceanLineColumn::ClassSubrisk, QT_TR_NOOP("class and subsidiary risks")},
                            {&entry.subrisks, OceanLineColumn::Subrisk, QT_TR_NOOP("subsidiary risks")},
                            {&entry.ems, OceanLineColumn::EmS, QT_TR_NOOP("EmS")},
                            {&entry.ltdQty, OceanLineColumn::LtdQty, QT_TR_NOOP("limited quantity")},
                            {&entry.segregation, OceanLineColumn::Segregation, QT_TR_NOOP("segregation")},
                            {&entry.stowage, OceanLineColumn::Stowage, QT_TR_NOOP("stowage")},
                            {&entry.segregationClasses, OceanLineColumn::SegregationClasses, QT_TR_NOOP("segregation classes")},
                            {&technicalName, OceanLineColumn::TechnicalName, QT_TR_NOOP("technical name")},
                            {&authorization, OceanLineColumn::SP76_Authorization, QT_TR_NOOP("authorization")},
                            {&flashPoint, OceanLineColumn::FlashPoint, QT_TR_NOOP("flash point")}};
    // The first text longer than the customer's ShipDecIMO_Detail width refuses the whole line;
    // columns without a known width are not checked. Example: a 60-character technical name
    // against a width of 50 is refused naming "technical name".
    for (const Width& w : widths) {
        const std::optional<int> width = data::customerColumnWidth(QStringLiteral("ShipDecIMO_Detail"), w.column);
        if (width && data::textLength(*w.value) > *width) {
            result.refusal = QStringLiteral("The line was not added: its %1 \"%2\" is longer than the %3 characters a "
                                            "line keeps.")
                                 .arg(QLatin1String(w.what), *w.value)
                                 .arg(*width);
            return result;
        }
    }

    lines.append();   // posts a new header first, so the line gets its declaration
    try {
        lines.setValue(OceanLineColumn::DGRegID, entry.id);
        lines.setValue(OceanLineColumn::UN_Number, unNumber);
        lines.setValue(OceanLineColumn::PackingGroup, entry.packingGroup);
        lines.setValue(OceanLineColumn::DGClass, entry.dgClass);
        // The data's empty optional texts go through entryTextOrNull and are stored as NULL.
        lines.setValue(OceanLineColumn::Subrisk, entryTextOrNull(entry.subrisks));
        lines.setValue(OceanLineColumn::PSN, psn);
        lines.setValue(OceanLineColumn::ClassSubrisk, classSubrisk);
        lines.setValue(OceanLineColumn::DescriptiveText, entryTextOrNull(entry.description));
        lines.setValue(OceanLineColumn::Segregation, entryTextOrNull(entry.segregation));
        lines.setValue(OceanLineColumn::Stowage, entryTextOrNull(entry.stowage));
        lines.setValue(OceanLineColumn::SegregationClasses, entryTextOrNull(entry.segregationClasses));
        lines.setValue(OceanLineColumn::ExplosivesSuffix, entryTextOrNull(entry.explosivesSuffix));
        lines.setValue(OceanLineColumn::LtdQty, entryTextOrNull(entry.ltdQty));
        bool kindGiven = false;
        // The limited quantity type is stored as a number only when its text parses as an integer,
        // else as NULL.
        const int kind = entry.ltdQtyType.toInt(&kindGiven);
        lines.setValue(OceanLineColumn::LtdQtyType, kindGiven ? QVariant(kind) : QVariant());
        lines.setValue(OceanLineColumn::EmS, entryTextOrNull(entry.ems));
        lines.setValue(OceanLineColumn::IMO_SegregationID,
                       entry.segregationID > 0 ? QVariant(entry.segregationID) : QVariant());
        lines.setValue(OceanLineColumn::SP76_Authorization, entryTextOrNull(authorization));
        lines.setValue(OceanLineColumn::MarPol, entryTextOrNull(marpol));
        lines.setValue(OceanLineColumn::IsMarPol, declaration::MarinePollutantColumnValue(answer));
        lines.setValue(OceanLineColumn::TechnicalName, entryTextOrNull(technicalName));
        lines.setValue(OceanLineColumn::FlashPoint, entryTextOrNull(flashPoint));
        // The sort order is read from the appended row before the post and used afterwards to find
        // the new line again.
        result.sortOrder = lines.value(OceanLineColumn::SortOrder).toInt();
        lines.post();
    } catch (...) {
        if (lines.isEditing())
            lines.cancel();
        throw;
    }
    // Locating by the saved sort order makes the new line the current one after the post.
    lines.locate(OceanLineColumn::SortOrder, result.sortOrder);
    return result;
}

} // namespace vantrel::ocean
