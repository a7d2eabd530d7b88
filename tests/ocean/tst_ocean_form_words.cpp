// The multimodal dangerous goods form as it is printed, with the real report
// engine and the shipped report project: every box of the form captioned and
// fed from the declaration, one way of writing dates, and a stress
// declaration read back word by word (no two words over one another, none
// off the page or struck by a frame line, every typed value whole).

#include "core/data/record_set.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_print_run.h"
#include "ocean_declaration_fixture.h"
#include "output/report_system.h"
#include "frame_clearance.h"
#include "pdf_word_boxes.h"
#include "print_run_recording.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::printing;
using vantrel::test::OceanDeclarationFixture;

namespace {

namespace OH = ocean::OceanHeaderColumn;

const QDate kFormDate(2026, 12, 13);

// An ocean declaration printed to PDF with the shipped report project.
class PaintedForm {
public:
    // Opens the header for editing only when it is not already in edit mode, so a run of set calls
    // shares one edit. That edit stays open until print() or the declaration's Save posts it.
    void set(const QString& column, const QVariant& value)
    {
        data::RecordSet& header = f.declaration().header();
        if (!header.isEditing())
            header.edit();
        header.setValue(column, value);
    }

    // The structured party columns the printed block is composed from.
    void setParty(const QString& party, const QStringList& fields)
    {
        // The order pairs with the caller's list: fields[i] goes to party + suffixes[i], so
        // "Shipper" with index 7 writes ShipperName. fields.value(i) yields an empty string past
        // the end of the list, so a shorter list clears the remaining columns.
        static const QStringList suffixes{"Company", "Address1", "Address2", "City", "Region", "PostalCode", "Country", "Name", "Phone"};
        for (qsizetype i = 0; i < suffixes.size(); ++i)
            set(party + suffixes[i], fields.value(i));
    }

    // Alternates two entries by index: even i gives entry 201 (UN1090, PG II) and odd i gives 203
    // (UN1263, PG III). The package count is i + 1, so with n = 30 the last line reads "30
    // Fibreboard boxes x 4 L", which the stress test looks for.
    void addLines(int n, const QString& technicalName = {})
    {
        for (int i = 0; i < n; ++i) {
            const bool acetone = i % 2 == 0;
            QVariantMap columns{{QStringLiteral("DGRegID"), acetone ? 201 : 203},
                                {QStringLiteral("UN_Number"), acetone ? QStringLiteral("UN1090") : QStringLiteral("UN1263")},
                                {QStringLiteral("PSN"), acetone ? QStringLiteral("Acetone") : QStringLiteral("Paint")},
                                {QStringLiteral("DGClass"), QStringLiteral("3")},
                                {QStringLiteral("ClassSubrisk"), QStringLiteral("3")},
                                {QStringLiteral("PackingGroup"), acetone ? QStringLiteral("II") : QStringLiteral("III")},
                                {QStringLiteral("QtyAndPackingType"), QStringLiteral("%1 Fibreboard boxes x 4 L").arg(i + 1)},
                                {QStringLiteral("GrossWeight"), QStringLiteral("1,250.5 kg")},
                                {QStringLiteral("NetWeight"), QStringLiteral("1,100 kg")},
                                {QStringLiteral("NetQuantity"), QStringLiteral("1,000.25 L")},
                                {QStringLiteral("Cube"), QStringLiteral("2.75 m3")},
                                {QStringLiteral("FlashPoint"), QStringLiteral("-20")},
                                {QStringLiteral("EmS"), QStringLiteral("F-E, S-D")}};
            // The technical name is added only when one is given, so lines made without it carry
            // no TechnicalName column at all.
            if (!technicalName.isEmpty())
                columns.insert(QStringLiteral("TechnicalName"), technicalName);
            f.addLine(columns);
        }
    }

