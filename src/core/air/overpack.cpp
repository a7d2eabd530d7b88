/*
 * Groups a declaration's lines into overpacks, stored in the Overpack column of
 * ShipDecIATA_Detail, with marks kept in OverpackNumbers. The declaration holds the number of the
 * one open overpack; add, remove and close need it set first, while new needs no overpack and no
 * all-packed-in-one to be open. Opening strips the overpack description from the member lines'
 * quantity texts. Closing runs the checks and the details dialog, then appends the description to
 * the last member line and stores the header columns and marks. Selecting a line in an
 * all-packed-in-one acts on the whole package.
 */
#include "core/air/overpack.h"

#include "core/air/air_declaration.h"
#include "core/air/group_checks.h"
#include "core/air/group_lines.h"
#include "core/air/overpack_composer.h"
#include "core/air/overpack_description.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QSqlQuery>

#include <set>

namespace vantrel::air {

namespace {

// Throws RuleError when no overpack is open; otherwise returns its number.
int requireOpenOverpack(const AirDeclaration& declaration)
{
    const int number = declaration.openOverpack();
    if (number == NoGroup)
        throw RuleError(QStringLiteral("No overpack is open."));
    return number;
}

// With openOverpack NoGroup, as NewOverpack passes it, any line already in an overpack is refused;
// with the open number, lines in that overpack pass.
void refuseOtherOverpacks(const std::vector<LineGroups>& lines, int openOverpack)
{
    for (const LineGroups& line : lines)
        if (line.overpack != NoGroup && line.overpack != openOverpack)
            throw RuleError(QStringLiteral("The line %1 belongs to overpack %2; remove it from that overpack first.")
                                .arg(line.sortOrder)
                                .arg(line.overpack));
}

std::optional<int> optionalInt(const QVariant& value)
{
    return data::isNullValue(value) ? std::nullopt : std::optional<int>(value.toInt());
}

// The lines a selected line stands for: itself, or its whole all-packed-in-one.
QString memberCondition(const LineGroups& line, QVariantList& values)
{
    // Example: a line in package 2 appends 2 and matches every line of package 2, so the package
    // moves as one. The value is appended to the caller's list because the condition goes last in
    // the WHERE.
    if (line.allPackedInOne != NoGroup) {
        values << line.allPackedInOne;
        return QStringLiteral("AllPackedInOne = ?");
    }
    values << line.sortOrder;
    return QStringLiteral("SortOrder = ?");
}

// Takes the overpack description off the matching lines' quantity texts.
void removeDescriptions(data::Connection& customer, int declarationID, const QString& condition,
                        const QVariantList& conditionValues)
{
    // The condition follows "AND", so its values come after declarationID in the bound list.
    QSqlQuery lines = customer.exec(QStringLiteral("SELECT SortOrder, QtyAndPackingType FROM ShipDecIATA_Detail "
                                                   "WHERE ShipDecIATA_ID = ? AND ")
                                        + condition,
                                    QVariantList{declarationID} + conditionValues);
    // Updates wait until the SELECT is read through, and only lines whose text actually changed
    // are written.
    std::vector<std::pair<int, QString>> changed;
    while (lines.next()) {
        const QString text = lines.value(1).toString();
        const QString own = RemoveOverpackText(text);
        if (own != text)
            changed.emplace_back(lines.value(0).toInt(), own);
    }
    for (const auto& [sortOrder, own] : changed)
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = ? "
                                     "WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                      {own.isEmpty() ? QVariant() : QVariant(own), declarationID, sortOrder});
}

// The matching lines leave their overpack: description off, overpack columns reset.
void releaseLines(data::Connection& customer, int declarationID, const QString& condition,
                  const QVariantList& conditionValues)
{
    removeDescriptions(customer, declarationID, condition, conditionValues);
    // Overpack is reset to NoGroup, not NULL. Bind order is NoGroup, declarationID, then the
    // condition's values.
    customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET OverpackDesc = NULL, OverpackNumbering = NULL, "
                                 "OverpackNetQty = NULL, OverpackNetQtyForLabel = NULL, OverpackQty = 0, "
                                 "OverpackFirstNumber = 0, OverpackLastNumber = 0, Overpack = ? "
                                 "WHERE ShipDecIATA_ID = ? AND ")
                      + condition,
                  QVariantList{NoGroup, declarationID} + conditionValues);
}

void deleteMarks(data::Connection& customer, int declarationID, int overpack)
{
    customer.exec(QStringLiteral("DELETE FROM OverpackNumbers WHERE ShipDecIATA_ID = ? AND OverPack = ?"),
                  {declarationID, overpack});
}

