/*
 * Carries out the ocean declaration's line editing and hands its checks to the ocean check code.
 * Lines are added as empty rows with set defaults; insertion first shifts later sort orders in the
 * customer database inside one transaction. EditLine runs a batch of optional edits through
 * refusalOf and returns the first refusal text, writing nothing unless all pass. Only fields
 * present in the edit are written. checkedLines and addModeFindings forward to OceanCheckedLines
 * and AddOceanFindings.
 */
#include "core/ocean/ocean_declaration.h"

#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_check.h"

#include "core/base/errors.h"
#include "core/base/number_reading.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/flash_point.h"
#include "core/declaration/marine_pollutant.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_description.h"
#include "core/refdata/marine_pollutants.h"
#include "core/ocean/ocean_kind.h"

#include <QSqlQuery>

#include <tuple>
#include <utility>

namespace vantrel::ocean {

namespace C = OceanLineColumn;

namespace {

// The width of a column of the lines, as the schema declares it.
std::optional<int> lineWidth(const QString& column)
{
    // No value when the schema gives no width, which tooLong treats as no limit.
    return data::customerColumnWidth(ocean::oceanKind().lineTable, column);
}

// A refusal only when there is a text and a known width and data::textLength exceeds it. A width
// of 10 and an 11-character cube gives "The cube takes at most 10 characters; ... has 11."
std::optional<QString> tooLong(const std::optional<QString>& text, const QString& column, const char* what)
{
    const std::optional<int> width = lineWidth(column);
    if (!text || !width || data::textLength(*text) <= *width)
        return std::nullopt;
    return QStringLiteral("The %1 takes at most %2 characters; \"%3\" has %4.")
        .arg(QLatin1String(what))
        .arg(*width)
        .arg(*text)
        .arg(data::textLength(*text));
}

QVariant textOrNull(const QString& text)
{
    // A cleared field is stored as null, not as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// Null when ReadFlashPoint accepts the answer, else the reason text; refusalOf calls it only on
// non-blank answers.
std::optional<QString> FlashPointRefusal(const QString& answer)
{
    QString refusal;
    if (declaration::ReadFlashPoint(answer, &refusal))
        return std::nullopt;
    // A number that cannot be a flash point says why; any other answer gets
    // the question's own reply.
    const ParsedNumber::Status status = ParseLocalNumber(answer).status;
    if (status != ParsedNumber::Status::NotANumber && status != ParsedNumber::Status::Blank)
        return refusal;
    // For "abc" this gives "'abc' is not a valid number.  Please reenter the flash point", with
    // both spaces.
    return QLatin1Char('\'') + answer + QStringLiteral("' is not a valid number.  Please reenter the flash point");
}

// The reference connection is kept for the segregation list; the customer connection goes to the
// base Declaration.
OceanDeclaration::OceanDeclaration(data::Connection& customer, data::Connection& reference,
                                   const security::LogonUser& user, Prompter& prompter,
                                   declaration::DeclarationSettings settings, QObject* parent)
    : declaration::Declaration(ocean::oceanKind(), customer, user, prompter, std::move(settings), parent),
      m_reference(reference)
{
}

OceanDeclaration::~OceanDeclaration() = default;

void OceanDeclaration::newLine()
{
    // A line started in the record set gets IsLtdQty 0 rather than null.
    lines().setValue(C::IsLtdQty, 0);
}

// Fills the row the caller opened with append, posts it and returns its sort order as read before
// posting. A given sortOrder is written first; otherwise whatever the appended row already holds
// is returned. On any exception a pending edit is cancelled and the exception rethrown.
int OceanDeclaration::postEmptyRow(std::optional<int> sortOrder)
{
    data::RecordSet& set = lines();
    try {
        if (sortOrder)
            set.setValue(C::SortOrder, *sortOrder);
        set.setValue(C::DGRegID, 0);
        set.setValue(C::UN_Number, QString(QLatin1String("")));
        set.setValue(C::MarPol, QStringLiteral("N"));
        set.setValue(C::IsMarPol, QVariant());   // never answered until the clerk types the goods
        set.setValue(C::LtdQtyType, 0);
        set.setValue(C::LtdQty, QStringLiteral("None"));
        const int posted = set.value(C::SortOrder).toInt();
        set.post();
        return posted;
    } catch (...) {
        if (set.isEditing())
            set.cancel();
        throw;
    }
}

int OceanDeclaration::AppendEmptyLine()
{
    data::RecordSet& set = lines();
    // An inactive set is reloaded first so append has an open set to add to.
    if (!set.isActive())
        ReloadLines();
    set.append();   // a new declaration is posted first and gets its ID
    const int sortOrder = postEmptyRow(std::nullopt);
    // Leaves the new line as the current record.
    set.locate(C::SortOrder, sortOrder);
    return sortOrder;
}

int OceanDeclaration::InsertEmptyLine(int sortOrder)
{
    requireChangeRight();
    data::RecordSet& set = lines();
    const int declarationID = id();
    // A declaration with no ID above 0, or a missing line, is refused before any change.
    if (declarationID <= 0 || !set.isActive() || !set.locate(C::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declarationID).arg(sortOrder));
    try {
        data::Transaction transaction(customer());
        // One line at a time, the last first: no two lines share a place on the way.
        QSqlQuery moved = customer().exec(QStringLiteral("SELECT SortOrder FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                                         "AND SortOrder >= ? ORDER BY SortOrder DESC"),
                                          {declarationID, sortOrder});
        QList<int> orders;
        while (moved.next())
            orders << moved.value(0).toInt();
        for (const int order : orders)
            customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET SortOrder = ? WHERE ShipDecIMO_ID = ? "
                                           "AND SortOrder = ?"),
                            {order + 1, declarationID, order});
        // Reloaded so the set sees the shifted orders before the empty row takes sortOrder.
        ReloadLines();
        set.append();
        postEmptyRow(sortOrder);
        transaction.commit();
    } catch (...) {
        ReloadLines();   // the lines as they are stored again
        throw;
    }
    ReloadLines(sortOrder);
    return sortOrder;
}

// The edits are checked in a fixed order and the first refusal is returned. Flash point comes
// first, then technical name width, each text width, the amounts, the limited quantity and the
// marine pollutant answer. Absent fields are skipped, and nothing is written.
std::optional<QString> OceanDeclaration::refusalOf(const LineEdits& e) const
{
    const data::RecordSet& set = lines();
    if (e.flashPoint && !e.flashPoint->trimmed().isEmpty()) {
        if (std::optional<QString> refusal = FlashPointRefusal(*e.flashPoint))
            return refusal;
        // Measured trimmed, the same text EditLine stores.
        if (std::optional<QString> refusal = tooLong(e.flashPoint->trimmed(), C::FlashPoint, "flash point"))
            return refusal;
    }
    if (e.technicalName)
        if (std::optional<QString> refusal =
                tooLong(EnclosedTechnicalName(*e.technicalName), C::TechnicalName, "technical name"))
            return refusal;
    // Each tuple pairs an edit with its column and the words used in the message.
    for (const auto& [text, column, what] :
         {std::tuple{&e.qtyAndPackingType, &C::QtyAndPackingType, "quantity and type of packing"},
          std::tuple{&e.grossWeight, &C::GrossWeight, "gross weight"},
          std::tuple{&e.netQuantity, &C::NetQuantity, "net quantity"},
          std::tuple{&e.netWeight, &C::NetWeight, "net weight"},
          std::tuple{&e.cube, &C::Cube, "cube"},
          std::tuple{&e.userDetail, &C::UserDetail, "additional PSN details"},
          std::tuple{&e.sp76Authorization, &C::SP76_Authorization, "authorization"}})
        if (text->has_value())
            if (std::optional<QString> refusal = tooLong((*text)->trimmed(), *column, what))
                return refusal;
    // Weights and quantities that cannot exist ("-5 kg", "NaN L").
    for (const auto& [text, what] : {std::pair{&e.grossWeight, "gross weight"}, std::pair{&e.netQuantity, "net quantity"},
                                     std::pair{&e.netWeight, "net weight"}, std::pair{&e.cube, "cube"}})
        if (text->has_value())
            if (std::optional<QString> refusal = MeasuredTextRefusal(QLatin1String(what), **text, NumberKind::Amount))
                return refusal;
    // A limited quantity only where the entry permits one; the data's
    // silence (no kind given) is no ban.
    if (e.isLtdQty && *e.isLtdQty && !set.isNull(C::LtdQtyType) && set.value(C::LtdQtyType).toInt() == 0)
        return QStringLiteral("The line %1 may not be shipped as a limited quantity.")
            .arg(set.value(C::SortOrder).toInt());
    // The shipper answers for every line whether it is a marine pollutant,
    // but UN3077 and UN3082 always are.
    if (e.isMarPol) {
        // The UN number comes from the stored line, not from the edit.
        const QString unNumber = set.value(C::UN_Number).toString().trimmed();
        const bool always =
            refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(unNumber).value_or(QString()));
        if (std::optional<QString> refusal = declaration::MarinePollutantAnswerRefusal(unNumber, always, *e.isMarPol))
            return refusal;
    }
    return std::nullopt;
}

// Locates the line and returns refusalOf's text without writing. Otherwise it writes the present
// fields and posts, so null means saved. A missing line is a RuleError rather than a refusal.
std::optional<QString> OceanDeclaration::EditLine(int sortOrder, const LineEdits& e)
{
    requireChangeRight();
    data::RecordSet& set = lines();
    if (!set.isActive() || !set.locate(C::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(id()).arg(sortOrder));
    if (std::optional<QString> refusal = refusalOf(e))
        return refusal;
    set.edit();
    try {
        // Each present text is trimmed and stored, empty as null; an absent one leaves its column
        // untouched.
        const auto put = [&](const std::optional<QString>& text, const QString& column) {
            if (text)
                set.setValue(column, textOrNull(text->trimmed()));
        };
        put(e.qtyAndPackingType, C::QtyAndPackingType);
        put(e.grossWeight, C::GrossWeight);
        put(e.netQuantity, C::NetQuantity);
        put(e.netWeight, C::NetWeight);
        put(e.cube, C::Cube);
        put(e.flashPoint, C::FlashPoint);
        put(e.userDetail, C::UserDetail);
        put(e.sp76Authorization, C::SP76_Authorization);
        if (e.technicalName)
            set.setValue(C::TechnicalName, textOrNull(EnclosedTechnicalName(*e.technicalName)));
        if (e.isLtdQty)
            set.setValue(C::IsLtdQty, *e.isLtdQty ? 1 : 0);
        if (e.isMarPol)
            set.setValue(C::IsMarPol, *e.isMarPol ? 1 : 0);
        set.post();
    } catch (...) {
        if (set.isEditing())
            set.cancel();
        throw;
    }
    return std::nullopt;
}

std::vector<declaration::CheckedLine> OceanDeclaration::checkedLines() const
{
    return OceanCheckedLines(*this);
}

void OceanDeclaration::addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions& options) const
{
    // A new segregation list on the reference connection for each check; AddOceanFindings clears
    // and refills it.
    ImoSegregationList list(m_reference, prompter());
    AddOceanFindings(findings, *this, list, options.corrosiveAnswers);
}

} // namespace vantrel::ocean
