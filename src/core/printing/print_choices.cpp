/*
 * Converts between the output-options dialog and the stored settings, and derives every PDF file
 * name of a run. RememberedPrintChoices reads user and domain settings into a PrintChoices.
 * RememberPrintChoices and RememberLastFolder write them back, and AcceptPdfTarget vets the folder
 * and name before the dialog closes. A run then takes PdfBaseName(OutputPath(folder, fileName)) as
 * its base. DeclarationPdfName, ErfPdfName and TscaPdfName each derive their file from that base
 * by swapping the trailing ".pdf" for their own suffix.
 */
#include "core/printing/print_choices.h"

#include "core/declaration/declaration_kind.h"
#include "core/shell/preferences.h"

#include "core/data/output_file.h"
#include "core/data/settings.h"
#include "core/base/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vantrel::printing {

Paper InstallationPaper(const data::Settings& settings)
{
    // Only an exact "A4" gives A4; any other stored text, including none, gives Letter.
    return storedPaperSize(settings) == QLatin1String("A4") ? Paper::A4 : Paper::Letter;
}

namespace {

// These texts are the keys of the stored settings, so a changed text reads its default instead of
// what users stored under the old key.
const QString kShipDecSelected = QStringLiteral("Shippers Dec. was selected previously");
const QString kErfSelected = QStringLiteral("ERF was selected previously");
const QString kTscaSelected = QStringLiteral("TSCA was selected previously");
const QString kPrinterSelected = QStringLiteral("Printer was selected previously");
const QString kPreviewSelected = QStringLiteral("Preview was selected previously");
const QString kPdfSelected = QStringLiteral("PDF was selected previously");
const QString kPrintHatching = QStringLiteral("Print Hatching");
const QString kLastFolder = QStringLiteral("Last Folder Saved To");
const QString kAlwaysPrintErf = QStringLiteral("Always Print ERF");

const QString kPdf = QStringLiteral(".pdf");

QString withDelimiter(const QString& folder)
{
    // An empty folder stays empty so that callers can still tell "no folder" apart. Only '/'
    // counts as a delimiter, so "C:/Docs" becomes "C:/Docs/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The name with its last ".pdf" (any case) replaced by the suffix.
QString replacePdfExtension(const QString& baseName, const QString& suffix)
{
    // With the suffix " - TSCA.pdf", both "Dec01.PDF" and "Dec01" give "Dec01 - TSCA.pdf".
    if (baseName.endsWith(kPdf, Qt::CaseInsensitive))
        return baseName.left(baseName.size() - kPdf.size()) + suffix;
    return baseName + suffix;
}

} // namespace

PrintOptionsShown PrintOptionsShownFor(TransportMode mode)
{
    const declaration::DeclarationKind& kind = declaration::declarationKind(mode);
    return {kind.offersTsca, kind.offersBookingCopy, kind.offersHatching};
}

PrintChoices RememberedPrintChoices(const data::Settings& settings, const QString& documentsFolder)
{
    PrintChoices choices;
    choices.shipDec = settings.GetUserBool(kShipDecSelected, true);
    // The domain setting, which is on by default, ticks ERF even when the user unticked it last
    // time.
    choices.erf = settings.GetDomainBool(kAlwaysPrintErf, true) || settings.GetUserBool(kErfSelected, false);
    choices.tsca = settings.GetUserBool(kTscaSelected, false);
    choices.hatching = settings.GetUserBool(kPrintHatching, false);
    // The first remembered destination wins; printer when none is.
    if (settings.GetUserBool(kPrinterSelected, true))
        choices.destination = Destination::Printer;
    else if (settings.GetUserBool(kPreviewSelected, false))
        choices.destination = Destination::Preview;
    else if (settings.GetUserBool(kPdfSelected, false))
        choices.destination = Destination::Pdf;
    choices.folder = StartFolder(settings.GetUserString(kLastFolder), documentsFolder);
    return choices;
}

void RememberPrintChoices(const data::Settings& settings, const PrintChoices& choices)
{
    // Copies, printer name, file name and booking copy are not written here, and the folder is
    // stored by RememberLastFolder. Exactly one destination flag is stored as true, so the
    // first-match order used when reading finds it.
    settings.SetUserBool(kShipDecSelected, choices.shipDec);
    settings.SetUserBool(kErfSelected, choices.erf);
    settings.SetUserBool(kTscaSelected, choices.tsca);
    settings.SetUserBool(kPrinterSelected, choices.destination == Destination::Printer);
    settings.SetUserBool(kPreviewSelected, choices.destination == Destination::Preview);
    settings.SetUserBool(kPdfSelected, choices.destination == Destination::Pdf);
    settings.SetUserBool(kPrintHatching, choices.hatching);
}

void RememberLastFolder(const data::Settings& settings, const QString& folder)
{
    if (!folder.trimmed().isEmpty())
        settings.SetUserString(kLastFolder, folder.trimmed());
}

QString StartFolder(const QString& lastFolder, const QString& documentsFolder)
{
    // Falls back from the remembered folder to the documents folder and then to the home folder.
    // With "" and "", the result is the home path with '/' appended.
    const QString last = lastFolder.trimmed();
    if (!last.isEmpty())
        return withDelimiter(last);
    if (!documentsFolder.isEmpty())
        return withDelimiter(documentsFolder);
    return withDelimiter(QDir::homePath());
}

int CopiesOf(bool ticked, int copies, Destination destination)
{
    // Ticked with 3 copies to the printer gives 3. The same sent to preview or PDF gives 1, and 0
    // or a negative count gives 1.
    if (!ticked || destination != Destination::Printer)
        return 1;
    return std::max(1, copies);
}

QString OutputPath(const QString& folder, const QString& fileName)
{
    const QString name = fileName.trimmed();
    // An absolute name ignores the folder, and with no folder the bare name stays relative.
    // "C:/Docs" with "Dec01.pdf" gives "C:/Docs/Dec01.pdf".
    if (QFileInfo(name).isAbsolute() || folder.trimmed().isEmpty())
        return name;
    return withDelimiter(folder.trimmed()) + name;
}

bool AcceptPdfTarget(const QString& folder, const QString& fileName, Prompter& prompter)
{
    const QString name = fileName.trimmed();
    // Checking the complete base name also refuses ".pdf" or " .pdf" on their own, not just a
    // blank name.
    if (QFileInfo(name).completeBaseName().trimmed().isEmpty()) {
        prompter.ShowWarning(QStringLiteral("You must specify a file name to save to a PDF."));
        return false;
    }
    const QString dir = folder.trimmed();
    if (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
        if (!prompter.AskYesNo(QStringLiteral("The folder, \"%1\" doesn't exist.\r\nWould you like to create it now?").arg(dir),
                               QStringLiteral("Folder not found"), true, QStringLiteral("create-folder")))
            return false;
        if (!QDir().mkpath(dir)) {
            prompter.ShowWarning(QStringLiteral("The folder, \"%1\" could not be created.").arg(dir));
            return false;
        }
    }
    // The files a run writes carry suffixes; ask about the name as typed
    // (in the chosen folder) and about the declaration's own file.
    // A link, a FIFO, a device or a folder under either name is refused.
    const QString path = OutputPath(dir, name);
    // Folder "C:/Docs" and name "Dec01" give the path "C:/Docs/Dec01" and the declaration file
    // "C:/Docs/Dec01 - DEC.pdf". The ERF and TSCA files are not checked.
    const QString declarationFile = DeclarationPdfName(PdfBaseName(path));
    QString existing;
    if (data::checkOutputTarget(path) == data::OutputTarget::RegularFile)
        existing = name;
    // One question covers both names: it shows the typed name when that file exists, else the
    // declaration file's name.
    if (data::checkOutputTarget(declarationFile) == data::OutputTarget::RegularFile && existing.isEmpty())
        existing = QFileInfo(declarationFile).fileName();
    if (!existing.isEmpty()) {
        if (!prompter.AskYesNo(data::overwriteQuestion(existing), QStringLiteral("Output File Exists"), true,
                               QStringLiteral("overwrite")))
            return false;
    }
    return true;
}

QString ProposedPdfFileName(const QString& declarationName)
{
    QString name;
    for (const QChar c : declarationName.trimmed()) {
        static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
        // Control characters and those in `unsafe` become "_": "../x" becomes ".._x" here, and
        // "_x" once the leading dots are stripped below.
        name += c.category() == QChar::Other_Control || unsafe.contains(c) ? QLatin1Char('_') : c;
    }
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Declaration");
    return name + QStringLiteral(" - DEC.pdf");
}

QString PdfBaseName(const QString& outputPath)
{
    const QFileInfo info(outputPath);
    // suffix() is the text after the last dot, so "Dec01.v2" also gives "Dec01.pdf".
    const QString suffix = info.suffix();
    QString name = info.fileName();
    if (!suffix.isEmpty())
        name.chop(suffix.size() + 1);
    static const QString proposedEnd = QStringLiteral(" - DEC");
    // The length check keeps a name that is exactly " - DEC" from being chopped to nothing.
    if (name.endsWith(proposedEnd, Qt::CaseInsensitive) && name.size() > proposedEnd.size())
        name.chop(proposedEnd.size());
    const QString dir = info.path();
    const QString file = name + kPdf;
    // A name without '/' stays bare, because info.path() would give "." and so a "./" prefix. With
    // '/', the directory is kept.
    return outputPath.contains(QLatin1Char('/')) ? withDelimiter(dir) + file : file;
}

QString DeclarationPdfName(const QString& baseName)
{
    return replacePdfExtension(baseName, QStringLiteral(" - DEC.pdf"));
}

QString ErfPdfName(const QString& baseName, int number, const QString& unNumber)
{
    // The number comes from stored data: only an ID number ("UN1203", "NA1993"
    // or the four digits) goes into the name, never a path of its own.
    static const QRegularExpression idNumber(QStringLiteral("^([A-Za-z]{2})?[0-9]{4}$"));
    // Padded to two digits: 1 gives "01", 12 stays "12" and 123 stays "123".
    const QString number2 = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    const QString un = unNumber.trimmed();
    // A number that fails the pattern, such as "UN 1203" or "../x", gives "Dec01 - ERF (01).pdf".
    if (!idNumber.match(un).hasMatch())
        return replacePdfExtension(baseName, QStringLiteral(" - ERF (%1).pdf").arg(number2));
    return replacePdfExtension(baseName, QStringLiteral(" - ERF (%1) %2.pdf").arg(number2, un));
}

QString TscaPdfName(const QString& baseName)
{
    return replacePdfExtension(baseName, QStringLiteral(" - TSCA.pdf"));
}

} // namespace vantrel::printing
