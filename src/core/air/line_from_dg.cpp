/*
 * Reads air dangerous-good entries from the reference connection and turns a chosen entry into a
 * posted goods line of an AirDeclaration. AddLineFromDG reads the entry's packing rows and refuses
 * when there are none. It may then ask for the printed name and the technical name through the
 * passed askers, and only then appends a line, fills its columns, writes the allowances with
 * WriteAllowances and posts it. RefreshAllowances uses the same allowanceOf and WriteAllowances to
 * bring an unpacked current line up to date with the reference rows. Both cancel a pending edit of
 * the declaration's lines when a step throws, and rethrow.
 */
#include "core/air/line_from_dg.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/declaration/dialog_texts.h"
#include "core/air/new_line_fields.h"
#include "core/air/packaging_lists.h"
#include "core/air/psn_choice.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::air {

std::optional<DgChoice> DgChoiceOf(const data::Connection& reference, int dgID, const QString& packingGroup)
{
    // An unknown ID gives no row and so nullopt; the packing group is not checked against the
    // reference here, only trimmed into the choice.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT ID, UN_Number, PSN, Description, DGClass, NOS FROM IATADG WHERE ID = ?"), {dgID});
    if (!query.next())
        return std::nullopt;
    DgChoice choice;
    choice.id = query.value(0).toInt();
    choice.unNumber = query.value(1).toString().trimmed();
    choice.psn = query.value(2).toString();
    choice.description = query.value(3).toString();
    choice.dgClass = query.value(4).toString().trimmed();
    // NOS is read as an integer, and any nonzero value sets the mark.
    choice.nos = query.value(5).toInt() != 0;
    choice.packingGroup = packingGroup.trimmed();
    return choice;
}

QStringList AirPackingGroupsOf(const data::Connection& reference, int dgID)
{
    QStringList groups;
    // DISTINCT with ORDER BY gives each packing group of the entry once, in the database's sort
    // order.
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT DISTINCT PackingGroup FROM IATA_PackingGroup WHERE DGRegID = ? ORDER BY PackingGroup"),
        {dgID});
    while (query.next())
        groups << query.value(0).toString().trimmed();
    return groups;
}

