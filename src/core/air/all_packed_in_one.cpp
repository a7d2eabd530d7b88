/*
 * Groups the lines of an air declaration into "all packed in one" packages through the
 * AllPackedInOne column of ShipDecIATA_Detail. The operations create a package from selected
 * lines, add lines, remove lines, clear a package, reopen one and close it after its checks. The
 * declaration object holds which package and which overpack are open. Each operation reads the
 * lines' group columns, writes its changes in one transaction, updates the open package number and
 * reloads the lines. Add, Remove and Close require an open package, and New and Open refuse while
 * a different package is open. Closing writes the package's quantity and packing text onto its
 * last line, and Open copies each line's own text back from QtyAndPackingTypeHolder.
 */
#include "core/air/all_packed_in_one.h"

#include "core/air/air_declaration.h"
#include "core/air/group_checks.h"
#include "core/air/group_dialogs.h"
#include "core/air/group_lines.h"
#include "core/air/overpack.h"
#include "core/air/packaging_lists.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

namespace vantrel::air {

namespace {

// Caption of the refusal shown when a line of the package has no quantity text.
const QString kCannotClose = QStringLiteral("Cannot Close All packed in one");

// Gives the open package number. The RuleError means Add, Remove and Close never run their updates
// with NoGroup as the package.
int requireOpenPackage(const AirDeclaration& declaration)
{
    const int number = declaration.openAllPackedInOne();
    if (number == NoGroup)
        throw RuleError(QStringLiteral("No all packed in one is open."));
    return number;
}

// A database null becomes an empty optional instead of 0, so a line without a transport type stays
// distinct from type 0.
std::optional<int> nullableInt(const QVariant& value)
{
    return data::isNullValue(value) ? std::nullopt : std::optional<int>(value.toInt());
}

std::optional<double> optionalDouble(const QVariant& value)
{
    return data::isNullValue(value) ? std::nullopt : std::optional<double>(value.toDouble());
}

// Step 2 of creating and opening: lines of an overpack other than the open
// one. With an overpack open they cannot join; otherwise the question offers
// to open theirs, after which the operation is run again. True when the lines may go on.
bool overpackCheck(AirDeclaration& declaration, const std::vector<LineGroups>& lines)
{
    // Lines in no overpack, or in the open one, pass. The first line of any other overpack decides
    // the result, so at most one message or question is shown.
    const int openOverpack = declaration.openOverpack();
    for (const LineGroups& line : lines) {
        if (line.overpack == NoGroup || line.overpack == openOverpack)
            continue;
        if (openOverpack != NoGroup) {
            declaration.prompter().ShowInfo(QStringLiteral("You cannot include dangerous goods from two distinct\r\n"
                                                           "Overpacks into the same All Packed In One."));
            return false;
        }
        // Both answers return false. Yes only opens that line's overpack, named by its sort order.
        if (declaration.prompter().AskYesNo(
                QStringLiteral("To create an All Packed In One from dangerous goods already\r\nincluded in an Overpack, "
                               "you must first open the Overpack.\r\nWould you like to do this now?  If you choose "
                               "'Yes',\r\nthe Overpack will be opened, afterwhich you will have to\r\nrerun the current "
                               "All Packed In One operation."),
                {}, true, QStringLiteral("open-overpack")))
            OpenOverpack(declaration, line.sortOrder);
        return false;
    }
    return true;
}

// The line values the closing checks read, in line order.
struct PackageLine {
    int sortOrder = 0;
    QVariant dgRegID;
    std::optional<int> transportType;
    QString packingGroup;
    QString qtyText;
    QString holder;
    // Class, subrisk and the registry id of the goods, as the segregation check reads them.
    SegregationLine segregation;
    // The values the Q value calculation reads for this line.
    QValueLine q;
};

// Reads the lines of package `number` ordered by SortOrder. lines.back() is therefore the line
// with the highest sort order, the one Close writes the package text onto.
std::vector<PackageLine> readPackage(const data::Connection& customer, int declarationID, int number)
{
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT SortOrder, DGRegID, IATA_TransportTypeID, PackingGroup, QtyAndPackingType, "
                       "QtyAndPackingTypeHolder, DGClass, Subrisk, UN_Number, NoOfInnersPerOuter, QtyPerInner, "
                       "LtdQtyMaxQty, PAX_MaxQty, CAO_MaxQty FROM ShipDecIATA_Detail "
                       "WHERE ShipDecIATA_ID = ? AND AllPackedInOne = ? ORDER BY SortOrder"),
        {declarationID, number});
    std::vector<PackageLine> lines;
    while (query.next()) {
        PackageLine line;
        line.sortOrder = query.value(0).toInt();
        line.dgRegID = query.value(1);
        line.transportType = nullableInt(query.value(2));
        // Trimmed once and reused in q, so the packaging lookup and the Q value see the same
        // packing group.
        line.packingGroup = query.value(3).toString().trimmed();
        line.qtyText = query.value(4).toString();
        line.holder = query.value(5).toString();
        line.segregation = {query.value(6).toString(), query.value(7).toString(), line.dgRegID};
        line.q.unNumber = query.value(8).toString().trimmed();
        line.q.packingGroup = line.packingGroup;
        line.q.innersPerOuter = data::isNullValue(query.value(9)) ? 1.0 : query.value(9).toDouble();
        line.q.qtyPerInner = query.value(10).toDouble();
        line.q.transportType = line.transportType;
        // The maximum quantities stay empty when null instead of becoming 0.
        line.q.ltdQtyMaxQty = optionalDouble(query.value(11));
        line.q.paxMaxQty = optionalDouble(query.value(12));
        line.q.caoMaxQty = optionalDouble(query.value(13));
        lines.push_back(line);
    }
    return lines;
}

