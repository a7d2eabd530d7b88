/*
 * Builds what a label run needs on this machine. The station settles its template and picture
 * folders once, using the shipped ones when none is given, and keeps one text measurer made from
 * the picture folder. environment hands a run the template folder, a pointer to that measurer and
 * the prompter. It also hands it a factory that, on each call, makes a fresh output for the
 * destination and wraps it in an OwningPrinter, so every printer holds its output for its whole
 * life.
 */
#include "label_output/label_station.h"

#include "core/base/program_files.h"
#include "core/base/prompter.h"
#include "core/labels/label_printer_choice.h"
#include "label_output/cups_label_output.h"
#include "label_output/png_label_output.h"

namespace vantrel::labels {

namespace {

// The printer object of one run with the output it prints to.
class OwningPrinter : public LabelPrinter {
public:
    // m_output is declared before m_printer, so it is set before m_printer is built from
    // *m_output, and it is destroyed after it.
    explicit OwningPrinter(std::unique_ptr<LabelOutput> output)
        : m_output(std::move(output)), m_printer(*m_output) {}
    bool Open(const QString& path) override { return m_printer.Open(path); }
    int GetTextIndex(const QString& fieldName) override { return m_printer.GetTextIndex(fieldName); }
    void SetText(int index, const QString& text) override { m_printer.SetText(index, text); }
    void SetPicture(const QString& fieldName, const QString& code) override { m_printer.SetPicture(fieldName, code); }
    void DoPrint(int option, const QString& jobText) override { m_printer.DoPrint(option, jobText); }

private:
    std::unique_ptr<LabelOutput> m_output;
    TemplateLabelPrinter m_printer;
};

} // namespace

QString shippedTemplateFolder()
{
    return findProgramFile(QStringLiteral("labels"), QStringLiteral("data/labels"));
}

LabelStation::LabelStation(LabelDestination destination, QString templateFolder, QString pictureFolder)
    : m_destination(std::move(destination)),
      m_templateFolder(templateFolder.isEmpty() ? shippedTemplateFolder() : templateFolder),
      m_pictureFolder(pictureFolder.isEmpty() ? shippedPictureFolder() : pictureFolder),
      m_measurer(LabelPictures(m_pictureFolder))
{
}

LabelEnvironment LabelStation::environment(Prompter& prompter, LabelDelivered delivered) const
{
    LabelEnvironment env;
    env.templateFolder = m_templateFolder;
    env.measurer = &m_measurer;
    env.prompter = &prompter;
    // The destination and folder are copied into the factory, while the station's measurer and the
    // prompter are held by pointer: both must outlive the environment and every printer it makes.
    const LabelDestination destination = m_destination;
    const QString pictureFolder = m_pictureFolder;
    Prompter* notes = &prompter;
    env.createPrinter = [destination, pictureFolder, notes, delivered]() -> std::unique_ptr<LabelPrinter> {
        std::unique_ptr<LabelOutput> output;
        switch (destination.kind) {
        case LabelDestination::Kind::None:
            // A station without a destination fails only when a printer is asked for, not when the
            // environment is built.
            throw LabelPrinterError(noLabelPrinterMessage());
        case LabelDestination::Kind::Queue:
            output = std::make_unique<CupsLabelOutput>(destination.target, LabelPictures(pictureFolder),
                                                       [notes](const QString& note) { notes->ShowWarning(note); });
            break;
        case LabelDestination::Kind::PngFolder:
            output = std::make_unique<PngLabelOutput>(destination.target, LabelPictures(pictureFolder));
            break;
        }
        output->setDelivered(delivered);
        return std::make_unique<OwningPrinter>(std::move(output));
    };
    return env;
}

} // namespace vantrel::labels