    // Signs and prints the form; the PDF's path.
    QString print(const QString& company = QStringLiteral("Northern Chemicals"))
    {
        // Any edit left open by set is posted before signing, so Sign works on a posted header.
        // The company is written after Sign and posted with its own post().
        data::RecordSet& header = f.declaration().header();
        if (header.isEditing())
            header.post();
        f.declaration().Sign(kFormDate);
        set(OH::SignatoryCompany, company);
        header.post();
        // The shipped report project supplies the engine factory and picture folder that are
        // handed to PrintServices below.
        const ReportSetup setup = output::MakeReportSetup(output::FindReportProject());
        // The choices are reset on every call, then pointed at a PDF named "Form" in the temporary
        // directory. The folder needs its trailing slash.
        dialogs.choices = PrintChoices{};
        dialogs.choices->destination = Destination::Pdf;
        dialogs.choices->folder = out.path() + QLatin1Char('/');
        dialogs.choices->fileName = QStringLiteral("Form");
        // kFormDate is passed both to Sign and to the print run. value(0) returns an empty string
        // when no file was written, which each test checks before reading the PDF.
        const PrintResult result = PrintOceanDeclaration(
            f.declaration(), PrintServices{dialogs, setup.createEngine, setup.pictureFolder, out.path(), kFormDate});
        return result.files.value(0);
    }

    // The fixture holding the declaration, its reference data and the register that the party
    // blocks are copied from.
    OceanDeclarationFixture f;
    test::ScriptedDialogs dialogs;
    // The PDF is written here, and the QTemporaryDir removes it when the PaintedForm goes out of
    // scope.
    QTemporaryDir out;
};

// A declaration with every box of the form filled, the party blocks as the register composes them.
void fillEveryBox(PaintedForm& form)
{
    // Both parties are copied with the register's own contact for each, so the printed blocks are
    // composed exactly as the register does it, not from typed columns.
    auto& d = form.f.declaration();
    d.NewDeclaration();
    d.CopyPartyFromRegister(companies::Party::Shipper, form.f.shipperID(), form.f.contactOf(form.f.shipperID()));
    d.CopyPartyFromRegister(companies::Party::Consignee, form.f.consigneeID(), form.f.contactOf(form.f.consigneeID()));
    form.set(OH::BookingNo, QStringLiteral("BK-4711"));
    form.set(OH::RefNumber, QStringLiteral("PO 88812"));
    form.set(OH::ForwarderRef, QStringLiteral("FWD-20931"));
    form.set(OH::Carrier, QStringLiteral("Atlantic Container Line"));
    form.set(OH::ShipsName, QStringLiteral("MV Baltic Star"));
    form.set(OH::VoyageNo, QStringLiteral("12E"));
    form.set(OH::SailingOn, QDate(2026, 12, 16));
    form.set(OH::PortOfLoading, QStringLiteral("Halifax (CAHAL)"));
    form.set(OH::PortOfDischarge, QStringLiteral("Le Havre (FRLEH)"));
    form.set(OH::Destination, QStringLiteral("Rouen, France"));
    form.set(OH::ShippingMarks, QStringLiteral("NC/OBL 1-12"));
    form.set(OH::ContainerNo, QStringLiteral("ACLU 123456-7"));
    form.set(OH::SealNo, QStringLiteral("SL-99812"));
    form.set(OH::ContainerType, QStringLiteral("20' GP"));
    form.set(OH::TareMass, QStringLiteral("2,230"));
    form.set(OH::TotalGrossMass, QStringLiteral("7,481.5"));
    form.set(OH::PackerName, QStringLiteral("J. Roy, warehouse lead"));
    form.set(OH::PackerCompany, QStringLiteral("Halifax Stuffing Services"));
    form.set(OH::PackerSignedAt, QStringLiteral("Halifax"));
    form.set(OH::PackerSignedOn, QDate(2026, 12, 12));
    form.set(OH::HaulierName, QStringLiteral("Maritime Haulage"));
    form.set(OH::VehicleRegNo, QStringLiteral("NS 4471 TR"));
    // Saves once after all the set calls; set leaves the header in edit mode until this point.
    d.Save();
}

} // namespace

