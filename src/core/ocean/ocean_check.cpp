/*
 * Turns the ocean declaration's lines into the rows the shared checks read, and adds the
 * ocean-only findings before printing. OceanCheckedLines asks the reference database once which of
 * the lines' register entries are NOS, then builds one CheckedLine per row. AddOceanFindings walks
 * the rows for flash point, marine pollutant, EmS and missing quantities. It then gives each
 * corrosive line a base-or-acid answer on a copy of the lines, and rebuilds the segregation list
 * with a prompter that asks nothing. Its advice and each conflicting pair are reported as
 * warnings.
 */
#include "core/ocean/ocean_check.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_line_view.h"
#include "core/data/connection.h"
#include "core/declaration/declaration.h"
#include "core/declaration/psn_choice.h"
#include "core/ocean/ocean_description.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace vantrel::ocean {

namespace {

// The check asks nothing: every answer it needs is settled before.
class NoQuestions : public Prompter {
public:
    // Replies with the message's default button unasked, so RebuildSegregation can run without a
    // user.
    MessageButton prompt(const Message& message) override { return message.defaultButton; }
};

// "6.1, 3" names the subsidiary risk 3.
bool hasSubrisk3(const QString& subrisk)
{
    QString risks = subrisk.trimmed();
    // Brackets are dropped and each comma-separated part must equal "3" whole: "(6.1, 3)" matches,
    // while "6.1, 13" and "3.2" do not.
    risks.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = risks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed() == QLatin1String("3"); });
}

} // namespace

std::vector<declaration::CheckedLine> OceanCheckedLines(const OceanDeclaration& declaration)
{
    const data::RecordSet& lines = declaration.lines();
    std::vector<declaration::CheckedLine> result;
    // An inactive record set gives an empty list.
    if (!lines.isActive())
        return result;
    // Entries of all lines are gathered first so the NOS flags come from one query rather than one
    // per line; lines without an entry are skipped.
    QVariantList entries;
    for (int row = 0; row < lines.recordCount(); ++row)
        if (const std::optional<int> entry = OceanLineView(lines, row).dgRegID())
            entries << *entry;
    QSet<int> nosEntries;
    // No query runs when no line has an entry, so the IN list is never empty.
    if (!entries.isEmpty()) {
        QSqlQuery nos = declaration.reference().exec(
            QStringLiteral("SELECT ID FROM DGRegs WHERE NOS <> 0 AND ID IN (%1)")
                .arg(declaration::placeholders(int(entries.size()))),
            entries);
        while (nos.next())
            nosEntries.insert(nos.value(0).toInt());
    }
    for (int row = 0; row < lines.recordCount(); ++row) {
        const OceanLineView view(lines, row);
        declaration::CheckedLine line;
        line.sortOrder = view.sortOrder();
        line.unNumber = view.unNumber();
        line.dgClass = view.dgClass();
        line.name = view.shippingName();
        const std::optional<int> entry = view.dgRegID();
        // A line without an entry, or whose entry the query did not return, is not NOS.
        line.nos = entry && nosEntries.contains(*entry);
        line.flashPoint = view.flashPoint();
        line.description = DGDesc(descriptionFieldsAt(lines, row, declaration.reference()));
        // Table text and inhalation hazard need an entry; a line without one keeps the CheckedLine
        // defaults.
        if (entry) {
            line.tableText = declaration::EntryTableText(declaration.reference(), *entry);
            line.inhalationHazard =
                declaration::InhalationHazardOfEntry(declaration.reference(), *entry, view.packingGroup(), line.name);
        }
        QString technicalName = view.technicalName();
        // Brackets and whitespace are stripped before the test, so a technical name of "( )"
        // counts as none.
        technicalName.remove(QRegularExpression(QStringLiteral("[()\\s]")));
        line.hasTechnicalName = !technicalName.isEmpty();
        result.push_back(line);
    }
    return result;
}