// Step 6: the outer packagings every line allows under its transport type.
QStringList commonOuterPackagings(const data::Connection& reference, const std::vector<PackageLine>& lines)
{
    // Builds one list per line, in line order. A line without a registry id or a transport type
    // adds an empty list, and IntersectOuterPackagings receives it as it is.
    std::vector<QStringList> perLine;
    for (const PackageLine& line : lines) {
        QStringList singulars;
        if (!data::isNullValue(line.dgRegID) && line.transportType) {
            for (const PackagingRow& row :
                 ReadPackagingLists(reference, line.dgRegID.toInt(), *line.transportType, line.packingGroup, false).outers)
                singulars << row.singular;
        }
        perLine.push_back(singulars);
    }
    return IntersectOuterPackagings(perLine);
}

// The dialog's answer, as the package text uses it; RuleError for an answer
// the dialog would not have accepted.
std::pair<QString, int> checkedChoice(const OuterPackagingChoice& choice, const QStringList& offered)
{
    // Surrounding blanks are dropped before the checks, so " Steel drum " is compared as "Steel
    // drum".
    const QString outer = choice.outerPackaging.trimmed();
    if (outer.isEmpty())
        throw RuleError(QStringLiteral("Select the outer packaging of the all packed in one."));
    // An empty offer list skips the membership test, so any non-blank outer packaging is then
    // accepted.
    if (!offered.isEmpty() && !offered.contains(outer))
        throw RuleError(QStringLiteral("The outer packaging \"%1\" is not one every dangerous good of this all packed "
                                       "in one allows (%2).")
                            .arg(outer, offered.join(QStringLiteral(", "))));
    if (choice.multiplePackages && choice.howMany < 1)
        throw RuleError(QStringLiteral("The number of packages of the all packed in one must be 1 or more."));
    // A single package always counts 1, whatever howMany holds. With multiplePackages and howMany
    // 3 the count is 3.
    return {outer, choice.multiplePackages ? choice.howMany : 1};
}

} // namespace