// Each slot builds its own PaintedForm, fixture and temporary directory, so no state passes from
// one test to the next.
class TestOceanFormWords : public QObject {
    Q_OBJECT

private slots:
    // Each box of the multimodal form is on the page, captioned, with the
    // declaration's value in it; the three dates are written one way.
    void everyBoxOfTheFormIsFedFromTheDeclaration()
    {
        // Three lines are few enough that the whole form must fit on one page, as the page count
        // below requires.
        PaintedForm form;
        fillEveryBox(form);
        form.addLines(3);
        const QString pdf = form.print();
        QVERIFY(!pdf.isEmpty());
        const QStringList pages = test::pdfPageTexts(pdf);
        test::keepPdfForPictures(pdf, QStringLiteral("print-ocean-form"));
        QCOMPARE(pages.size(), 1);
        // Captions come first, then values, all in one list given to valuesMissingInDrawingOrder.
        // Combined boxes are checked as the form joins them: the vessel box as "MV Baltic Star,
        // 12E, 16 Dec 2026" and the packer as "Halifax, 12 Dec 2026". "2.75 m3" is the cube from
        // addLines.
        QStringList boxes;
        for (const char* caption :
             {"Shipper / Consignor / Sender", "Transport document number", "Shipper's reference", "Freight forwarder's reference",
              "Consignee", "Carrier", "Vessel / voyage No. and date", "Port / place of loading", "Port / place of discharge",
              "Destination", "Shipping marks", "Number and kind of packages; description of goods", "Gross mass (kg)",
              "Net mass (kg)", "Cube (m³)", "Container identification No. / vehicle registration No.", "Seal number(s)",
              "Container / vehicle size and type", "Tare mass (kg)", "Total gross mass (including tare) (kg)",
              "CONTAINER / VEHICLE PACKING CERTIFICATE", "DANGEROUS GOODS DECLARATION", "RECEIVING ORGANISATION RECEIPT",
              "Haulier's name", "Vehicle registration No.", "Driver's signature and date", "Receiving organisation remarks",
              "Name of company", "Name / status of declarant", "Place and date", "Signature of declarant",
              "MUST BE COMPLETED AND SIGNED FOR ALL PACKED CONTAINERS/VEHICLES BY PERSON RESPONSIBLE FOR PACKING/LOADING"})
            boxes << QString::fromUtf8(caption);
        // The values of the declaration, each in its box.
        boxes << QStringList{"BK-4711", "PO 88812", "FWD-20931", "Atlantic Container Line", "MV Baltic Star, 12E, 16 Dec 2026",
                             "Halifax (CAHAL)", "Le Havre (FRLEH)", "Rouen, France", "NC/OBL 1-12", "ACLU 123456-7", "SL-99812",
                             "20' GP", "2,230", "7,481.5", "2.75 m3", "J. Roy, warehouse lead", "Halifax Stuffing Services",
                             "Halifax, 12 Dec 2026", "Maritime Haulage", "NS 4471 TR", "Mary Keller/DG Officer",
                             "Northern Chemicals", "Halifax 13 Dec 2026", "O'Brien Labs"};
        // The three checks are concatenated so a single failure message lists every overlap, frame
        // clash and missing value at once.
        const QStringList findings = test::wordBoxFindings(pdf) + test::frameClearanceFindings(pdf) + test::valuesMissingInDrawingOrder(pdf, boxes);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        // simplified() folds line breaks and runs of spaces into single spaces, so the date
        // pattern sees the page as one line.
        const QString text = pages.front().simplified();
        // One way of writing a date on the whole form.
        static const QRegularExpression otherDates(QStringLiteral("\\d{1,2}-[A-Za-z]{3}-\\d{4}|\\d{4}-\\d{2}-\\d{2}"));
        // Rejects "13-Dec-2026" and "2026-12-13" shapes anywhere on the page, while the form's "13
        // Dec 2026" matches neither. The first offending match becomes the failure message.
        QVERIFY2(!text.contains(otherDates), qPrintable(otherDates.match(text).captured(0)));
    }

