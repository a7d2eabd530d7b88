/*
 * A Declaration drives one declaration kind through two record sets on the customer connection:
 * the header and its lines, with table, key and order names taken from the kind. The hooks
 * registered in the constructor carry out every post. Before a post they check change rights,
 * write unlocked parties back to the register, compose the party blocks, assign a new ID and stamp
 * the row. During the post they write the audit row, and after it they reload the lines and emit
 * signals. Sign and Unsign set m_postAction so that the post records that action instead of
 * "changed". The kind adds its own rules through the virtual hooks.
 */
#include "core/declaration/declaration.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/connection.h"
#include "core/data/entity_lookups.h"
#include "core/data/keys.h"
#include "core/data/main_dm.h"
#include "core/companies/company_columns.h"
#include "core/data/transaction.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/stored_declaration.h"
#include "core/security/access.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <utility>

namespace vantrel::declaration {

namespace {

// A clone of a declaration that another user deleted meanwhile.
const QString kClonedDeclarationGone =
    QStringLiteral("The declaration %1 was deleted by another user: it was not copied.");

QString kindHeaderSelect(const DeclarationKind& kind)
{
    // openHeader binds :ShipDecID; it opens with 0 to start a new declaration.
    return QStringLiteral("SELECT * FROM %1 WHERE ID = :ShipDecID").arg(kind.headerTable);
}

QString linesSelect(const DeclarationKind& kind)
{
    // ReloadLines binds :DetailID to id(), and the rows come in the kind's line order.
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = :DetailID ORDER BY %3")
        .arg(kind.lineTable, kind.lineKeyColumn, kind.lineOrder);
}

} // namespace

// Builds "?, ?, ?" for a count of 3; a count of 0 gives an empty string. DeleteLines uses it for
// the SortOrder IN list.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

Declaration::Declaration(const DeclarationKind& kind, data::Connection& customer, const security::LogonUser& user,
                         Prompter& prompter, DeclarationSettings settings, QObject* parent)
    : QObject(parent),
      m_kind(kind),
      m_customer(customer),
      m_user(user),
      m_prompter(prompter),
      m_declarationSettings(std::move(settings)),
      m_header(customer, kindHeaderSelect(kind), kind.headerTable, {HeaderColumn::ID}),
      m_lines(customer, linesSelect(kind), kind.lineTable, {kind.lineKeyColumn, LineColumn::SortOrder})
{
    m_header.addBeforePost([this](data::RecordSet&) { onHeaderBeforePost(); });
    // The history goes with the change: stored together or not at all.
    m_header.addInPost([this](data::RecordSet&) {
        // A new header records "created" and then, when Sign posted it, "signed" as well. A plain
        // edit of a stored header records "changed". Example: signing a declaration that was never
        // saved writes "created" followed by "signed".
        if (m_headerInserted)
            recordHistory(AuditAction::Created);
        if (m_postAction)
            recordHistory(*m_postAction);
        else if (!m_headerInserted)
            recordHistory(AuditAction::Changed);
    });
    m_header.addAfterPost([this](data::RecordSet&) {
        emit auditChanged();
        // Cleared after each post so that the next post of the same header counts as a change.
        m_headerInserted = false;
        // A new header's first post gives it its ID: its lines are those of that ID now.
        if (m_lines.value(m_kind.lineKeyColumn).toInt() != id() || !m_lines.isActive())
            ReloadLines();
        emit headerReloaded();
    });
    // A line post also records a "changed" for the declaration. Before a line is inserted, the
    // header must exist and be stored.
    m_lines.addBeforeInsert([this](data::RecordSet&) { linesBeforeInsert(); });
    m_lines.addOnNewRecord([this](data::RecordSet&) { lineOnNewRecord(); });
    m_lines.addBeforePost([this](data::RecordSet&) { onLineBeforePost(); });
    m_lines.addInPost([this](data::RecordSet&) { recordHistory(AuditAction::Changed); });
    m_lines.addAfterPost([this](data::RecordSet&) { onLineAfterPost(); });
}

Declaration::~Declaration() = default;

int Declaration::id() const
{
    // 0 means no stored declaration. Callers treat 0 or less as "nothing in the database yet".
    if (!m_header.isActive() || m_header.isEmpty())
        return 0;
    return m_header.value(HeaderColumn::ID).toInt();
}

void Declaration::requireChangeRight() const
{
    // The lock test reads the stored signature through IsSigned, so it judges what is in the
    // database, not the edits in hand. During Unsign's post m_postAction lets the change through.
    security::requireOperation(m_user, security::Operation::ChangeDeclarations, m_kind.mode);
    // Unsigning is the one change a signed declaration takes.
    if (m_declarationSettings.lockSignedDeclarations && m_postAction != AuditAction::Unsigned && IsSigned())
        throw RuleError(kSignedDeclarationLocked);
}

bool Declaration::IsSigned() const
{
    return isStoredDeclarationSigned(m_customer, m_kind.mode, id());
}

void Declaration::recordHistory(AuditAction action, const QString& detail)
{
    const int declarationID = id();
    // Before the header's first post there is no ID and nothing is written. In the in-post hook of
    // a new header, onHeaderBeforePost has already set the ID, so "created" is recorded.
    if (declarationID <= 0)
        return;
    try {
        recordAudit(m_customer, m_kind.mode, declarationID, action, m_user, detail);
    } catch (const DatabaseError& e) {
        // Rethrown with context, keeping the statement and the native code, so the post fails as a
        // whole instead of storing a change without its history.
        throw DatabaseError(QStringLiteral("The declaration's history could not be written: ") + e.message(),
                            e.statement(), e.nativeCode());
    }
}

void Declaration::audit(AuditAction action, const QString& detail)
{
    recordHistory(action, detail);
    emit auditChanged();
}

std::vector<AuditEntry> Declaration::AuditTrail() const
{
    const int declarationID = id();
    if (declarationID <= 0)
        return {};
    return readAuditTrail(m_customer, m_kind.mode, declarationID);
}

void Declaration::RecordPrinted(const QStringList& files)
{
    // The detail lists the printed files separated by "; ", or "printer" when there are none;
    // recordAudit cuts it to kAuditDetailWidth.
    audit(AuditAction::Printed, files.isEmpty() ? QStringLiteral("printer") : files.join(QStringLiteral("; ")));
}

bool Declaration::hasHeader() const
{
    return m_header.isActive() && !m_header.isEmpty();
}

// --- Opening -------------------------------------------------------------------

void Declaration::openHeader(int declarationID)
{
    m_header.open(QVariantMap{{QStringLiteral("ShipDecID"), declarationID}});
    // The unlock flags are reset so that party edits made on the previously open declaration never
    // write to the register when this one is posted.
    m_shipperUnlocked = m_consigneeUnlocked = false;
    declarationOpened();
}

void Declaration::NewDeclaration()
{
    // The header opens for ID 0 and a new record in Insert state is appended. The lines then open
    // for the ID that id() returns for that record.
    openHeader(0);
    m_header.append();
    ReloadLines();
    emit headerReloaded();
}

void Declaration::LoadDeclaration(int declarationID, bool checkAddresses)
{
    security::requireOperation(m_user, security::Operation::OpenDeclarations, m_kind.mode);
    // Read first, so that a failure leaves the open declaration as it was.
    const QVariant found =
        m_customer.scalar(QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(m_kind.headerTable), {declarationID});
    // An invalid QVariant means no row has that ID, and the open declaration is left untouched.
    if (!found.isValid())
        throw RuleError(QStringLiteral("There is no %1 shipper's declaration with the ID %2.")
                            .arg(m_kind.name.toLower())
                            .arg(declarationID));
    openHeader(declarationID);
    ReloadLines();
    emit headerReloaded();
    if (checkAddresses)
        companies::CheckAddressCurrent(m_customer, m_header, m_prompter);
}

void Declaration::ReloadLines(std::optional<int> sortOrder)
{
    // With a sort order, the cursor moves to that line. Example: after inserting a line with
    // SortOrder 4, the reload puts the cursor on it at its place in the order.
    m_lines.open(QVariantMap{{QStringLiteral("DetailID"), id()}});
    if (sortOrder)
        m_lines.locate(LineColumn::SortOrder, *sortOrder);
    emit linesChanged();
}

void Declaration::Save()
{
    // Each set is posted only when it is open and being edited. A failing post throws, and
    // anything after it is not posted.
    if (m_lines.isActive() && m_lines.isEditing())
        m_lines.post();
    if (m_header.isActive() && m_header.isEditing())
        m_header.post();
}

void Declaration::ensureHeaderEditing()
{
    // Without an open header a new declaration is started, an empty one gets a new record, and a
    // stored one goes into edit.
    if (!m_header.isActive()) {
        NewDeclaration();
        return;
    }
    if (m_header.isEmpty()) {
        m_header.append();
        return;
    }
    if (!m_header.isEditing())
        m_header.edit();
}

// --- Posting rules ----------------------------------------------------------------

void Declaration::stamp(data::RecordSet& set) const
{
    // Only the stamp columns that exist are set, so a table without them is left alone.
    if (set.hasField(HeaderColumn::UpdatedBy))
        set.setValue(HeaderColumn::UpdatedBy, m_user.ID);
    if (set.hasField(HeaderColumn::UpdatedOn))
        set.setValue(HeaderColumn::UpdatedOn, QDateTime::currentDateTime());
}

void Declaration::writePartyBack(Party party)
{
    const QString p = companies::partyPrefix(party);
    namespace S = companies::PartyColumnSuffix;
    // The company is found from the contact ID held in the header. The header's party fields then
    // overwrite that company's address and that contact's name and phone in the register.
    const auto v = [&](const QString& suffix) { return m_header.value(p + suffix).toString(); };
    const int contactID = m_header.value(p + S::ContactID).toInt();
    const int entityID = data::CompanyOfContact(m_customer, contactID);
    // Each statement on its own: a failure is shown and the save goes on.
    const auto run = [this](const QString& sql, const QVariantList& values) {
        try {
            m_customer.exec(sql, values);
        } catch (const DatabaseError& e) {
            // A failed update is shown through the prompter and swallowed, and the header post
            // goes on.
            m_prompter.prompt(data::updateFailureMessage(e.message(), sql));
        }
    };
    run(QStringLiteral("UPDATE Entity SET EntityName = ?, Address1 = ?, Address2 = ?, City = ?, Region = ?, "
                       "Country = ?, PostalCode = ? WHERE ID = ?"),
        {v(S::Company), v(S::Address1), v(S::Address2), v(S::City), v(S::Region), v(S::Country), v(S::PostalCode),
         entityID});
    run(QStringLiteral("UPDATE EntityContact SET ContactName = ?, Phone = ? WHERE ID = ?"),
        {v(S::Name), v(S::Phone), contactID});
}

void Declaration::onHeaderBeforePost()
{
    requireChangeRight();
    // Each flag is cleared before the write-back, so one unlock writes the party back on one post
    // only.
    if (m_shipperUnlocked) {
        m_shipperUnlocked = false;
        writePartyBack(Party::Shipper);
    }
    if (m_consigneeUnlocked) {
        m_consigneeUnlocked = false;
        writePartyBack(Party::Consignee);
    }
    // The party's prefix column holds the composed block, which is rebuilt from the party fields
    // on every header post.
    for (const Party party : {Party::Shipper, Party::Consignee})
        m_header.setValue(companies::partyPrefix(party),
                          companies::ComposePartyBlock(companies::partyFieldsOf(m_header, party),
                                                       m_declarationSettings.prefixes));
    // The Insert state decides both whether a new key is taken and, in the in-post hook, whether
    // "created" is recorded.
    m_headerInserted = m_header.state() == data::RecordState::Insert;
    if (m_headerInserted)
        m_header.setValue(HeaderColumn::ID, data::nextTableKey(m_customer, m_kind.headerTable));
    // The kind's hook runs after the ID is set and before the stamps.
    headerBeforePost();
    stamp(m_header);
}

void Declaration::linesBeforeInsert()
{
    if (!m_header.isActive() || m_header.isEmpty())
        throw RuleError(kNoHeaderForLine);
    // If this post fails, it throws and the line is not inserted.
    if (m_header.isEditing())
        m_header.post();   // a new declaration gets its ID before its first line
    if (id() <= 0)
        throw RuleError(kNoHeaderForLine);
}

void Declaration::lineOnNewRecord()
{
    m_lines.setValue(m_kind.lineKeyColumn, id());
    // The sort order comes from the database for this declaration, so it follows the stored lines
    // rather than the ones loaded.
    m_lines.setValue(LineColumn::SortOrder, data::nextLineSortOrder(m_customer, m_kind.lineTable, m_kind.lineKeyColumn, id()));
    newLine();
    // Read by onLineAfterPost to tell a new line from an edited one.
    m_lineInserted = true;
}

void Declaration::onLineBeforePost()
{
    requireChangeRight();
    lineBeforePost();
    stamp(m_lines);
}

void Declaration::onLineAfterPost()
{
    const int sortOrder = m_lines.value(LineColumn::SortOrder).toInt();
    if (m_lineInserted) {
        // A new line takes its place in the order of the grid.
        m_lineInserted = false;
        // The reload shows the new line at its place in the database order and keeps it current.
        ReloadLines(sortOrder);
    } else {
        emit linesChanged();
    }
    emit auditChanged();
    lineAfterPost();
}

// --- Parties ------------------------------------------------------------------------

void Declaration::CopyPartyFromRegister(Party party, const companies::RegisterParty& row, bool contactInfo)
{
    ensureHeaderEditing();
    companies::copyRegisterIntoHeader(m_header, party, row, contactInfo);
    m_header.setValue(companies::partyPrefix(party),
                      companies::ComposePartyBlock(companies::partyFieldsOf(m_header, party),
                                                   m_declarationSettings.prefixes));
    partyCopiedFromRegister(party, row);
    emit partyCopied(party);
}

void Declaration::CopyPartyFromRegister(Party party, int entityID, int contactID)
{
    QSqlQuery query = data::OpenEntityContact(m_customer, entityID, contactID);
    if (!query.next())
        throw RuleError(QStringLiteral("The register holds no contact %1 of company %2.").arg(contactID).arg(entityID));
    CopyPartyFromRegister(party, companies::registerPartyFrom(query.record()),
                          party == Party::Consignee && m_declarationSettings.displayConsigneeContactInfo);
}

void Declaration::SetPartyUnlocked(Party party, bool unlocked)
{
    (party == Party::Shipper ? m_shipperUnlocked : m_consigneeUnlocked) = unlocked;
}

bool Declaration::PartyUnlocked(Party party) const
{
    return party == Party::Shipper ? m_shipperUnlocked : m_consigneeUnlocked;
}

// --- Whole declaration ------------------------------------------------------------

bool Declaration::DeleteCurrentDeclaration()
{
    requireChangeRight();
    // The question defaults to No, and answering No changes nothing.
    if (!m_prompter.AskYesNo(m_kind.deleteQuestion, QStringLiteral("Delete Current Shipper's Dec."), false,
                             QStringLiteral("confirm")))
        return false;
    if (!m_header.isActive())
        return false;
    // Pending edits are cancelled first so that nothing is posted after the rows are gone.
    if (m_lines.isActive())
        m_lines.cancel();
    m_header.cancel();
    // The ID is read after the cancel. A header that was never stored gives 0 or less, and only
    // its record sets are reset.
    const int declarationID = id();
    if (declarationID > 0)
        deleteStoredDeclaration(m_customer, m_kind.mode, declarationID, m_user,
                                m_declarationSettings.lockSignedDeclarations);
    m_lines.close();
    m_header.close();
    // A fresh empty declaration is left open in place of the deleted one.
    NewDeclaration();
    return true;
}

bool Declaration::DeleteLines(const std::vector<int>& sortOrders)
{
    requireChangeRight();
    const int declarationID = id();
    if (sortOrders.empty() || declarationID <= 0)
        return false;
    const int count = int(sortOrders.size());
    // Example: three selected lines use deleteLinesQuestion with %1 set to 3, and one line uses
    // deleteLineQuestion.
    const QString question =
        count > 1 ? m_kind.deleteLinesQuestion.arg(count) : m_kind.deleteLineQuestion;
    // Here the question defaults to Yes.
    if (!m_prompter.AskYesNo(question, {}, true, QStringLiteral("confirm")))
        return false;
    if (m_lines.isActive())
        m_lines.cancel();

    QVariantList orders;
    for (const int sortOrder : sortOrders)
        orders << sortOrder;
    {
        // The delete, the kind's hooks and the audit row share one transaction. If any of them
        // throws, the guard's destructor rolls all of them back and the lines are not reloaded.
        data::Transaction transaction(m_customer);
        beforeDeletingLines(orders);
        // Example: declaration 12 with orders 2 and 5 gives "... WHERE key = ? AND SortOrder IN
        // (?, ?)", bound to 12, 2 and 5.
        m_customer.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND SortOrder IN (%3)")
                            .arg(m_kind.lineTable, m_kind.lineKeyColumn, placeholders(count)),
                        QVariantList{declarationID} + orders);
        afterDeletingLines();
        recordAudit(m_customer, m_kind.mode, declarationID, AuditAction::Changed, m_user);
        transaction.commit();
    }
    ReloadLines();
    linesDeleted();
    emit auditChanged();
    return true;
}