QList<int> AirEntriesWithUnNumber(const data::Connection& reference, const QString& unNumber)
{
    QList<int> ids;
    // The stored UN_Number column is matched against what UnNumberDigits gives for the input, and
    // matching IDs come back in ascending order.
    QSqlQuery query = reference.exec(QStringLiteral("SELECT ID FROM IATADG WHERE UN_Number = ? ORDER BY ID"),
                                     {UnNumberDigits(unNumber)});
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

bool NeedsTechnicalName(const DgChoice& choice)
{
    // Delegates to the shared declaration rule, passing the table's mark and the proper shipping
    // name.
    return declaration::technicalNameAsked(choice.nos, choice.psn);
}

QString TechnicalNameRequiredText(const DgChoice& choice)
{
    return QStringLiteral("UN%1 %2 is an n.o.s. entry: a technical name is required to ship it by air. The line "
                          "was not added.")
        .arg(UnNumberDigits(choice.unNumber), choice.psn.trimmed());
}

namespace {

// The order in which WriteAllowances writes the allowance columns and RefreshAllowances compares
// them.
constexpr TransportType kTransportTypes[] = {TransportType::LimitedQuantity, TransportType::PassengerAndCargo,
                                             TransportType::CargoOnly};

// The instruction and maximum the reference row of the type gives (nulls without a row).
std::pair<QVariant, QVariant> allowanceOf(const std::vector<AirPackingGroupRow>& rows, TransportType type)
{
    // The first row of the type wins. An empty instruction becomes a null QVariant so it is stored
    // and compared as null; without any row, both values are null.
    for (const AirPackingGroupRow& row : rows)
        if (row.transportTypeID == int(type))
            return {row.packingInstruction.isEmpty() ? QVariant() : QVariant(row.packingInstruction),
                    row.maxQtyPerPackage};
    return {};
}

bool sameValue(const QVariant& stored, const QVariant& value)
{
    // When either side is null, they count as equal only if both are. Otherwise the trimmed texts
    // are compared, so a stored " 200" matches a value of 200.
    if (data::isNullValue(stored) || data::isNullValue(value))
        return data::isNullValue(stored) == data::isNullValue(value);
    return stored.toString().trimmed() == value.toString().trimmed();
}

} // namespace

LineAllowances WriteAllowances(data::RecordSet& lines, const std::vector<AirPackingGroupRow>& rows)
{
    LineAllowances seen;
    for (const TransportType type : kTransportTypes) {
        // Every type is written, so a type without a reference row has both of its columns
        // cleared.
        const auto [pi, max] = allowanceOf(rows, type);
        lines.setValue(PackingInstructionColumn(type), pi);
        lines.setValue(MaxQtyColumn(type), max);
        const QString text = pi.toString();
        // A null maximum becomes nullopt in the returned allowances; any other value is read as a
        // double.
        const std::optional<double> maximum = data::isNullValue(max) ? std::nullopt : std::optional<double>(max.toDouble());
        switch (type) {
        case TransportType::LimitedQuantity: seen.ltdQtyPI = text; seen.ltdQtyMaxQty = maximum; break;
        case TransportType::PassengerAndCargo: seen.paxPI = text; seen.paxMaxQty = maximum; break;
        case TransportType::CargoOnly: seen.caoPI = text; seen.caoMaxQty = maximum; break;
        }
    }
    // Each row sets the unit in turn, so the last row's unit is kept. With no rows the unit column
    // is left untouched.
    for (const AirPackingGroupRow& row : rows)
        lines.setValue(AirLineColumn::UnitOfMeasure, row.unitOfMeasure);
    return seen;
}

bool RefreshAllowances(AirDeclaration& declaration)
{
    data::RecordSet& lines = declaration.lines();
    // Nothing is refreshed without a current row, or while an edit is pending, so unsaved values
    // are never mixed with reference data.
    if (!lines.isActive() || lines.currentIndex() < 0 || lines.isEditing())
        return false;
    const int dgID = lines.value(AirLineColumn::DGRegID).toInt();
    // Only a line with an entry and no composed quantity text is refreshed, because a line that is
    // already packed keeps its allowances.
    if (dgID <= 0 || !lines.isNull(AirLineColumn::QtyAndPackingType))
        return false;
    const std::vector<AirPackingGroupRow> rows =
        ReadAirPackingGroups(declaration.reference(), dgID, lines.value(AirLineColumn::PackingGroup).toString());
    // A limited quantity the clerk entered (the data has none) is kept.
    const bool dataHasLtd = std::any_of(rows.begin(), rows.end(), [](const AirPackingGroupRow& row) {
        return row.transportTypeID == int(TransportType::LimitedQuantity);
    });
    bool changed = false;
    for (const TransportType type : kTransportTypes) {
        // When the data has no limited-quantity row, the clerk's limited-quantity values are not
        // compared, so they never count as a change.
        if (type == TransportType::LimitedQuantity && !dataHasLtd)
            continue;
        const auto [pi, max] = allowanceOf(rows, type);
        changed = changed || !sameValue(lines.value(PackingInstructionColumn(type)), pi)
                  || !sameValue(lines.value(MaxQtyColumn(type)), max);
    }
    if (!changed)
        return false;
    // Read before WriteAllowances clears them, and written back below when the data has no
    // limited-quantity row.
    const QVariant clerkLtdPI = lines.value(AirLineColumn::LtdQtyPI);
    const QVariant clerkLtdMax = lines.value(AirLineColumn::LtdQtyMaxQty);
    lines.edit();
    // If writing or posting throws, the edit is cancelled so the stored line is unchanged, and the
    // exception goes on to the caller.
    try {
        WriteAllowances(lines, rows);
        if (!dataHasLtd) {
            lines.setValue(AirLineColumn::LtdQtyPI, clerkLtdPI);
            lines.setValue(AirLineColumn::LtdQtyMaxQty, clerkLtdMax);
        }
        lines.post();
    } catch (...) {
        lines.cancel();
        throw;
    }
    return true;
}

AddLineResult AddLineFromDG(AirDeclaration& declaration, const DgChoice& choice, const QString& proposedTechnicalName,
                            const TechnicalNameAsker& askTechnicalName, const PsnAsker& askPsn)
{
    AddLineResult result;
    data::RecordSet& lines = declaration.lines();
    // The returned result is empty here: sortOrder 0, no refusal and no tab.
    if (choice.id <= 0 || !lines.isActive())
        return result;

    const data::Connection& reference = declaration.reference();
    const std::vector<AirPackingGroupRow> allowances = ReadAirPackingGroups(reference, choice.id, choice.packingGroup);
    // No packing row for this entry and packing group means air transport is forbidden; the
    // refusal is a warning and nothing is stored.
    if (allowances.empty()) {
        Message message;
        message.kind = MessageKind::Warning;
        message.text = kForbiddenByAir;
        message.caption = kForbiddenCaption;
        result.refusal = message;
        return result;
    }

    // The name to print: the table text, or the name chosen from it.
    QString psn = choice.psn;
    // The setting is used twice: by psnRefusal's column check and by LinePsn when the name is
    // written.
    const bool appendDescription = declaration.settings().appendDescriptionToPSN;
    if (declaration::psnChoiceNeeded(choice.psn)) {
        const std::optional<QString> answer =
            askPsn ? askPsn(choice.psn.trimmed(), declaration::psnProposals(choice.psn)) : std::optional<QString>();
        if (!answer) {
            result.refusal = declaration::psnNotChosen(choice.unNumber, choice.psn);
            return result;
        }
        if (std::optional<Message> refusal =
                declaration::psnRefusal(choice.psn, *answer, AirPsnColumn(choice.description, appendDescription))) {
            result.refusal = std::move(refusal);
            return result;
        }
        // The trimmed chosen name replaces the table text as the name to print.
        psn = answer->trimmed();
    }

    QString technicalName;
    if (NeedsTechnicalName(choice)) {
        // TechnicalNameAnswer gets the proposal and the asker's answer, or nullopt when there is
        // no asker.
        technicalName = declaration::TechnicalNameAnswer(proposedTechnicalName,
                                            askTechnicalName ? askTechnicalName(proposedTechnicalName)
                                                             : std::optional<QString>());
        // "()" is what an empty answer becomes once enclosed.
        const QString inside = technicalName.mid(1, technicalName.size() - 2).trimmed();
        // The refusal starts with empty text, and only a check that sets text below makes it a
        // refusal.
        Message refusal;
        refusal.kind = MessageKind::Warning;
        if (technicalName.trimmed().isEmpty() || inside.isEmpty())
            refusal.text = TechnicalNameRequiredText(choice);
        else if (technicalName.size() > declaration::kTechnicalNameWidth)
            refusal.text = declaration::TechnicalNameTooLong(int(technicalName.size()) - declaration::kTechnicalNameWidth);
        if (!refusal.text.isEmpty()) {
            result.refusal = refusal;
            return result;
        }
    }

    lines.append();   // posts a new header first, so the line gets its declaration
    try {
        // From here, a throw cancels the edit if it is still pending and rethrows, so no
        // half-filled line is posted.
        lines.setValue(AirLineColumn::DGRegID, choice.id);
        // The UN number stored comes from IdNumberOf on the reference, not from choice.unNumber.
        lines.setValue(AirLineColumn::UN_Number, IdNumberOf(reference, choice.id));
        lines.setValue(AirLineColumn::PSN, LinePsn(psn, choice.description, appendDescription));
        lines.setValue(AirLineColumn::DGClass, choice.dgClass.trimmed());
        lines.setValue(AirLineColumn::PackingGroup, choice.packingGroup.trimmed());
        lines.setValue(AirLineColumn::Approved, 0);
        lines.setValue(AirLineColumn::Subrisk, JoinSubrisks(ReadSubrisks(reference, choice.id)));
        // An empty technical name is stored as null, not as an empty string.
        lines.setValue(AirLineColumn::TechnicalName, technicalName.isEmpty() ? QVariant() : QVariant(technicalName));
        // The line joins whatever all-packed-in-one and overpack the declaration has open,
        // possibly none.
        lines.setValue(AirLineColumn::AllPackedInOne, declaration.openAllPackedInOne());
        lines.setValue(AirLineColumn::Overpack, declaration.openOverpack());
        const LineAllowances seen = WriteAllowances(lines, allowances);
        // Read before posting, so the new line can be found and made current afterwards with
        // locate.
        result.sortOrder = lines.value(AirLineColumn::SortOrder).toInt();
        lines.post();
        // The tab is chosen from the transport types that got allowances in WriteAllowances.
        result.tab = TabAfterAddingLine(VisibleTransportTabs(seen));
    } catch (...) {
        if (lines.isEditing())
            lines.cancel();
        throw;
    }
    lines.locate(AirLineColumn::SortOrder, result.sortOrder);
    return result;
}

} // namespace vantrel::air