// The lines that join an overpack: each selected line, or its whole package.
void joinOverpack(data::Connection& customer, int declarationID, int overpack, const std::vector<LineGroups>& lines)
{
    // Lines already in this overpack are skipped; the rest are updated through memberCondition, so
    // their whole package follows.
    for (const LineGroups& line : lines) {
        if (line.overpack == overpack)
            continue;
        QVariantList values{overpack, declarationID};
        const QString condition = memberCondition(line, values);
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET Overpack = ? WHERE ShipDecIATA_ID = ? AND ")
                          + condition,
                      values);
    }
}

// Step 7 of closing: an earlier overpack that never received its net quantity is opened.
void openOverpackWithoutNetQuantity(AirDeclaration& declaration, int closed)
{
    // Rows are ordered by overpack, so the first row seen for each overpack is its first line in
    // AllPackedInOne and SortOrder order.
    QSqlQuery others = declaration.customer().exec(
        QStringLiteral("SELECT OverpackNetQty, Overpack, SortOrder FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                       "AND Overpack < ? AND Overpack <> ? ORDER BY Overpack, AllPackedInOne, SortOrder"),
        {declaration.id(), NoGroup, closed});
    std::set<int> seen;
    while (others.next()) {
        if (!seen.insert(others.value(1).toInt()).second)
            continue;   // only an overpack's first line counts
        if (!others.value(0).toString().trimmed().isEmpty())
            continue;
        const int firstLine = others.value(2).toInt();
        // The query is finished before OpenOverpack issues its own statements on the same
        // connection.
        others.finish();
        declaration.prompter().ShowInfo(
            QStringLiteral("Because there are now two overpacks on this shipper's declaration,\r\nthe first one must "
                           "specify the \"Net Quantity\".  It will now be opened.\r\nBefore proceeding, you will have "
                           "to close the first overpack."));
        // Only the first overpack lacking a net quantity is opened; the others wait for a later
        // close.
        OpenOverpack(declaration, firstLine);
        return;
    }
}

// The description, the overpack columns and the marks, in one transaction.
// Returns the marks another overpack of the declaration holds already.
QStringList storeOverpack(AirDeclaration& declaration, int overpack, const OverpackComposer::Preview& preview)
{
    data::Connection& customer = declaration.customer();
    const int declarationID = declaration.id();
    QStringList taken;
    data::Transaction transaction(customer);
    // Throwing here leaves the transaction uncommitted.
    const std::vector<int> lines = GroupSortOrders(customer, declarationID, GroupKind::Overpack, overpack);
    if (lines.empty())
        throw RuleError(QStringLiteral("The overpack has no lines left to describe."));
    // The description is first removed from every member line, then appended to the last one in
    // GroupSortOrders' list, so it appears only once.
    removeDescriptions(customer, declarationID, QStringLiteral("Overpack = ?"), {overpack});
    const QString own =
        customer
            .scalar(QStringLiteral("SELECT QtyAndPackingType FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND "
                                   "SortOrder = ?"),
                    {declarationID, lines.back()})
            .toString();
    customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = ? "
                                 "WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                  {AppendOverpackDescription(own, preview.description).text, declarationID, lines.back()});
    deleteMarks(customer, declarationID, overpack);
    // Each text is cut to its column's maximum length; the header columns are written to every
    // member line.
    customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET OverpackDesc = ?, OverpackNumbering = ?, "
                                 "OverpackNetQty = ?, OverpackNetQtyForLabel = ?, OverpackQty = ?, "
                                 "OverpackFirstNumber = ?, OverpackLastNumber = ? "
                                 "WHERE ShipDecIATA_ID = ? AND Overpack = ?"),
                  {preview.header.left(kOverpackDescMaxLength), preview.numbering.left(kOverpackNumberingMaxLength),
                   preview.netQuantityLine.left(kOverpackNetQtyMaxLength),
                   preview.netQuantityForLabel.left(kOverpackNetQtyForLabelMaxLength), preview.numberOfOverpacks,
                   preview.first, preview.last, declarationID, overpack});
    // This overpack's own marks were deleted just above, so only marks of other overpacks are
    // found. A mark listed twice in preview.marks is inserted once and then reported as taken.
    for (const QString& mark : preview.marks) {
        if (customer
                .scalar(QStringLiteral("SELECT OverpackNo FROM OverpackNumbers WHERE ShipDecIATA_ID = ? AND "
                                       "OverpackNo = ?"),
                        {declarationID, mark})
                .isValid()) {
            taken << mark;
            continue;
        }
        customer.exec(QStringLiteral("INSERT INTO OverpackNumbers (ShipDecIATA_ID, OverPack, OverpackNo) "
                                     "VALUES (?, ?, ?)"),
                      {declarationID, overpack, mark});
    }
    transaction.commit();
    return taken;
}

} // namespace

