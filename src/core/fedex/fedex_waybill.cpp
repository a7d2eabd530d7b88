/*
 * Edits the FedEx air waybill of a stored air declaration through two record sets: the waybill row
 * and its commodity lines, both opened by the declaration's ID. Start copies the parties, number
 * and reference from the declaration into the waybill row, seeds blank commodity lines for the
 * international form and opens both sets. Open only loads an existing waybill. Start or Open must
 * run first, since they set the ID the sets and queries use. Edits go through SetText, SetFlag and
 * SetCommodity, which check the change right and whether the text fits its printed box.
 * PostPending posts lines then row in one transaction. Hooks check and total the declared values
 * and write the number back to the declaration, and a failed post puts the edits back.
 */
#include "core/fedex/fedex_waybill.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/locale_lists.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/fedex/fedex_columns.h"
#include "core/fedex/fedex_print_run.h"
#include "core/security/access.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace vantrel::fedex {

namespace {

// Update tables of the two sets; the waybill table's name also looks up the column widths that
// bound the declared-value total.
const QString kWaybillTable = QStringLiteral("FedExWaybill");
const QString kDetailsTable = QStringLiteral("FedExWaybillDetails");
// SetText cuts a longer broker address to this many characters rather than refusing it.
constexpr int kBrokerAddressWidth = 54;

// The nine columns of each party, the same in the declaration and the waybill.
QStringList waybillPartyColumns()
{
    namespace C = WaybillColumn;
    // The order matters: refreshFromDeclaration selects these 18 columns from the declaration,
    // reads them back by position and writes them to the same-named waybill columns.
    return {C::ShipperCompany,  C::ShipperName,     C::ShipperPhone,       C::ShipperAddress1,
            C::ShipperAddress2, C::ShipperCity,     C::ShipperRegion,      C::ShipperCountry,
            C::ShipperPostalCode,
            C::ConsigneeCompany,  C::ConsigneeName, C::ConsigneePhone,     C::ConsigneeAddress1,
            C::ConsigneeAddress2, C::ConsigneeCity, C::ConsigneeRegion,    C::ConsigneeCountry,
            C::ConsigneePostalCode};
}

// A row a set took for stored while the transaction it was stored in was
// rolled back: its key and the values it was to store.
struct PendingRow {
    bool editing = false;
    QStringList keys;
    QVariantList keyValues;
    QVariantMap values;
};

// The snapshot is taken before posting. Key values let the row be found again after a refresh, and
// only table fields are kept, so nothing but stored columns is put back.
PendingRow pendingRow(const data::RecordSet& set)
{
    PendingRow row;
    row.editing = set.isEditing();
    if (!row.editing)
        return row;
    row.keys = set.keyFields();
    for (const QString& key : row.keys)
        row.keyValues << set.value(key);
    for (const QString& field : set.fieldNames())
        if (set.isTableField(field))
            row.values.insert(field, set.value(field));
    return row;
}

// Puts the row back in edit with its values, over what the database holds
// again, so that the next post stores them.
void restorePending(data::RecordSet& set, const PendingRow& row)
{
    // Nothing is restored if the set was not editing before, or is still editing because the post
    // failed before leaving edit.
    if (!row.editing || set.isEditing())
        return;
    // The refresh shows the database after the rollback. If the row can no longer be found by its
    // key, the edits are dropped silently.
    set.refresh();
    if (!set.locate(row.keys, row.keyValues))
        return;
    set.edit();
    // Only values that differ from the refreshed row are set again.
    for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
        if (!data::valuesEqual(set.value(it.key()), it.value()))
            set.setValue(it.key(), it.value());
}

// A typed number: in the C locale or the workstation's.
std::optional<double> parseNumber(const QString& text)
{
    // The C locale is tried before the workstation's locale; infinities and NaN count as no
    // number.
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// With prefix P the key is "P Block Shipper Address", shared by the shipper page and
// ComposeWaybillPrintout.
QString blockShipperSetting(FormType form)
{
    return formPrefix(form) + QStringLiteral(" Block Shipper Address");
}

void CheckFedExLengths(const QString& waybill, const QString& reference)
{
    // A 21-character waybill or reference is refused; Start checks this before any waybill row is
    // written.
    if (waybill.size() > 20 || reference.size() > 20)
        throw RuleError(kFedExLengthRefusal);
}

// Adds in whole ten-thousandths so repeated double additions don't drift. For example, "12.5" and
// "7.25" give 125000 + 72500 = 197500, which is 19.75 and prints as "19.75". Blank entries are
// skipped, and all blank gives "0.00". Any value beyond 1e12 either way throws, which keeps the
// qint64 total far from overflow. The line in the message is the list position plus one.
QString DeclaredValueSum(const QStringList& values)
{
    qint64 tenThousandths = 0;
    for (int i = 0; i < values.size(); ++i) {
        const QString text = values.at(i).trimmed();
        if (text.isEmpty())
            continue;
        const std::optional<double> value = parseNumber(text);
        if (!value || std::fabs(*value) > 1e12)
            throw RuleError(QStringLiteral("The value for customs of commodity line %1 is not a number: \"%2\".")
                                .arg(i + 1)
                                .arg(text));
        tenThousandths += std::llround(*value * 10000.0);
    }
    // The C locale always uses a dot as the decimal point, whatever the workstation's locale.
    return QLocale::c().toString(static_cast<double>(tenThousandths) / 10000.0, 'f', 2);
}

// The details set is keyed by FedExID and OrderID and ordered by OrderID, so row order in the set
// follows line numbers.
FedExWaybill::FedExWaybill(declaration::Declaration& airDeclaration, const data::Settings& settings, QObject* parent)
    : QObject(parent)
    , m_declaration(airDeclaration)
    , m_settings(settings)
    , m_waybill(airDeclaration.customer(), QStringLiteral("SELECT * FROM FedExWaybill WHERE ID = ?"), kWaybillTable,
                {WaybillColumn::ID})
    , m_details(airDeclaration.customer(),
                QStringLiteral("SELECT * FROM FedExWaybillDetails WHERE FedExID = ? ORDER BY OrderID"), kDetailsTable,
                {WaybillLineColumn::FedExID, WaybillLineColumn::OrderID})
{
    // The number written back goes with the waybill row, or neither is stored.
    m_waybill.addBeforePost([this](data::RecordSet&) { writeBackWaybillNo(); });
    // Throwing here stops the line's post. A line with a value that is no number, or one that
    // would push the total beyond the total column's width, is never stored.
    m_details.addBeforePost([this](data::RecordSet& set) {
        const QString text = set.value(WaybillLineColumn::ValueForCustoms).toString().trimmed();
        if (!text.isEmpty() && !parseNumber(text))
            throw RuleError(QStringLiteral("The value for customs of commodity line %1 is not a number: \"%2\".")
                                .arg(set.value(WaybillLineColumn::OrderID).toInt())
                                .arg(text));
        // The sum the line makes is stored with it: it must fit its field first.
        checkDeclaredValueFits(set);
    });
    // After a line posts, the total goes into the waybill row, which stays in edit until
    // PostPending posts it in the same transaction.
    m_details.addAfterPost([this](data::RecordSet&) { sumDeclaredValue(); });
    m_details.setReadOnly(false);
}

FedExWaybill::~FedExWaybill() = default;

void FedExWaybill::Start(FormType form)
{
    // Filling a waybill stores it: the right to change declarations of the mode (a signed one too).
    security::requireOperation(m_declaration.user(), security::Operation::ChangeDeclarations, m_declaration.kind().mode);
    data::RecordSet& header = m_declaration.header();
    // Pending declaration edits are saved first, so the copy below reads what the user sees.
    if (header.isEditing() || m_declaration.lines().isEditing())
        m_declaration.Save();
    m_id = m_declaration.id();
    if (m_id <= 0)
        throw RuleError(kNoStoredDeclaration);
    data::Connection& customer = m_declaration.customer();
    // The stored number and reference are read once to check their length before the transaction
    // begins.
    QSqlQuery stored = customer.exec(QStringLiteral("SELECT Waybill, RefNumber FROM ShipDecIATA WHERE ID = ?"), {m_id});
    if (!stored.next())
        throw RuleError(kNoStoredDeclaration);
    m_declarationWaybill = stored.value(0).toString();
    CheckFedExLengths(m_declarationWaybill, stored.value(1).toString());
    m_form = form;
    m_printed = false;
    {
        // The copy from the declaration and the seeded lines commit together or not at all.
        data::Transaction transaction(customer);
        refreshFromDeclaration();
        // Lines are seeded only for the international form and only when none exist, so starting
        // again never adds duplicates; they are numbered 1 to kCommodityLines.
        if (form == FormType::International
            && customer.scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybillDetails WHERE FedExID = ?"), {m_id}).toInt() == 0)
            for (int line = 1; line <= kCommodityLines; ++line)
                customer.exec(QStringLiteral("INSERT INTO FedExWaybillDetails (FedExID, OrderID) VALUES (?, ?)"),
                              {m_id, line});
        transaction.commit();
    }
    // The sets open after the commit, so they read the new rows. The DomesticWaybill flag set next
    // is what Open reads back to find the form type.
    openSets();
    m_waybill.edit();
    m_waybill.setValue(WaybillColumn::DomesticWaybill, form == FormType::Domestic ? 1 : 0);
    emit opened();
}

void FedExWaybill::Open()
{
    // Opening needs only the open right, not the change right that Start needs.
    security::requireOperation(m_declaration.user(), security::Operation::OpenDeclarations, m_declaration.kind().mode);
    m_id = m_declaration.id();
    data::Connection& customer = m_declaration.customer();
    if (m_id <= 0 || customer.scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill WHERE ID = ?"), {m_id}).toInt() == 0)
        throw RuleError(QStringLiteral("Air declaration %1 has no FedEx air waybill yet.").arg(m_id));
    m_declarationWaybill = customer.scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {m_id}).toString();
    openSets();
    // A stored 1 is the domestic form; any other value, null included, is the international one.
    m_form = m_waybill.value(WaybillColumn::DomesticWaybill).toInt() == 1 ? FormType::Domestic
                                                                          : FormType::International;
    emit opened();
}

// Stamps the current time as the waybill date on both paths. An existing row has its parties,
// WaybillNo and reference overwritten from the declaration, and a new row is inserted without
// WaybillNo.
void FedExWaybill::refreshFromDeclaration()
{
    data::Connection& customer = m_declaration.customer();
    const QStringList parties = waybillPartyColumns();
    QSqlQuery source = customer.exec(
        QStringLiteral("SELECT %1, Waybill, RefNumber FROM ShipDecIATA WHERE ID = ?").arg(parties.join(QStringLiteral(", "))),
        {m_id});
    if (!source.next())
        throw RuleError(kNoStoredDeclaration);
    QVariantList values;
    for (int i = 0; i < parties.size(); ++i)
        values << source.value(i);
    const QVariant waybill = source.value(parties.size());
    const QVariant reference = source.value(parties.size() + 1);
    const QDateTime now = QDateTime::currentDateTime();
    if (customer.scalar(QStringLiteral("SELECT COUNT(*) FROM FedExWaybill WHERE ID = ?"), {m_id}).toInt() != 0) {
        QStringList assignments;
        for (const QString& column : parties)
            assignments << column + QStringLiteral(" = ?");
        customer.exec(QStringLiteral("UPDATE FedExWaybill SET WaybillDate = ?, %1, WaybillNo = ?, InternalReference = ? "
                                     "WHERE ID = ?")
                          .arg(assignments.join(QStringLiteral(", "))),
                      QVariantList{now} + values + QVariantList{waybill, reference, m_id});
    } else {
        // The first waybill of a declaration has no FedEx number yet.
        QStringList marks;
        // One placeholder each for ID, WaybillDate and InternalReference plus one per party
        // column: 18 + 3 = 21.
        for (int i = 0; i < parties.size() + 3; ++i)
            marks << QStringLiteral("?");
        customer.exec(QStringLiteral("INSERT INTO FedExWaybill (ID, WaybillDate, %1, InternalReference) VALUES (%2)")
                          .arg(parties.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      QVariantList{m_id, now} + values + QVariantList{reference});
    }
}

void FedExWaybill::openSets()
{
    m_waybill.open({m_id});
    m_details.open({m_id});
}

// A check that never throws and only decides branches; requireChange below throws instead.
bool FedExWaybill::mayChange() const
{
    return security::allows(m_declaration.user().Permissions, security::Operation::ChangeDeclarations,
                            m_declaration.kind().mode);
}

void FedExWaybill::requireChange() const
{
    security::requireOperation(m_declaration.user(), security::Operation::ChangeDeclarations, m_declaration.kind().mode);
}

// Totals every row of the set as valueAt reports it. When the column has a known width and the
// total is longer, for example 11 characters against a width of 10, the line named is refused.
// With no known width nothing is checked.
void FedExWaybill::checkDeclaredValueFits(const data::RecordSet& lines) const
{
    QStringList values;
    for (int row = 0; row < lines.recordCount(); ++row)
        values << lines.valueAt(row, WaybillLineColumn::ValueForCustoms).toString();
    const QString sum = DeclaredValueSum(values);
    const std::optional<int> width =
        data::TextWidths(m_declaration.customer(), kWaybillTable).width(WaybillColumn::TotalDeclaredValue);
    if (width && data::textLength(sum) > *width)
        throw RuleError(QStringLiteral("The values for customs add up to %1, more than the Total Declared Value for "
                                       "Customs holds (%2 characters): commodity line %3 is not stored.")
                            .arg(sum)
                            .arg(*width)
                            .arg(lines.value(WaybillLineColumn::OrderID).toInt()));
}

void FedExWaybill::ensureEditing()
{
    if (!m_waybill.isEditing())
        m_waybill.edit();
}

bool FedExWaybill::flag(const QString& column) const
{
    // Any non-zero value, null reads as 0, is ticked.
    return m_waybill.value(column).toInt() != 0;
}

void FedExWaybill::SetFlag(const QString& column, bool checked)
{
    requireChange();
    if (!isFlagColumn(column))
        throw RuleError(QStringLiteral("%1 is not a tick box of the FedEx air waybill.").arg(column));
    ensureEditing();
    // flagClickChanges may return several column and value pairs for one click, and each is set.
    for (const auto& [name, value] : flagClickChanges(m_form, column, checked))
        m_waybill.setValue(name, value);
}

// m_measure is a font factory; without one, nothing can be measured and Error is thrown.
std::unique_ptr<FormTextMeasure> FedExWaybill::measure(const QString& family) const
{
    if (!m_measure)
        throw Error(QStringLiteral("The FedEx air waybill cannot be fitted to its form: no fonts to measure it in."));
    return m_measure(family);
}

// Uses the font saved for the form type, not an unsaved choice on the print page.
std::unique_ptr<FormTextMeasure> FedExWaybill::formMeasure() const
{
    return measure(ReadFormPrintSettings(m_settings, m_form).font);
}

QString FedExWaybill::printedText(const QString& column, const QString& text) const
{
    // The amounts of the international form print after the currency symbol.
    const bool currency = (m_form == FormType::International
                           && (column == WaybillColumn::TotalValueForCarriage || column == WaybillColumn::TotalDeclaredValue))
        || column == WaybillLineColumn::ValueForCustoms;
    return currency ? CurrencyText(m_waybill.value(WaybillColumn::CurrencySymbol).toString(), text) : text;
}

void FedExWaybill::checkFitsBox(const QString& column, const QVariant& value) const
{
    // Only non-blank strings are measured; numbers, nulls and blanks always pass.
    if (value.typeId() != QMetaType::QString || value.toString().trimmed().isEmpty())
        return;
    const std::unique_ptr<FormTextMeasure> fonts = formMeasure();
    const QString printed = printedText(column, value.toString());
    if (!FitsColumnBox(m_form, column, printed, *fonts))
        throw RuleError(TooLongForBoxMessage(m_form, column, printed, *fonts));
}

QString FedExWaybill::FittingText(const QString& column, const QString& text) const
{
    const std::unique_ptr<FormTextMeasure> fonts = formMeasure();
    if (FitsColumnBox(m_form, column, printedText(column, text), *fonts))
        return text;
    // The symbol before an amount takes its room in the box too.
    const QString printed = printedText(column, text);
    const QString fitting = FittingPrefix(m_form, column, printed, *fonts);
    // The fitting prefix is measured with the symbol, and right() drops as many leading characters
    // as the symbol added. For example, when printed is 2 longer than text and the fitting prefix
    // has 6 characters, its last 4 are returned. max() keeps the count from going negative.
    return fitting.right(std::max<qsizetype>(0, fitting.size() - (printed.size() - text.size())));
}

QString FedExWaybill::TooLongMessage(const QString& column, const QString& text) const
{
    return TooLongForBoxMessage(m_form, column, printedText(column, text), *formMeasure());
}

// Returns false only when a broker address was cut to 54 characters, and true otherwise. The cut
// text is still checked against its box.
bool FedExWaybill::SetText(const QString& column, const QVariant& value)
{
    requireChange();
    if (column.compare(WaybillColumn::BrokerAddress, Qt::CaseInsensitive) == 0
        && value.toString().size() > kBrokerAddressWidth) {
        const QString kept = value.toString().left(kBrokerAddressWidth);
        checkFitsBox(WaybillColumn::BrokerAddress, kept);
        ensureEditing();
        m_waybill.setValue(column, kept);
        return false;
    }
    checkFitsBox(column, value);
    ensureEditing();
    // Columns whose names start with "Dim", in any case, store a typed number, for example "12,5"
    // through the workstation's locale, or null for blank text.
    if (column.startsWith(QStringLiteral("Dim"), Qt::CaseInsensitive) && value.typeId() == QMetaType::QString) {
        // The dimensions are numbers: a typed text is stored as its number.
        const QString text = value.toString().trimmed();
        const std::optional<double> number = parseNumber(text);
        if (!text.isEmpty() && !number)
            throw RuleError(QStringLiteral("%1 is a number: \"%2\" is not.").arg(column, text));
        m_waybill.setValue(column, text.isEmpty() ? QVariant() : QVariant(*number));
        return true;
    }
    m_waybill.setValue(column, value);
    return true;
}

void FedExWaybill::SetCommodity(int line, const QString& column, const QVariant& value)
{
    requireChange();
    // The line being edited is changed further; moving to another one posts it first.
    const bool editingLine = m_details.isEditing() && m_details.value(WaybillLineColumn::OrderID).toInt() == line;
    if (!editingLine && !m_details.locate(WaybillLineColumn::OrderID, line))
        throw RuleError(QStringLiteral("The FedEx air waybill has no commodity line %1 (lines 1 to %2).")
                            .arg(line)
                            .arg(kCommodityLines));
    checkFitsBox(column, value);
    if (!m_details.isEditing())
        m_details.edit();
    m_details.setValue(column, value);
}

// Details post before the row, because a line's post totals into the row, which must then be
// posted too. For a reader, modified edits throw through requireChange and unmodified ones are
// dropped.
void FedExWaybill::PostPending()
{
    if (!m_details.isEditing() && !m_waybill.isEditing())
        return;
    if (!mayChange()) {
        // A reader's edit was never made by him (the print page fills the number in): it goes.
        if (m_details.modified() || m_waybill.modified())
            requireChange();
        m_details.cancel();
        m_waybill.cancel();
        return;
    }
    // The line, the declared value it sums to, the row and the number written
    // back to the declaration: all of them are stored, or none.
    const PendingRow line = pendingRow(m_details);
    const PendingRow row = pendingRow(m_waybill);
    // The snapshots taken above let a rollback leave both sets in edit with the user's values.
    try {
        data::Transaction transaction(m_declaration.customer());
        if (m_details.isEditing())
            m_details.post();
        if (m_waybill.isEditing())
            m_waybill.post();
        transaction.commit();
    } catch (...) {
        // Rolled back: what a set took for stored is pending again.
        restorePending(m_details, line);
        restorePending(m_waybill, row);
        throw;
    }
}

// The changes run inside the same transaction as the posts, so settings written in them are stored
// only with the waybill.
void FedExWaybill::Apply(const std::function<void()>& changes)
{
    data::Transaction transaction(m_declaration.customer());
    changes();
    PostPending();
    transaction.commit();
}

// Runs before the waybill row posts, and a throw here stops that post. A blank number never
// overwrites the declaration's. An unchanged number writes nothing, so no change right is needed
// for it.
void FedExWaybill::writeBackWaybillNo()
{
    // A waybill without its FedEx number yet never empties the declaration's air waybill number.
    const QString number = m_waybill.value(WaybillColumn::WaybillNo).toString();
    if (number.trimmed().isEmpty())
        return;
    data::Connection& customer = m_declaration.customer();
    const QVariant stored = customer.scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {m_id});
    if (stored.toString() == number)
        return;
    // The declaration changes with it: the same rights and lock as any change of it.
    m_declaration.requireChangeRight();
    customer.exec(QStringLiteral("UPDATE ShipDecIATA SET Waybill = ?, UpdatedBy = ?, UpdatedOn = ? WHERE ID = ?"),
                  {number, m_declaration.user().ID,
                   QDateTime::currentDateTime(), m_id});
}

// Runs after each line posts. The row is put in edit only when the total really changed.
void FedExWaybill::sumDeclaredValue()
{
    QStringList values;
    for (int row = 0; row < m_details.recordCount(); ++row)
        values << m_details.valueAt(row, WaybillLineColumn::ValueForCustoms).toString();
    const QString sum = DeclaredValueSum(values);
    if (m_waybill.value(WaybillColumn::TotalDeclaredValue).toString() == sum)
        return;
    ensureEditing();
    m_waybill.setValue(WaybillColumn::TotalDeclaredValue, sum);
}

// Returns the shipper-block setting either way. Only users with the change right get the saved
// account number prefilled, and an empty setting stores null.
bool FedExWaybill::EnterShipperPage()
{
    if (!mayChange())
        return m_settings.GetDomainBool(blockShipperSetting(m_form), false);
    ensureEditing();
    const QString account = m_settings.GetDomainString(kAccountNumberSetting);
    m_waybill.setValue(WaybillColumn::FedExAcctNo, account.isEmpty() ? QVariant() : QVariant(account));
    return m_settings.GetDomainBool(blockShipperSetting(m_form), false);
}

// Both settings are stored together with the pending posts through Apply.
void FedExWaybill::LeaveShipperPage(bool blockShipper)
{
    if (!mayChange())
        return;
    Apply([&] {
        m_settings.SetDomainBool(blockShipperSetting(m_form), blockShipper);
        m_settings.SetDomainString(kAccountNumberSetting, m_waybill.value(WaybillColumn::FedExAcctNo).toString());
    });
}

QString FedExWaybill::CurrencyCountry() const
{
    // A per-user setting whose default is "United States".
    return m_settings.GetUserString(kLastCurrencyCountrySetting, QStringLiteral("United States"));
}

// Takes the currency of the first locale with that country name, matched in any case, that has a
// non-empty symbol. An unknown country throws before anything is stored. An empty country only
// saves the remembered country and leaves the symbol as it was.
void FedExWaybill::LeaveShipmentPage(const QString& country)
{
    if (!mayChange())
        return;
    QString symbol;
    if (!country.isEmpty()) {
        for (const data::LocaleItem& item : data::LocaleCountryNames())
            if (item.text.compare(country, Qt::CaseInsensitive) == 0) {
                symbol = data::GetCurrencySymbol(item.locale);
                if (!symbol.isEmpty())
                    break;
            }
        if (symbol.isEmpty())
            throw RuleError(QStringLiteral("No currency is known for the country \"%1\".").arg(country));
    }
    Apply([&] {
        m_settings.SetUserString(kLastCurrencyCountrySetting, country);
        if (!symbol.isEmpty()) {
            ensureEditing();
            m_waybill.setValue(WaybillColumn::CurrencySymbol, symbol);
        }
    });
}

// Posts first, which can throw. Returns false, keeping the waybill open, when a user who may
// change it printed without recording the number and the prompter's yes/no question returns true.
bool FedExWaybill::CloseQuery(Prompter& prompter)
{
    PostPending();
    // A reader may not record the number: the question is for those who may.
    if (mayChange() && m_printed && m_waybill.value(WaybillColumn::WaybillNo).toString().trimmed().isEmpty()
        && prompter.AskYesNo(kUnrecordedWaybillQuestion, {}, true, QStringLiteral("--waybill-no")))
        return false;
    return true;
}

} // namespace vantrel::fedex