int Declaration::CloneCurrentDeclaration()
{
    // A signed declaration may be copied: the copy is not signed.
    security::requireOperation(m_user, security::Operation::ChangeDeclarations, m_kind.mode);
    const int currentID = id();
    if (currentID <= 0 || !m_lines.isActive())
        return 0;
    const bool headerChanged = m_header.isEditing() && m_header.modified();
    // With cloneRefusesLineEdits, any modified header edit or modified line edit blocks the copy.
    // Otherwise only a modified header blocks it, and only while no line is being edited.
    const bool unsaved = m_kind.cloneRefusesLineEdits ? headerChanged || (m_lines.isEditing() && m_lines.modified())
                                                      : headerChanged && !m_lines.isEditing();
    if (unsaved) {
        m_prompter.ShowInfo(m_kind.cloneUnsavedMessage);
        return 0;
    }
    if (m_lines.isEmpty() && !m_kind.cloneNoLinesMessage.isEmpty()) {
        m_prompter.ShowInfo(m_kind.cloneNoLinesMessage);
        return 0;
    }
    if (!mayClone())
        return 0;

    QStringList lineColumns;
    {
        // "WHERE 1 = 0" returns no rows but still gives the line table's column names.
        const QSqlRecord record =
            m_customer.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_kind.lineTable)).record();
        // Every answer of a line is copied (the corrosive one and the marine
        // pollutant one too); only the key and the stamps are the copy's own.
        const QStringList skipped{m_kind.lineKeyColumn, HeaderColumn::UpdatedBy, HeaderColumn::UpdatedOn};
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            // The comparison ignores case, so the key and the stamp columns are skipped however
            // the driver spells them.
            if (!skipped.contains(name, Qt::CaseInsensitive))
                lineColumns << name;
        }
    }

    const QDateTime now = QDateTime::currentDateTime();
    int newID = 0;
    try {
        data::Transaction transaction(m_customer);
        // The header and the lines are copied by two statements. On a server
        // the declaration is held until the copy is committed, so that a
        // deletion from another workstation cannot come between them and
        // leave a copy without its lines; one that came first leaves nothing
        // to copy. (SQLite's write lock already keeps other writers out.)
        const QString hold = m_customer.dialect() == data::Dialect::PostgreSQL ? QStringLiteral(" FOR SHARE") : QString();
        // On PostgreSQL, FOR SHARE keeps the source row locked until the commit.
        if (!m_customer.scalar(QStringLiteral("SELECT ID FROM %1 WHERE ID = ?%2").arg(m_kind.headerTable, hold), {currentID})
                 .isValid()) {
            m_prompter.ShowInfo(kClonedDeclarationGone.arg(currentID));
            // Returning here destroys the guard, which rolls back the transaction that has written
            // nothing.
            return 0;
        }
        newID = data::nextTableKey(m_customer, m_kind.headerTable);
        const QString h = m_kind.cloneHeaderColumns.join(QStringLiteral(", "));
        // The document column gets clonedByText of the user, and UpdatedBy and UpdatedOn get the
        // user and now. The remaining columns in cloneHeaderColumns are copied from currentID.
        m_customer.exec(QStringLiteral("INSERT INTO %1 (ID, %2, UpdatedBy, UpdatedOn, %3) SELECT ?, ?, ?, ?, %3 "
                                       "FROM %1 WHERE ID = ?")
                            .arg(m_kind.headerTable, m_kind.documentColumn, h),
                        {newID, clonedByText(m_user.LogonID), m_user.ID, now, currentID});
        const QString l = lineColumns.join(QStringLiteral(", "));
        // Every line of the source is copied under the new key, SortOrder included, so the copy
        // keeps the same order.
        m_customer.exec(QStringLiteral("INSERT INTO %1 (%2, UpdatedBy, UpdatedOn, %3) SELECT ?, ?, ?, %3 "
                                       "FROM %1 WHERE %2 = ?")
                            .arg(m_kind.lineTable, m_kind.lineKeyColumn, l),
                        {newID, m_user.ID, now, currentID});
        // The detail is "copy of" plus the source ID, with the same time as the stamps.
        recordAudit(m_customer, m_kind.mode, newID, AuditAction::Created, m_user,
                    QStringLiteral("copy of %1").arg(currentID), now);
        transaction.commit();
    } catch (const DatabaseError&) {
        // The guard has already rolled back. Errors other than DatabaseError propagate.
        return 0;   // nothing was copied; the open declaration stays
    }
    // The copy replaces the open declaration.
    LoadDeclaration(newID);
    return newID;
}

