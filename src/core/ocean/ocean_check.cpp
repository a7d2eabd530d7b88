#include "core/ocean/ocean_check.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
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
    MessageButton prompt(const Message& message) override { return message.defaultButton; }
};

bool blankValue(const QVariant& value) { return data::isNullValue(value) || value.toString().trimmed().isEmpty(); }

// "6.1, 3" names the subsidiary risk 3.
bool hasSubrisk3(const QString& subrisk)
{
    QString risks = subrisk.trimmed();
    risks.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = risks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed() == QLatin1String("3"); });
}

} // namespace

std::vector<declaration::CheckedLine> OceanCheckedLines(const OceanDeclaration& declaration)
{
    const data::RecordSet& lines = declaration.lines();
    std::vector<declaration::CheckedLine> result;
    if (!lines.isActive())
        return result;
    QVariantList entries;
    for (int row = 0; row < lines.recordCount(); ++row)
        if (const QVariant entry = lines.valueAt(row, OceanLineColumn::DGRegID); !data::isNullValue(entry))
            entries << entry.toInt();
    QSet<int> nosEntries;
    if (!entries.isEmpty()) {
        QSqlQuery nos = declaration.reference().exec(
            QStringLiteral("SELECT ID FROM DGRegs WHERE NOS <> 0 AND ID IN (%1)")
                .arg(declaration::placeholders(int(entries.size()))),
            entries);
        while (nos.next())
            nosEntries.insert(nos.value(0).toInt());
    }
    for (int row = 0; row < lines.recordCount(); ++row) {
        declaration::CheckedLine line;
        line.sortOrder = lines.valueAt(row, OceanLineColumn::SortOrder).toInt();
        line.unNumber = lines.valueAt(row, OceanLineColumn::UN_Number).toString().trimmed();
        line.dgClass = lines.valueAt(row, OceanLineColumn::DGClass).toString().trimmed();
        line.name = lines.valueAt(row, OceanLineColumn::PSN).toString().section(QLatin1Char('\n'), 0, 0).trimmed();
        const QVariant entry = lines.valueAt(row, OceanLineColumn::DGRegID);
        line.nos = !data::isNullValue(entry) && nosEntries.contains(entry.toInt());
        line.flashPoint = lines.valueAt(row, OceanLineColumn::FlashPoint).toString();
        line.description = DGDesc(descriptionFieldsAt(lines, row, declaration.reference()));
        if (!data::isNullValue(entry)) {
            line.tableText = declaration::EntryTableText(declaration.reference(), entry.toInt());
            line.inhalationHazard = declaration::InhalationHazardOfEntry(
                declaration.reference(), entry.toInt(),
                lines.valueAt(row, OceanLineColumn::PackingGroup).toString().trimmed(), line.name);
        }
        QString technicalName = lines.valueAt(row, OceanLineColumn::TechnicalName).toString();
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
    if (!lines.isActive() || lines.isEmpty())
        return;

    for (int row = 0; row < lines.recordCount(); ++row) {
        const int line = lines.valueAt(row, OceanLineColumn::SortOrder).toInt();
        const QString un = lines.valueAt(row, OceanLineColumn::UN_Number).toString().trimmed();
        const QString name = un.isEmpty() ? QStringLiteral("The line") : un;
        const QString dgClass = lines.valueAt(row, OceanLineColumn::DGClass).toString().trimmed();
        const bool noFlashPoint = blankValue(lines.valueAt(row, OceanLineColumn::FlashPoint));
        if (noFlashPoint && dgClass == QLatin1String("3"))
            error(line, QStringLiteral("%1 is of class 3: its flash point is missing.").arg(name));
        else if (noFlashPoint && hasSubrisk3(lines.valueAt(row, OceanLineColumn::Subrisk).toString()))
            warning(line, QStringLiteral("%1 has the subsidiary risk 3: its flash point is not given.").arg(name));
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::IsMarPol))) {
            if (lines.valueAt(row, OceanLineColumn::MarPol).toString().trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
                error(line, QStringLiteral("%1 may be a marine pollutant: whether it is one has not been decided.").arg(name));
            else if (!un.isEmpty())
                warning(line, QStringLiteral("%1: whether it is a marine pollutant was never answered; the form prints "
                                             "no \"MARINE POLLUTANT\" for it. Answer it for the line.")
                                  .arg(name));
        }
        if (!un.isEmpty() && blankValue(lines.valueAt(row, OceanLineColumn::EmS)))
            warning(line, QStringLiteral("%1 has no EmS (emergency schedule).").arg(name));
        QStringList missing;
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::QtyAndPackingType)))
            missing << QStringLiteral("Quantity and Type of Packing");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::GrossWeight)))
            missing << QStringLiteral("Gross Weight");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::NetQuantity)))
            missing << QStringLiteral("Net Quantity");
        if (data::isNullValue(lines.valueAt(row, OceanLineColumn::NetWeight)))
            missing << QStringLiteral("Net Weight");
        if (!missing.isEmpty())
            warning(line, QStringLiteral("%1 is missing data: %2.").arg(name, missing.join(QStringLiteral(", "))));
    }

    // Segregation, on a copy of the lines that settles every corrosive answer.
    std::vector<SegregationLine> segregationLines = SegregationLinesOf(lines);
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
    list.Clear();
    NoQuestions none;
    RebuildSegregation(list, segregationLines, none);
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