// Returns 1 when CaoOverpackRestricted judges the overpack's lines restricted, else 0. An
// AllPackedInOne that is NULL or NoGroup leaves the line outside any package.
int CAO_OverPackRestriction(const data::Connection& customer, int declarationID, int overpack)
{
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT SortOrder, AllPackedInOne, IATA_TransportTypeID, DGClass, Subrisk, PackingGroup, "
                       "NoOfOuters, NoOfAllPackedInOnes FROM ShipDecIATA_Detail "
                       "WHERE ShipDecIATA_ID = ? AND Overpack = ?"),
        {declarationID, overpack});
    std::vector<CaoOverpackLine> lines;
    while (query.next()) {
        CaoOverpackLine line;
        line.sortOrder = query.value(0).toInt();
        const std::optional<int> package = optionalInt(query.value(1));
        if (package && *package != NoGroup)
            line.allPackedInOne = package;
        line.transportType = optionalInt(query.value(2));
        line.dgClass = query.value(3).toString();
        line.subrisk = query.value(4).toString();
        line.packingGroup = query.value(5).toString();
        line.noOfOuters = optionalInt(query.value(6));
        line.noOfAllPackedInOnes = optionalInt(query.value(7));
        lines.push_back(line);
    }
    return CaoOverpackRestricted(lines) ? 1 : 0;
}

void ReleaseOverpack(data::Connection& customer, int declarationID, int overpack)
{
    // Lines are released and marks deleted in one transaction; the declaration's open-overpack
    // state is left to the caller.
    data::Transaction transaction(customer);
    releaseLines(customer, declarationID, QStringLiteral("Overpack = ?"), {overpack});
    deleteMarks(customer, declarationID, overpack);
    transaction.commit();
}

int NewOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    // Precondition checks come before CancelPendingLineEdit and any database change, so a refusal
    // leaves everything untouched.
    const int declarationID = RequireStoredDeclaration(declaration);
    if (declaration.openOverpack() != NoGroup)
        throw RuleError(QStringLiteral("An overpack is open already; close or clear it first."));
    if (declaration.openAllPackedInOne() != NoGroup)
        throw RuleError(QStringLiteral("Close or clear the open all packed in one before creating an overpack."));
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    refuseOtherOverpacks(lines, NoGroup);
    int number = 0;
    {
        data::Transaction transaction(customer);
        // The new number is taken inside the same transaction as the join, so both commit
        // together.
        number = nextGroupNumber(customer, GroupKind::Overpack, declarationID);
        joinOverpack(customer, declarationID, number, lines);
        transaction.commit();
    }
    declaration.setOpenOverpack(number);
    // The reload focuses the first selected line.
    declaration.ReloadLines(lines.front().sortOrder);
    return number;
}

void AddToOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenOverpack(declaration);
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    refuseOtherOverpacks(lines, number);
    {
        data::Transaction transaction(customer);
        joinOverpack(customer, declarationID, number, lines);
        transaction.commit();
    }
    declaration.ReloadLines(lines.front().sortOrder);
}

void RemoveFromOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenOverpack(declaration);
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    // Every selected line must be in the open overpack before anything is released.
    for (const LineGroups& line : lines)
        if (line.overpack != number)
            throw RuleError(QStringLiteral("The line %1 is not in the open overpack.").arg(line.sortOrder));
    bool emptied = false;
    {
        data::Transaction transaction(customer);
        for (const LineGroups& line : lines) {
            QVariantList values{number};
            // The "Overpack = ?" prefix keeps package members that are outside this overpack from
            // being released.
            const QString condition = QStringLiteral("Overpack = ? AND ") + memberCondition(line, values);
            releaseLines(customer, declarationID, condition, values);
        }
        // An overpack left without lines is closed; its marks go with it.
        emptied = GroupSortOrders(customer, declarationID, GroupKind::Overpack, number).empty();
        if (emptied)
            deleteMarks(customer, declarationID, number);
        transaction.commit();
    }
    // The open state is cleared only after the commit succeeds.
    if (emptied)
        declaration.setOpenOverpack(NoGroup);
    declaration.ReloadLines(lines.front().sortOrder);
}

void ClearOverpack(AirDeclaration& declaration)
{
    const int number = declaration.openOverpack();
    // With no open overpack, clearing is a no-op.
    if (number == NoGroup)
        return;
    const int declarationID = RequireStoredDeclaration(declaration);
    CancelPendingLineEdit(declaration);
    ReleaseOverpack(declaration.customer(), declarationID, number);
    declaration.setOpenOverpack(NoGroup);
    declaration.ReloadLines();
}