// Returns the new package number, or 0 when the overpack check stops the operation. Throws
// RuleError for an unsaved declaration or while a package is already open.
int NewAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    if (declaration.openAllPackedInOne() != NoGroup)
        throw RuleError(QStringLiteral("An all packed in one is open already; close or clear it first."));
    // Called before the lines are read and rewritten in the database.
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    if (!overpackCheck(declaration, lines))
        return 0;

    int number = 0;
    {
        data::Transaction transaction(customer);
        // The number is taken inside the same transaction that writes it onto the lines.
        number = nextGroupNumber(customer, GroupKind::AllPackedInOne, declarationID);
        QVariantList values{number, declaration.openOverpack(), declarationID};
        for (const LineGroups& line : lines)
            values << line.sortOrder;
        values << NoGroup;
        // Only lines in no package join; they lose their outer or single
        // packaging and their texts, and are packed again in the package.
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, Overpack = ?, "
                                     "OuterIdentifier = NULL, SingleIdentifier = NULL, NoOfOuters = NULL, "
                                     "QtyAndPackingType = NULL, QtyAndPackingTypeHolder = NULL "
                                     "WHERE ShipDecIATA_ID = ? AND SortOrder IN (")
                          + Placeholders(int(lines.size())) + QStringLiteral(") AND AllPackedInOne = ?"),
                      values);
        transaction.commit();
    }
    // The new package is open at once, and the reload places the user on the first selected line.
    declaration.setOpenAllPackedInOne(number);
    declaration.ReloadLines(lines.front().sortOrder);
    return number;
}

void AddToAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenPackage(declaration);
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    // Every line is checked before any write, so one line of another package aborts the whole add
    // unchanged.
    for (const LineGroups& line : lines)
        if (line.allPackedInOne != NoGroup && line.allPackedInOne != number)
            throw RuleError(QStringLiteral("The line %1 belongs to another all packed in one; remove it from that "
                                           "package first.")
                                .arg(line.sortOrder));

    // The messages come first, so that the lines are written together.
    const int openOverpack = declaration.openOverpack();
    std::vector<int> joining;
    bool refused = false;
    // Once a line has been refused, each later line first asks whether to continue. No stops the
    // loop, but the lines already collected are still written. For example, if the first of three
    // selected lines is in another overpack, the message shows and then the question comes before
    // the second line.
    for (const LineGroups& line : lines) {
        if (refused
            && !declaration.prompter().AskYesNo(QStringLiteral("Would you like to continue adding the rest of the\r\n"
                                                               "selected line items to the All packed in one?"),
                                                {}, true, QStringLiteral("continue")))
            break;
        if (line.overpack != NoGroup && line.overpack != openOverpack) {
            declaration.prompter().ShowInfo(QStringLiteral("Cannot add this dangerous good to the All packed in one, "
                                                           "because it belongs to another Overpack."));
            refused = true;
            continue;
        }
        // Lines already in this package are skipped, so selecting them again writes nothing for
        // them.
        if (line.allPackedInOne != number)
            joining.push_back(line.sortOrder);
    }
    // With nothing to write there is no transaction and no reload.
    if (joining.empty())
        return;
    {
        data::Transaction transaction(customer);
        for (const int sortOrder : joining)
            customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, Overpack = ?, "
                                         "QtyAndPackingType = NULL, QtyAndPackingTypeHolder = NULL, "
                                         "OuterIdentifier = NULL, SingleIdentifier = NULL, NoOfOuters = NULL "
                                         "WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                          {number, openOverpack, declarationID, sortOrder});
        transaction.commit();
    }
    declaration.ReloadLines(joining.front());
}

void RemoveFromAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenPackage(declaration);
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    {
        data::Transaction transaction(customer);
        // The AllPackedInOne = ? condition leaves selected lines of another package, or of none,
        // untouched. The leaving lines keep their overpack and holder text, and only their shown
        // quantity is cleared.
        for (const LineGroups& line : lines)
            customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, QtyAndPackingType = NULL "
                                         "WHERE ShipDecIATA_ID = ? AND AllPackedInOne = ? AND SortOrder = ?"),
                          {NoGroup, declarationID, number, line.sortOrder});
        transaction.commit();
    }
    // After the last line has been removed the package is gone, so the open number returns to
    // NoGroup. With lines left, it stays open.
    if (GroupSortOrders(customer, declarationID, GroupKind::AllPackedInOne, number).empty())
        declaration.setOpenAllPackedInOne(NoGroup);
    declaration.ReloadLines(lines.front().sortOrder);
}

