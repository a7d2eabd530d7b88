#pragma once
// A report engine that records what a print run asks of it, and print
// dialogs answered from a script: the print runs of every mode are tested
// with them (the painted output is tested with the real engine in the
// output tests).

#include "core/base/errors.h"
#include "core/printing/print_dialogs.h"
#include "core/printing/print_run.h"
#include "core/printing/report_engine.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::test {

using printing::Destination;
using printing::Fill;
using printing::Paper;
using printing::PrintChoices;
using printing::PrintDialogs;
using printing::ReportData;
using printing::ReportEngine;
using printing::SimpleOutput;
using printing::TotalsCheck;
using printing::TotalsTexts;

struct RunRecord {
    QString report;
    Destination destination;
    QString file;
    int copies;
    std::map<QString, QString> parameters;
    QString title;
    Paper paper;
};

// What a run asked of its engine.
struct Recording {
    std::map<QString, QString> parameters;
    std::map<QString, bool> visible, bold;
    std::map<QString, Fill> fills;
    std::map<QString, QString> pictures;
    std::map<QString, ReportData> data;
    int copies = 1;
    Paper paper = Paper::AsDesigned;
    QString title, printer, pdfFile, failingReport;
    Destination destination = Destination::Printer;
    std::vector<RunRecord> runs;
    // What CheckPrint says of each report (none: it prints whole), and the reports checked.
    std::map<QString, QStringList> problems;
    QStringList checked;
};

// What a PDF run of the recording engine writes: the report and its
// parameters, so that two runs of the same report with the same values give
// the same bytes and any other run other bytes.
inline QByteArray RenderedBytes(const QString& report, const std::map<QString, QString>& parameters)
{
    QByteArray bytes = report.toUtf8();
    for (const auto& [name, value] : parameters)
        bytes += '\n' + name.toUtf8() + '=' + value.toUtf8();
    return bytes;
}

// Records what a run asks (the recording outlives the engine, which the run
// frees); a PDF run leaves its RenderedBytes behind.
class RecordingEngine : public ReportEngine {
public:
    explicit RecordingEngine(std::shared_ptr<Recording> recording) : r(std::move(recording)) {}
    void SetParameter(const QString& name, const QString& value) override { r->parameters[name] = value; }
    void SetElementVisible(const QString& element, bool v) override { r->visible[element] = v; }
    void SetElementFill(const QString& element, Fill fill) override { r->fills[element] = fill; }
    void SetElementBold(const QString& element, bool b) override { r->bold[element] = b; }
    bool LoadPicture(const QString& element, const QString& file) override
    {
        r->pictures[element] = file;
        return QFile::exists(file);
    }
    void SetData(const QString& dataSet, ReportData d) override { r->data[dataSet] = std::move(d); }
    void SetCopies(int c) override { r->copies = c; }
    void SetTitle(const QString& t) override { r->title = t; }
    void SetPrinterName(const QString& p) override { r->printer = p; }
    void SetPaper(Paper paper) override { r->paper = paper; }
    void SetDestination(Destination d, const QString& file) override
    {
        r->destination = d;
        r->pdfFile = file;
    }
    bool Run(const QString& report) override
    {
        if (report == r->failingReport)
            throw Error(QStringLiteral("The printer is out of paper."));
        r->runs.push_back({report, r->destination, r->pdfFile, r->copies, r->parameters, r->title, r->paper});
        if (r->destination == Destination::Pdf) {
            QFile file(r->pdfFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(RenderedBytes(report, r->parameters));
        }
        return true;
    }
    QStringList CheckPrint(const QString& report) override
    {
        r->checked << report;
        const auto found = r->problems.find(report);
        return found == r->problems.end() ? QStringList() : found->second;
    }

private:
    std::shared_ptr<Recording> r;
};

class ScriptedDialogs : public PrintDialogs {
public:
    std::optional<PrintChoices> AskOutputOptions(const QString& caption, const PrintChoices& start) override
    {
        captions << caption;
        started = start;
        return choices;
    }
    declaration::SigningDateChoice AskSigningDate(const QDate& today, const QDate& decDate) override
    {
        askedDates = {today, decDate};
        return dateChoice;
    }
    std::optional<QString> AskEmergencyContact(const QString& text) override
    {
        shownContact = text;
        return typedContact;
    }
    std::optional<SimpleOutput> AskSimpleOutput(const QString& caption) override
    {
        captions << caption;
        return simple;
    }
    TotalsTexts AskTotals(const TotalsTexts& computed, const TotalsCheck& check) override
    {
        shownTotals = computed;
        if (typedTotals)
            checkedTotals = check ? check(*typedTotals) : std::optional<QString>(QStringLiteral("<no check>"));
        return typedTotals.value_or(computed);
    }

    std::optional<PrintChoices> choices;
    PrintChoices started;
    QStringList captions;
    std::optional<std::pair<QDate, QDate>> askedDates;
    declaration::SigningDateChoice dateChoice = declaration::SigningDateChoice::UseToday;
    std::optional<QString> shownContact, typedContact;
    std::optional<SimpleOutput> simple;
    std::optional<TotalsTexts> shownTotals, typedTotals;
    std::optional<QString> checkedTotals;   // what the run's check said of the typed totals
};

// What the print-run fixture of every mode keeps: the scripted dialogs, a
// documents folder, the recording of the engine of the last run (a report
// named failingReport fails), and the services of a run over them.
class PrintRunRecorder {
public:
    printing::PrintServices services(const QDate& today, const QString& pictureFolder = {})
    {
        return printing::PrintServices{dialogs, [this] {
                                           last = std::make_shared<Recording>();
                                           last->failingReport = failingReport;
                                           last->problems = problems;
                                           return std::make_unique<RecordingEngine>(last);
                                       },
                                       pictureFolder, documents.path(), today};
    }

    // The reports the last run ran, in order.
    QStringList reports() const
    {
        QStringList names;
        if (last)
            for (const RunRecord& run : last->runs)
                names << run.report;
        return names;
    }

    ScriptedDialogs dialogs;
    QTemporaryDir documents;
    std::shared_ptr<Recording> last;
    QString failingReport;
    std::map<QString, QStringList> problems;   // what the engine's check finds, by report
};

} // namespace vantrel::test