    // The longest values the fields take and 30 lines: 35-character accented
    // names, a declarant of 70 characters, a booking number of 48, long ports,
    // voyage and packer. Every value prints whole and nothing over anything.
    void aStressFormPrintsEveryValueWhole()
    {
        PaintedForm form;
        auto& d = form.f.declaration();
        d.NewDeclaration();
        const QStringList shipper{"Société Chimique Générale du Québec", "1200 Rue de la Montagne", "Bureau 450", "Montréal", "QC",
                                  "H3G 1Z2", "Canada", "Hélène Bérubé-Lévêque", "+1 514 555 0199"};
        // The consignee's Region is deliberately empty, so setParty writes an empty value into
        // that column.
        const QStringList consignee{"Ölmühle Jürgensen & Söhne Großhandel", "Hafenstraße 117", "Lagerhalle 4", "Hamburg", "", "20457",
                                    "Germany", "Björn Müller-Lüdenscheidt", "+49 40 555 0100"};
        const QString booking48 = QStringLiteral("MAEU-BK-2026-12-000471-HALIFAX-LEHAVRE-REEFER-01");
        // Guards the literal against edits, so the test keeps meaning a 48-character booking
        // number.
        QCOMPARE(booking48.size(), 48);
        form.setParty(QStringLiteral("Shipper"), shipper);
        form.setParty(QStringLiteral("Consignee"), consignee);
        form.set(OH::BookingNo, booking48);
        form.set(OH::RefNumber, QStringLiteral("PO-4711-ÉCOLE-2026-0001-REF"));
        form.set(OH::AddRefInfo, QStringLiteral("Second reference line: order 88812 / release 7 / call-off 3"));
        form.set(OH::ForwarderRef, QStringLiteral("Kühne Spedition FWD-2026-000931"));
        form.set(OH::Carrier, QStringLiteral("Compagnie Générale Maritime Transatlantique Atlantic Container Line"));
        form.set(OH::ShipsName, QStringLiteral("MV Atlantic Conveyor Prosperity Explorer"));
        form.set(OH::VoyageNo, QStringLiteral("Voyage 2026-12-0471E Westbound"));
        form.set(OH::SailingOn, QDate(2026, 12, 16));
        form.set(OH::PortOfLoading, QStringLiteral("Halifax, Nova Scotia, Canada (CAHAL)"));
        form.set(OH::PortOfDischarge, QStringLiteral("Le Havre, Seine-Maritime, France (FRLEH)"));
        form.set(OH::Destination, QStringLiteral("Entrepôt Frigorifique de Saint-Étienne-du-Rouvray, Normandie, France"));
        form.set(OH::ShippingMarks, QStringLiteral("SCGQ / ŒPÅ HAMBURG / ORDER 88812 / 1-465 / MADE IN CANADA / HANDLE WITH CARE"));
        form.set(OH::ContainerNo, QStringLiteral("MSKU 123456-7 / trailer NS 4471 TR"));
        form.set(OH::SealNo, QStringLiteral("SL-99812, SL-99813, CUSTOMS 0047781"));
        form.set(OH::ContainerType, QStringLiteral("40' high cube reefer (45R1)"));
        form.set(OH::TareMass, QStringLiteral("4,480.5 kg"));
        form.set(OH::TotalGrossMass, QStringLiteral("41,995.5 kg"));
        form.set(OH::PackerName, QStringLiteral("Jean-François Lévesque-Thériault, chef d'entrepôt"));
        form.set(OH::PackerCompany, QStringLiteral("Services d'Empotage Maritime du Port de Halifax"));
        form.set(OH::PackerSignedAt, QStringLiteral("Dartmouth, Nova Scotia, Canada"));
        form.set(OH::PackerSignedOn, QDate(2026, 12, 12));
        form.set(OH::HaulierName, QStringLiteral("Transports Bérubé-Lévêque et Frères Camionnage Inc."));
        form.set(OH::VehicleRegNo, QStringLiteral("NS 4471 TR / trailer NS T-88120"));
        // Six copies of the sentence with the trailing space trimmed off the last one give the
        // longest handling text this test prints.
        form.set(OH::AddHandlingInfo, QStringLiteral("Keep away from heat and sources of ignition; stow away from living quarters. ")
                                          .repeated(6)
                                          .trimmed());
        d.Save();
        // Lines are added after Save, each with the same long accented technical name. With 30
        // lines the form must run over several pages.
        form.addLines(30, QStringLiteral("(2-éthylhexanoyl chloride, méthyl-isobutyl-cétone)"));
        // Name, status and company: 70 characters with the separators.
        form.f.user().SignatoryName = QStringLiteral("Marie-Hélène Dubois-Lefebvre");
        form.f.user().SignatoryTitle = QStringLiteral("Dangerous Goods Officer");
        const QString company = QStringLiteral("Chimie Québec Inc");
        // The declarant is written name/title. 28 + 1 + 23 characters, plus '/' and the
        // 17-character company, make the 70 checked below.
        const QString declarant = form.f.user().SignatoryName + QLatin1Char('/') + form.f.user().SignatoryTitle;
        QCOMPARE((declarant + QLatin1Char('/') + company).size(), 70);
        const QString pdf = form.print(company);
        QVERIFY(!pdf.isEmpty());
        test::keepPdfForPictures(pdf, QStringLiteral("print-ocean-form-stress"));

        QStringList typed{shipper[0], shipper[1] + QStringLiteral(", ") + shipper[2], shipper[7], consignee[0], consignee[1], consignee[7],
                          booking48,
                          QStringLiteral("PO-4711-ÉCOLE-2026-0001-REF Second reference line: order 88812 / release 7 / call-off 3"),
                          QStringLiteral("Kühne Spedition FWD-2026-000931"),
                          QStringLiteral("Compagnie Générale Maritime Transatlantique Atlantic Container Line"),
                          QStringLiteral("MV Atlantic Conveyor Prosperity Explorer, Voyage 2026-12-0471E Westbound, 16 Dec 2026"),
                          QStringLiteral("Halifax, Nova Scotia, Canada (CAHAL)"),
                          QStringLiteral("Le Havre, Seine-Maritime, France (FRLEH)"),
                          QStringLiteral("Entrepôt Frigorifique de Saint-Étienne-du-Rouvray, Normandie, France"),
                          QStringLiteral("SCGQ / ŒPÅ HAMBURG / ORDER 88812 / 1-465 / MADE IN CANADA / HANDLE WITH CARE"),
                          QStringLiteral("MSKU 123456-7 / trailer NS 4471 TR"),
                          QStringLiteral("SL-99812, SL-99813, CUSTOMS 0047781"),
                          QStringLiteral("40' high cube reefer (45R1)"),
                          QStringLiteral("4,480.5 kg"),
                          QStringLiteral("41,995.5 kg"),
                          QStringLiteral("Jean-François Lévesque-Thériault, chef d'entrepôt"),
                          QStringLiteral("Services d'Empotage Maritime du Port de Halifax"),
                          QStringLiteral("Dartmouth, Nova Scotia, Canada, 12 Dec 2026"),
                          QStringLiteral("Transports Bérubé-Lévêque et Frères Camionnage Inc."),
                          QStringLiteral("NS 4471 TR / trailer NS T-88120"),
                          declarant,
                          company,
                          QStringLiteral("13 Dec 2026"),
                          QStringLiteral("(2-éthylhexanoyl chloride, méthyl-isobutyl-cétone)"),
                          QStringLiteral("30 Fibreboard boxes x 4 L"),
                          QStringLiteral("N. Q. 1,000.25 L")};
        const QStringList findings = test::wordBoxFindings(pdf) + test::frameClearanceFindings(pdf) + test::valuesMissingInDrawingOrder(pdf, typed);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));

        // Every line printed once, every page numbered, the certificates on the last page only.
        const QStringList pages = test::pdfPageTexts(pdf);
        // Thirty lines cannot fit on one or two pages of this form, so at least three are
        // expected.
        QVERIFY(pages.size() >= 3);
        int lines = 0;
        for (int i = 0; i < pages.size(); ++i) {
            // Each line prints "Fibreboard boxes" once, so a total of exactly 30 over all pages
            // shows no line was dropped or repeated at a page break.
            lines += int(pages[i].count(QStringLiteral("Fibreboard boxes")));
            QVERIFY(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
            // The receipt caption must appear on the last page and on no other, which puts the
            // certificates at the end only.
            QCOMPARE(pages[i].contains(QStringLiteral("RECEIVING ORGANISATION RECEIPT")), i + 1 == pages.size());
        }
        QCOMPARE(lines, 30);
    }
};

VANTREL_TEST(TestOceanFormWords)
#include "tst_ocean_form_words.moc"