void ClearAllPackedInOne(AirDeclaration& declaration)
{
    // With no open package nothing happens, not even the stored-declaration check.
    const int number = declaration.openAllPackedInOne();
    if (number == NoGroup)
        return;
    const int declarationID = RequireStoredDeclaration(declaration);
    CancelPendingLineEdit(declaration);
    data::Connection& customer = declaration.customer();
    {
        data::Transaction transaction(customer);
        // There is no selection here: every line of the open package leaves at once, with its
        // shown quantity cleared.
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, QtyAndPackingType = NULL "
                                     "WHERE ShipDecIATA_ID = ? AND AllPackedInOne = ?"),
                      {NoGroup, declarationID, number});
        transaction.commit();
    }
    declaration.setOpenAllPackedInOne(NoGroup);
    declaration.ReloadLines();
}

// The package number comes from the first selected line. Returns false when the overpack check or
// the same-package check stops the operation.
bool OpenAllPackedInOne(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    data::Connection& customer = declaration.customer();
    const std::vector<LineGroups> lines = ReadLineGroups(customer, declarationID, selectedSortOrders);
    const int number = lines.front().allPackedInOne;
    // Reopening the package that is already open is allowed. Only a different open package throws.
    if (declaration.openAllPackedInOne() != NoGroup && declaration.openAllPackedInOne() != number)
        throw RuleError(QStringLiteral("Another all packed in one is open; close or clear it first."));
    CancelPendingLineEdit(declaration);
    if (!overpackCheck(declaration, lines))
        return false;
    // Every selected line must carry the first line's number. If the first line is in no package,
    // number is NoGroup and the first test refuses.
    for (const LineGroups& line : lines) {
        if (line.allPackedInOne == NoGroup || line.allPackedInOne != number) {
            declaration.prompter().ShowInfo(QStringLiteral("The selected line items are not all part of the\r\n"
                                                           "same All packed in one.  Process is aborted."));
            return false;
        }
    }
    {
        data::Transaction transaction(customer);
        // Every line shows its own quantity again while the package is open.
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = QtyAndPackingTypeHolder "
                                     "WHERE ShipDecIATA_ID = ? AND AllPackedInOne = ?"),
                      {declarationID, number});
        transaction.commit();
    }
    declaration.setOpenAllPackedInOne(number);
    declaration.ReloadLines(lines.front().sortOrder);
    return true;
}