bool OpenOverpack(AirDeclaration& declaration, int focusedSortOrder)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    data::Connection& customer = declaration.customer();
    const LineGroups line = ReadLineGroups(customer, declarationID, {focusedSortOrder}).front();
    if (line.overpack == NoGroup)
        return false;
    // Reopening the overpack that is already open is allowed.
    if (declaration.openOverpack() != NoGroup && declaration.openOverpack() != line.overpack)
        throw RuleError(QStringLiteral("Another overpack is open; close or clear it first."));
    if (declaration.openAllPackedInOne() != NoGroup)
        throw RuleError(QStringLiteral("Close or clear the open all packed in one before opening an overpack."));
    CancelPendingLineEdit(declaration);
    {
        data::Transaction transaction(customer);
        // The description is stripped while the overpack is open; CloseOverpack rebuilds it.
        removeDescriptions(customer, declarationID, QStringLiteral("Overpack = ?"), {line.overpack});
        transaction.commit();
    }
    declaration.setOpenOverpack(line.overpack);
    declaration.ReloadLines(focusedSortOrder);
    return true;
}

// Returns false whenever a check fails or the dialog is left, with the overpack still open;
// returns true once it is closed.
bool CloseOverpack(AirDeclaration& declaration, GroupDialogs& dialogs)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenOverpack(declaration);
    declaration.Save();   // a line being packed counts with its values
    data::Connection& customer = declaration.customer();
    Prompter& prompter = declaration.prompter();
    const std::vector<int> members = GroupSortOrders(customer, declarationID, GroupKind::Overpack, number);
    // The lines are read after Save, so a just-edited line counts.
    if (members.empty()) {
        // Nothing to describe: an overpack without lines is closed as it stands.
        ReleaseOverpack(customer, declarationID, number);
        declaration.setOpenOverpack(NoGroup);
        declaration.ReloadLines();
        return true;
    }

    // 1. Segregation.
    std::vector<SegregationLine> segregation;
    std::set<int> types;
    {
        QSqlQuery query = customer.exec(QStringLiteral("SELECT DGClass, Subrisk, DGRegID, IATA_TransportTypeID "
                                                       "FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND Overpack = ?"),
                                        {declarationID, number});
        while (query.next()) {
            segregation.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2)});
            // Distinct non-null transport types are collected for the mixed-types warning at the
            // end.
            if (!data::isNullValue(query.value(3)))
                types.insert(query.value(3).toInt());
        }
    }
    if (const std::optional<SegregationConflict> conflict =
            FindSegregationConflict(segregation, ReadSegregation(declaration.reference()))) {
        prompter.ShowInfo(SegregationMessage(kOverpackPrefix, *conflict));
        return false;
    }
    // 2. Cargo aircraft only packages.
    if (CAO_OverPackRestriction(customer, declarationID, number) == 1) {
        prompter.ShowInfo(QStringLiteral("This overpack contains CAO packages that do not conform to IATA requirements"
                                         "\r\n5.0.1.5.1 TO 5.0.1.5.3 and is therefore disallowed."),
                          QStringLiteral("Overpack Disallowed"));
        return false;
    }
    // 3. Quantities.
    const int unpacked =
        customer
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND Overpack = ? "
                                   "AND (QtyAndPackingType IS NULL OR QtyAndPackingType = '')"),
                    {declarationID, number})
            .toInt();
    if (unpacked > 0) {
        prompter.ShowInfo(QStringLiteral("Overpack cannot be closed until all dangerous goods are assigned a quantity "
                                         "and packing type."));
        return false;
    }
    // 4. The details dialog.
    const bool useTotalNet = data::Settings(customer).GetDomainBool(kUseTotalNetQuantitySettingKey, true);
    const OverpackDetailsStart start = ReadOverpackDetailsStart(customer, declarationID, number, useTotalNet);
    OverpackDetailsComposer composer(ReadOverpackComposerContext(declaration, number, start.autonumberStart), prompter,
                                     dialogs);
    // A dialog closed without a committed preview stores nothing.
    if (!dialogs.OverpackDetails(start, composer) || !composer.committed())
        return false;

    // 5. and 6. Stored; the overpack is closed.
    const QStringList taken = storeOverpack(declaration, number, *composer.committed());
    // The overpack is marked closed before the follow-up step, because OpenOverpack refuses while
    // another overpack is open.
    declaration.setOpenOverpack(NoGroup);
    declaration.ReloadLines(members.front());
    for (const QString& mark : taken)
        prompter.ShowInfo(MarkAlreadyAssignedMessage(mark));
    // 7. and 8.
    openOverpackWithoutNetQuantity(declaration, number);
    if (types.size() > 1)
        prompter.ShowWarning(QStringLiteral("CAUTION You are closing an Overpack in which you have\r\nmixed transport "
                                            "types, that is a mix of PAX, CAO and/or\r\nLTD QTY. While this is "
                                            "acceptable per IATA Regulations,\r\nwe suggest you ensure you have "
                                            "labeled your Overpack(s)\r\nreflecting all appropriate transport types"));
    return true;
}

} // namespace vantrel::air
