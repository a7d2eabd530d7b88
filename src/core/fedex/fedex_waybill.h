#pragma once
// The FedEx air waybill of an air declaration, as the wizard and the
// command line fill it: the row of FedExWaybill (refreshed from the
// declaration's parties and references, or made from them the first time),
// the six commodity lines of an international waybill, the rules that run
// when either is posted (the waybill number written back to the
// declaration, the declared value summed from the lines), the tick boxes
// with their groups, and the settings the shipper and shipment pages read
// and write.

#include "core/data/record_set.h"
#include "core/fedex/form_fit.h"
#include "core/fedex/waybill_flags.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Settings;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::fedex {

inline const QString kFedExLengthRefusal = QStringLiteral(
    "Both the Air Waybill No. and the Shipper's Reference No. cannot\r\n"
    "exceed 20 characters in length on FedEx Air Waybills.  You will\r\n"
    "have to shorten them if they are longer than this before you can\r\n"
    "print out a FedEx Air Waybill.");

inline const QString kUnrecordedWaybillQuestion = QStringLiteral(
    "You have not recorded the FedEx waybill number.  Would you like to do that now?");

inline const QString kNoStoredDeclaration =
    QStringLiteral("Save the air declaration first: a FedEx air waybill is filled from a stored declaration.");

// Settings of the pages.
inline const QString kAccountNumberSetting = QStringLiteral("FedEx Account Number");
inline const QString kLastCurrencyCountrySetting = QStringLiteral("FedEx Last Country Currency Chosen");
// "FedEx Domestic Block Shipper Address" or "FedEx International Block Shipper Address".
QString blockShipperSetting(FormType form);

// The commodity lines an international waybill always has.
inline constexpr int kCommodityLines = 6;

// RuleError (kFedExLengthRefusal) when either text is longer than 20 characters.
void CheckFedExLengths(const QString& waybill, const QString& reference);

// The sum of the lines' values for customs, in fixed point with four
// decimals, as text with two decimals ("12.50"); empty texts count nothing.
// RuleError naming the line for a value that is no number.
QString DeclaredValueSum(const QStringList& values);

class FedExWaybill : public QObject {
    Q_OBJECT

public:
    // The declaration is the air declaration the waybill is filled from; the
    // settings are the logged-on user's.
    FedExWaybill(declaration::Declaration& airDeclaration, const data::Settings& settings, QObject* parent = nullptr);
    ~FedExWaybill() override;

    // Saves pending changes of the declaration, refuses too long waybill and
    // reference numbers (nothing stored), refreshes the waybill row from the
    // declaration (or makes it), gives an international waybill its six
    // commodity lines (all in one transaction), then opens the row in edit
    // with the form type set.
    void Start(FormType form);
    // Opens a stored waybill as it is (for showing and printing: the right
    // to open air declarations); RuleError when the declaration has none.
    void Open();

    // True when the user may change the waybill: the right to change air
    // declarations. Without it the waybill is shown and printed only, and
    // nothing of it (nor of the pages' settings) is written.
    bool mayChange() const;

    FormType form() const { return m_form; }
    int id() const { return m_id; }
    data::RecordSet& waybill() { return m_waybill; }
    data::RecordSet& details() { return m_details; }
    const data::RecordSet& waybill() const { return m_waybill; }
    const data::RecordSet& details() const { return m_details; }
    declaration::Declaration& declaration() { return m_declaration; }
    const declaration::Declaration& declaration() const { return m_declaration; }
    // The declaration's air waybill number as it was when the waybill was started.
    const QString& declarationWaybill() const { return m_declarationWaybill; }

    // A click on a tick box: the changes of flagClickChanges, with the row
    // put in edit (AccessError without the right to change the waybill).
    void SetFlag(const QString& column, bool checked);
    bool flag(const QString& column) const;
    // The measures of the form's fonts, which the limits of typed values and
    // the check before printing take (set by the window and the command line).
    void setMeasure(FormMeasureFactory factory) { m_measure = std::move(factory); }
    // The measure of the family; Error when none was set.
    std::unique_ptr<FormTextMeasure> measure(const QString& family) const;
    // The measure of the font the form type prints in (its print settings).
    std::unique_ptr<FormTextMeasure> formMeasure() const;

    // The longest beginning of a typed value that fits the column's box on
    // the form (the value itself when it fits), and the refusal of the rest.
    QString FittingText(const QString& column, const QString& text) const;
    QString TooLongMessage(const QString& column, const QString& text) const;

    // A typed value, with the row put in edit. The broker's address keeps
    // its first 54 characters; false when the text was cut. A value that
    // does not fit its box on the form even at the smallest size is refused
    // (RuleError naming the most that fits), nothing changed.
    bool SetText(const QString& column, const QVariant& value);
    // A commodity line's field (line 1 to 6), refused as a typed value is
    // when it does not fit its box. Posting the line refuses a
    // value for customs that is no number, or one that makes the declared
    // value too long for its field.
    void SetCommodity(int line, const QString& column, const QVariant& value);

    // Posts a pending edit of the commodity lines and of the waybill row in
    // one transaction: both are stored, or neither, and then both edits stay
    // pending as they were. Without the right to change the waybill, edits
    // nobody made are dropped and a changed row is refused (AccessError).
    void PostPending();
    // Runs the changes (edits of the row and the lines, settings) and posts
    // them in one transaction: all of it is stored, or nothing.
    void Apply(const std::function<void()>& changes);

    // The shipper page: entering it takes the installation's account number
    // into the row and returns whether the form leaves the sender off;
    // leaving it stores both back into the settings, with the row.
    bool EnterShipperPage();
    void LeaveShipperPage(bool blockShipper);

    // The shipment page of an international waybill: the country whose
    // currency symbol prints before the values (the user's last choice, else
    // "United States"); leaving stores the choice and the country's symbol,
    // with the row (RuleError for a country without a currency, nothing stored).
    QString CurrencyCountry() const;
    void LeaveShipmentPage(const QString& country);

    // Set by a print of the waybill.
    bool printed() const { return m_printed; }
    void MarkPrinted() { m_printed = true; }
    // Posts pending edits; after a print with no waybill number recorded,
    // asks whether to record it now. True when the wizard may close.
    bool CloseQuery(Prompter& prompter);

signals:
    // The waybill row was opened or refreshed.
    void opened();

private:
    void refreshFromDeclaration();
    void openSets();
    void writeBackWaybillNo();
    void sumDeclaredValue();
    void ensureEditing();
    void requireChange() const;
    void checkDeclaredValueFits(const data::RecordSet& lines) const;
    void checkFitsBox(const QString& column, const QVariant& value) const;
    QString printedText(const QString& column, const QString& text) const;

    declaration::Declaration& m_declaration;
    const data::Settings& m_settings;
    data::RecordSet m_waybill;
    data::RecordSet m_details;
    FormType m_form = FormType::Domestic;
    int m_id = 0;
    QString m_declarationWaybill;
    bool m_printed = false;
    FormMeasureFactory m_measure;
};

} // namespace vantrel::fedex