// Runs the checks in order and stops at the first failure with a message and false. A cancelled
// dialog also returns false. RuleError comes from an invalid choice or a text over 300 characters,
// and nothing is written in either case.
bool CloseAllPackedInOne(AirDeclaration& declaration, GroupDialogs& dialogs)
{
    const int declarationID = RequireStoredDeclaration(declaration);
    const int number = requireOpenPackage(declaration);
    // The save runs before the lines are read, so a line still being edited is checked with its
    // typed values.
    declaration.Save();   // a line being packed counts with its values
    data::Connection& customer = declaration.customer();
    Prompter& prompter = declaration.prompter();
    const std::vector<PackageLine> lines = readPackage(customer, declarationID, number);

    // 1. Transport types.
    std::vector<std::optional<int>> types;
    // Collects the distinct transport types, with the empty optional counted as one value. Types
    // 1, 1, 2 give {1, 2}.
    for (const PackageLine& line : lines)
        if (std::find(types.begin(), types.end(), line.transportType) == types.end())
            types.push_back(line.transportType);
    const TransportTypeCheck typeCheck = CheckAllPackedInOneTransportTypes(types);
    if (typeCheck.outcome == TransportTypeCheck::Outcome::Refused) {
        prompter.ShowInfo(typeCheck.text, typeCheck.caption);
        return false;
    }
    // A mixed warning does not stop closing; only Refused does.
    if (typeCheck.outcome == TransportTypeCheck::Outcome::MixedWarning)
        prompter.ShowWarning(typeCheck.text, typeCheck.caption);

    // 2. Quantities.
    for (const PackageLine& line : lines) {
        // A null QtyAndPackingType reads as an empty string and is refused too.
        if (line.qtyText.isEmpty()) {
            prompter.ShowInfo(QStringLiteral("All DG's in an All packed in one must have a value\r\nin the 'Quantity "
                                             "and Type of Packing' column."),
                              kCannotClose);
            return false;
        }
    }

    // 3. Segregation.
    std::vector<SegregationLine> segregation;
    for (const PackageLine& line : lines)
        segregation.push_back(line.segregation);
    // The segregation rules come from the reference connection, and the lines are passed in
    // package order.
    if (const std::optional<SegregationConflict> conflict =
            FindSegregationConflict(segregation, ReadSegregation(declaration.reference()))) {
        prompter.ShowInfo(SegregationMessage(kAllPackedInOnePrefix, *conflict));
        return false;
    }

    // 4. At least two lines.
    if (lines.size() < 2) {
        // This check runs after the quantity and segregation checks, so a one-line package without
        // a quantity gets the quantity message first.
        prompter.ShowInfo(QStringLiteral("This All packed in one cannot be closed because it contains only one item."
                                         "\r\nYou may either choose to clear it, or add a second item before closing "
                                         "it."));
        return false;
    }

    // 5. Q value.
    std::vector<QValueLine> qLines;
    for (const PackageLine& line : lines)
        qLines.push_back(line.q);
    // Only a Q value above 1 refuses; exactly 1 passes. qText is built once and serves both the
    // refusal and the package text.
    const double q = QValue(qLines);
    const QString qText = QValueText(q);
    if (q > 1) {
        prompter.ShowInfo(QValueTooHighMessage(qText));
        return false;
    }

    // 6. and 7. The outer packaging every line allows, chosen in the dialog.
    const QStringList offered = commonOuterPackagings(declaration.reference(), lines);
    const std::optional<OuterPackagingChoice> choice = dialogs.ChooseOuterPackaging(offered);
    if (!choice)
        return false;
    // Validation after the dialog can throw; nothing has been written yet.
    const auto [outer, count] = checkedChoice(*choice, offered);
    const PackageLine& last = lines.back();
    // With holder H, outer "Steel drum" and 2 packages the text is "H\r\nAll packed in one Steel
    // drum X 2". The Q value line follows only when PrintsQValue says so.
    QString text = last.holder + QStringLiteral("\r\nAll packed in one ") + outer;
    if (choice->multiplePackages)
        text += QStringLiteral(" X ") + QString::number(count);
    if (PrintsQValue(qLines))
        text += QStringLiteral("\r\n") + qText;
    // The 300 counts every character, the CR LF pairs included, and the throw comes before the
    // transaction.
    if (text.size() > 300)
        throw RuleError(QStringLiteral("The quantity and type of packing of the all packed in one would be longer than "
                                       "the 300 characters it can hold; choose a shorter outer packaging."));
    {
        data::Transaction transaction(customer);
        // The package count goes onto every line of the package. The text and the update stamp go
        // onto the last line only.
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET NoOfAllPackedInOnes = ? "
                                     "WHERE ShipDecIATA_ID = ? AND AllPackedInOne = ?"),
                      {count, declarationID, number});
        customer.exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = ?, UpdatedBy = ?, UpdatedOn = ? "
                                     "WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                      {text, declaration.user().ID, QDateTime::currentDateTime(), declarationID, last.sortOrder});
        transaction.commit();
    }
    // The lines keep their package number. Only the open state is cleared, so the package can be
    // reopened later.
    declaration.setOpenAllPackedInOne(NoGroup);
    declaration.ReloadLines(last.sortOrder);
    return true;
}

} // namespace vantrel::air