void Declaration::fillSignature(const QDate& today)
{
    m_header.setValue(HeaderColumn::Signatory, m_user.SignatoryName);
    m_header.setValue(HeaderColumn::SignatoryTitle, m_user.SignatoryTitle);
    m_header.setValue(HeaderColumn::SignedAt, m_user.SignatoryLocation);
    m_header.setValue(HeaderColumn::EmergencyContactInfo, m_declarationSettings.displayEmergencyContactInfo
                                                              ? m_declarationSettings.emergencyContactInfo
                                                              : QString());
    // SignedOn moves forward to today when it is empty or earlier. A later date is kept.
    const QVariant signedOn = m_header.value(HeaderColumn::SignedOn);
    if (data::isNullValue(signedOn) || signedOn.toDate() < today)
        m_header.setValue(HeaderColumn::SignedOn, today);
}

bool Declaration::Sign(const QDate& today)
{
    // Without the right, the user is told and false is returned, whereas Unsign throws through
    // requireOperation.
    if (!security::allows(m_user.Permissions, security::Operation::SignDeclarations, m_kind.mode)) {
        m_prompter.ShowInfo(QStringLiteral("You do not have signing rights. To print out a shipper's\r\n"
                                           "declaration, a signing officer must be logged in to the\r\n"
                                           "Vantrel program.  To do this, the program will have\r\nto be restarted."));
        return false;
    }
    requireChangeRight();   // a locked signed declaration is unsigned before it is signed again
    ensureHeaderEditing();
    fillSignature(today);
    // Both requireChangeRight and the in-post hook read m_postAction. It is reset whether the post
    // succeeds or throws, so later posts record "changed" again.
    m_postAction = AuditAction::Signed;
    try {
        m_header.post();
    } catch (...) {
        m_postAction.reset();
        throw;
    }
    m_postAction.reset();
    emit signed_();
    return true;
}