void AddOceanFindings(declaration::FindingList& findings, const OceanDeclaration& declaration, ImoSegregationList& list,
                      const std::map<int, int>& corrosiveAnswers)
{
    const data::RecordSet& lines = declaration.lines();
    const auto error = [&](int line, const QString& message) { findings.error(line, message); };
    const auto warning = [&](int line, const QString& message) { findings.warning(line, message); };
    // An inactive or empty set gives no findings and leaves the segregation list as it was, since
    // it is cleared only further down.
    if (!lines.isActive() || lines.isEmpty())
        return;

    for (int row = 0; row < lines.recordCount(); ++row) {
        const OceanLineView view(lines, row);
        const int line = view.sortOrder();
        const QString un = view.unNumber();
        const QString name = un.isEmpty() ? QStringLiteral("The line") : un;
        const QString dgClass = view.dgClass();
        const bool noFlashPoint = view.isBlank(OceanLineColumn::FlashPoint);
        // The else keeps a line from getting both: class 3 without a flash point is an error, and
        // only otherwise is a subsidiary risk 3 without one a warning.
        if (noFlashPoint && dgClass == QLatin1String("3"))
            error(line, QStringLiteral("%1 is of class 3: its flash point is missing.").arg(name));
        else if (noFlashPoint && hasSubrisk3(view.subrisk()))
            warning(line, QStringLiteral("%1 has the subsidiary risk 3: its flash point is not given.").arg(name));
        // Only an unanswered line is looked at: an entry marked "P" in any case makes it an error,
        // one with a UN number a warning, one with neither nothing.
        if (!view.isMarinePollutant().has_value()) {
            if (view.marPol().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
                error(line, QStringLiteral("%1 may be a marine pollutant: whether it is one has not been decided.").arg(name));
            else if (!un.isEmpty())
                warning(line, QStringLiteral("%1: whether it is a marine pollutant was never answered; the form prints "
                                             "no \"MARINE POLLUTANT\" for it. Answer it for the line.")
                                  .arg(name));
        }
        if (!un.isEmpty() && view.ems().isEmpty())
            warning(line, QStringLiteral("%1 has no EmS (emergency schedule).").arg(name));
        // Null is what counts; EditLine stores an emptied field as null, so a cleared field is
        // reported too.
        QStringList missing;
        if (view.isNull(OceanLineColumn::QtyAndPackingType))
            missing << QStringLiteral("Quantity and Type of Packing");
        if (view.isNull(OceanLineColumn::GrossWeight))
            missing << QStringLiteral("Gross Weight");
        if (view.isNull(OceanLineColumn::NetQuantity))
            missing << QStringLiteral("Net Quantity");
        if (view.isNull(OceanLineColumn::NetWeight))
            missing << QStringLiteral("Net Weight");
        if (!missing.isEmpty())
            warning(line, QStringLiteral("%1 is missing data: %2.").arg(name, missing.join(QStringLiteral(", "))));
    }

    // Segregation, on a copy of the lines that settles every corrosive answer.
    std::vector<SegregationLine> segregationLines = SegregationLinesOf(lines);
    // A line that already has a corrosive type keeps it. For the others, an answer keyed by sort
    // order wins; else a line whose UN number raises the question is taken as an acid, with a
    // warning. Else the code stays kCorrosiveNone.
    for (SegregationLine& line : segregationLines) {
        if (line.corrosiveType)
            continue;
        int code = kCorrosiveNone;
        if (const auto answer = corrosiveAnswers.find(line.sortOrder); answer != corrosiveAnswers.end()) {
            code = answer->second;
        } else if (IsCorrosiveQuestionAsked(line.unNumber)) {
            code = kCorrosiveAcid;
            warning(line.sortOrder, QStringLiteral("%1 has not been said to be a base or an acid: it was checked as an acid.")
                                        .arg(line.unNumber.trimmed()));
        }
        line.corrosiveType = CorrosiveTypeText(code);
    }
    // Cleared so the list holds only this declaration's lines once rebuilt.
    list.Clear();
    NoQuestions none;
    RebuildSegregation(list, segregationLines, none);
    // With fewer than two items there is no pair to segregate, so no warning is given.
    if (list.TablesMissing() && list.Count() >= 2)
        warning(0, QStringLiteral("Segregation could not be checked (%1): you must manually verify that no "
                                  "segregation issues exist between these DGs.")
                       .arg(*list.LoadError()));
    for (const SegregationAdvice& advice : list.Advice())
        warning(advice.sortOrder, advice.text);
    for (int i = 0; i < list.Count(); ++i) {
        const ImoSegregationItem& item = *list.ItemAt(i);
        for (const SegregationConflict& conflict : item.Conflicts()) {
            // Each pair once, under the earlier line.
            const int partner = conflict.partner ? conflict.partner->SortOrder().toInt() : 0;
            const int own = item.SortOrder().toInt();
            if (partner != 0 && partner < own)
                continue;
            warning(own, QStringLiteral("%1 must be segregated (lines %2 and %3).").arg(conflict.text).arg(own).arg(partner));
        }
    }
}

} // namespace vantrel::ocean
