/*
 * Builds and prints the emergency response forms of a declaration. AirErfLines reads the lines of
 * an air declaration and gets each entry's guide through a GuideLookup that caches one query per
 * reference entry. ErfEntriesOf turns those lines into distinct entries that have a numeric guide.
 * RunEmergencyForms then runs the report "ERF" once per entry, loading each guide's sections with
 * ErfData. Shipment parameters are set before the loop and stay set while the per-entry parameters
 * and data are replaced for each form.
 */
#include "core/printing/emergency_forms.h"
#include "core/printing/print_run.h"

#include "core/data/connection.h"
#include "core/printing/print_choices.h"
#include "core/printing/printed_copies.h"
#include "core/printing/report_data.h"
#include "core/base/errors.h"
#include "core/base/text_utils.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <optional>

namespace vantrel::printing {

QString ErfTitle(const ErfLine& line)
{
    // Class 3, subrisk 6.1 and PG II on "UN1203 Gasoline" give "UN1203 Gasoline Class 3 (6.1)  PG
    // II". The subrisk appears only inside the class part, so a subrisk without a class is
    // dropped.
    QString title = line.unNumber.trimmed() + QLatin1Char(' ') + line.psn.trimmed();
    if (!line.technicalName.trimmed().isEmpty())
        title += QLatin1Char(' ') + line.technicalName.trimmed();
    // An entry without a class (UN0190) has no class part.
    if (!line.dgClass.trimmed().isEmpty()) {
        title += QStringLiteral(" Class ") + line.dgClass.trimmed();
        if (!line.subrisk.trimmed().isEmpty())
            title += QStringLiteral(" (") + line.subrisk.trimmed() + QLatin1Char(')');
    }
    if (!line.packingGroup.trimmed().isEmpty())
        title += QStringLiteral("  PG ") + line.packingGroup.trimmed();
    return title;
}

std::vector<ErfEntry> ErfEntriesOf(const std::vector<ErfLine>& lines)
{
    std::vector<ErfEntry> entries;
    for (const ErfLine& line : lines) {
        bool ok = false;
        // A blank or non-numeric guide fails toInt, so that line yields no form.
        const int guide = line.erInfo.trimmed().toInt(&ok);
        if (!ok)
            continue;
        ErfEntry entry{ErfTitle(line), guide, line.unNumber.trimmed()};
        // Equality compares title, guide and UN number, so two lines with the same title but
        // different guides give two forms. The linear search keeps the order of first occurrence.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ErfLine> AirErfLines(const data::Connection& customer, const data::Connection& reference, int declarationID)
{
    QSqlQuery lines = customer.exec(
        QStringLiteral("SELECT DGRegID, UN_Number, PSN, TechnicalName, DGClass, Subrisk, PackingGroup "
                       "FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                       "ORDER BY Overpack, AllPackedInOne, SortOrder"),
        {declarationID});
    GuideLookup guides(reference);
    std::vector<ErfLine> result;
    while (lines.next()) {
        if (lines.value(0).isNull())
            continue;
        const std::optional<QString> guide = guides.guideOf(lines.value(0).toInt());
        // Only a missing reference entry is skipped here. A blank guide still yields a line, which
        // ErfEntriesOf then drops.
        if (!guide)
            continue;
        result.push_back(ErfLine{lines.value(1).toString(), lines.value(2).toString(), lines.value(3).toString(),
                                 lines.value(4).toString(), lines.value(5).toString(), lines.value(6).toString(),
                                 *guide});
    }
    return result;
}

std::optional<QString> GuideLookup::guideOf(int dgRegID)
{
    auto found = m_guides.find(dgRegID);
    // Misses are cached too: nullopt is stored, so an ID absent from the reference is queried once
    // however many lines name it.
    if (found == m_guides.end()) {
        QSqlQuery entry = m_reference.exec(QStringLiteral("SELECT ERInfo FROM DGRegs WHERE ID = ?"), {dgRegID});
        std::optional<QString> guide;
        if (entry.next())
            guide = entry.value(0).isNull() ? QString() : entry.value(0).toString();
        found = m_guides.emplace(dgRegID, guide).first;
    }
    return found->second;
}

ReportData ErfData(const data::Connection& reference, int erfID)
{
    ReportData data = QueryReportData(
        reference,
        QStringLiteral("SELECT E.ID AS ID, E.Title AS DGTitle, D.HeadingOrder AS HeadingOrder, D.Heading AS Heading, "
                       "D.Subheading AS Subtitle, D.BodyText AS BodyText FROM ERF E INNER JOIN ERF_Detail D ON E.ID = D.ID WHERE E.ID = ? ORDER BY D.HeadingOrder"),
        {erfID});
    // The subtitle names the section: its heading and, when it has one, its subheading.
    for (QVariantList& row : data.rows)
        row[4] = JoinNonEmpty(row[3].toString(), row[4].toString(), QStringLiteral(" - "));
    // Column 3 is Heading and column 4 is Subtitle in the SELECT order, so the subtitle is
    // rewritten in place. The empty check guarantees RunEmergencyForms a first row to read the
    // title from.
    if (data.rows.empty())
        throw RuleError(QStringLiteral("The emergency response form %1 is not in the reference data.").arg(erfID));
    return data;
}

bool RunEmergencyForms(ReportEngine& engine, const data::Connection& reference, const std::vector<ErfEntry>& entries,
                       const ErfShipment& shipment, Destination destination, const QString& pdfBaseName, QStringList& written,
                       Prompter* prompter, const std::function<void(const QString& document)>& printed)
{
    // Shipment values are set once and stay in the engine for every form the loop runs.
    engine.SetParameter(QStringLiteral("Waybill"), shipment.waybill.trimmed());
    engine.SetParameter(QStringLiteral("TransportDocument"),
                        shipment.waybill.trimmed().isEmpty() ? QString() : shipment.documentCaption + QLatin1Char(' ') + shipment.waybill.trimmed());
    engine.SetParameter(QStringLiteral("EmergencyContact"), shipment.emergencyContact.trimmed());
    int number = 0;
    for (const ErfEntry& entry : entries) {
        ++number;
        engine.SetParameter(QStringLiteral("PSNTitle"), entry.title);
        engine.SetParameter(QStringLiteral("Guide"), QString::number(entry.erfID));
        ReportData data = ErfData(reference, entry.erfID);
        // The title is read before the data is moved into the engine. E.Title repeats on every
        // joined row, so the first row serves.
        engine.SetParameter(QStringLiteral("DGTitle"), data.rows.front().at(1).toString());
        engine.SetData(QStringLiteral("ERF"), std::move(data));
        const QString file = destination == Destination::Pdf ? ErfPdfName(pdfBaseName, number, entry.unNumber) : QString();
        engine.SetDestination(destination, file);
        // A No or an aborted run returns at once. Forms already produced stay in `written` and
        // have already had their callback.
        if (prompter && !ConfirmWholePrint(engine, *prompter, QStringLiteral("ERF"),
                                           QStringLiteral("emergency response form of %1").arg(entry.unNumber)))
            return false;
        if (!engine.Run(QStringLiteral("ERF")))
            return false;
        if (!file.isEmpty())
            written << file;
        if (printed)
            printed(DocumentOfFile(ErfPdfName(QStringLiteral("copy.pdf"), number, entry.unNumber)));
    }
    return true;
}

} // namespace vantrel::printing