bool Declaration::Unsign()
{
    security::requireOperation(m_user, security::Operation::SignDeclarations, m_kind.mode);
    if (!IsSigned()) {
        m_prompter.ShowInfo(QStringLiteral("This declaration is not signed."));
        return false;
    }
    ensureHeaderEditing();
    // Only the columns that exist are cleared.
    for (const QString& column : {HeaderColumn::Signatory, HeaderColumn::SignatoryTitle, HeaderColumn::SignedAt,
                                  HeaderColumn::SignedOn})
        if (m_header.hasField(column))
            m_header.setValue(column, QVariant());
    m_postAction = AuditAction::Unsigned;
    try {
        m_header.post();
    } catch (...) {
        m_postAction.reset();
        throw;
    }
    m_postAction.reset();
    emit signed_();
    return true;
}

void Declaration::SetSignatoryText(const QString& text)
{
    ensureHeaderEditing();
    // The text is split at the first slash. "Name/Title" gives "Name" and "Title", "A/B/C" gives
    // "A" and "B/C", and text without a slash becomes the signatory with an empty title.
    const int slash = text.indexOf(QLatin1Char('/'));
    m_header.setValue(HeaderColumn::Signatory, slash < 0 ? text : text.left(slash));
    m_header.setValue(HeaderColumn::SignatoryTitle, slash < 0 ? QString() : text.mid(slash + 1));
    // The post runs the full before-post rules, so the rights and lock checks apply here too.
    m_header.post();
}

QString Declaration::SignatoryText() const
{
    if (!hasHeader())
        return {};
    const QString signatory = m_header.value(HeaderColumn::Signatory).toString();
    if (signatory.isEmpty())
        return {};
    // With an empty title the text ends in "/", and SetSignatoryText splits it back into the same
    // signatory and an empty title.
    return signatory + QLatin1Char('/') + m_header.value(HeaderColumn::SignatoryTitle).toString();
}

} // namespace vantrel::declaration
