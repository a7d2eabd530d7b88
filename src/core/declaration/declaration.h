#pragma once
// One declaration being worked on, of any mode: its header (one row or
// none) and its goods lines, with the rules every mode runs when they are
// posted (numbering, stamping, party blocks and the write-back to the
// register) and the operations on the whole declaration (new, load, save,
// copy a party from the register, delete, delete lines, clone, sign).
//
// A mode derives from it, names its kind and adds its own line rules through
// the protected hooks. The window and the command line both work through
// the mode's class; the window binds its boxes and grids to the two record
// sets.

#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "core/declaration/audit_trail.h"
#include "core/declaration/declaration_settings.h"
#include "core/declaration/findings.h"
#include "core/declaration/shared_checks.h"
#include "core/security/dg_user.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

struct DeclarationKind;
using companies::Party;

inline const QString kSignedDeclarationLocked =
    QStringLiteral("This declaration is signed: a user with the signer permission unsigns it before it can be changed.");

inline const QString kNoHeaderForLine =
    QStringLiteral("Unable to add a line item.  A shipper's declaration must be created first.");

// The "?, ?, ?" of an IN list of that many values.
QString placeholders(int count);

class Declaration : public QObject {
    Q_OBJECT

public:
    // A declaration of the kind with no rules of its own; a mode with line
    // rules derives from it. The declaration keeps its own copy of the shared
    // settings (a mode's settings extend them: only the shared part is copied).
    Declaration(const DeclarationKind& kind, data::Connection& customer, const security::LogonUser& user,
                Prompter& prompter, DeclarationSettings settings, QObject* parent = nullptr);
    ~Declaration() override;

    const DeclarationKind& kind() const { return m_kind; }
    data::RecordSet& header() { return m_header; }
    data::RecordSet& lines() { return m_lines; }
    const data::RecordSet& header() const { return m_header; }
    const data::RecordSet& lines() const { return m_lines; }
    data::Connection& customer() const { return m_customer; }
    const security::LogonUser& user() const { return m_user; }
    Prompter& prompter() const { return m_prompter; }
    const DeclarationSettings& declarationSettings() const { return m_declarationSettings; }

    // The header's ID, 0 for none (no header, or a new one not yet posted).
    int id() const;

    // AccessError unless the user may create and change declarations of this
    // kind; RuleError (kSignedDeclarationLocked) when the installation locks
    // signed declarations and this one is signed. Every post of the header or
    // a line, deleting and the statements of a mode that change lines check
    // it (cloning checks only the right: the copy is not signed).
    void requireChangeRight() const;
    // The stored declaration carries a signature (a signatory and a signing date).
    bool IsSigned() const;
    // A header with a record (stored or being inserted).
    bool hasHeader() const;

    // --- Opening ------------------------------------------------------------
    // An empty new declaration (not stored until posted).
    void NewDeclaration();
    // Opens the stored declaration; throws DatabaseError or RuleError (no such
    // declaration) and then keeps what was open. Checks the parties against
    // the register (a mismatch is shown, nothing changes) unless checkAddresses is false.
    void LoadDeclaration(int id, bool checkAddresses = true);
    // Posts a pending line, then a pending header.
    void Save();
    // Reopens the lines of the current header (after statements changed them).
    // Stays on the line with that sort order when it is still there.
    void ReloadLines(std::optional<int> sortOrder = std::nullopt);

    // --- Parties ------------------------------------------------------------
    // Copies a company and contact of the register into the party's columns
    // and composes the block (the mode may take more from the register, such
    // as the airport). Puts the header in edit (or starts a new declaration);
    // does not post.
    void CopyPartyFromRegister(Party party, const companies::RegisterParty& row, bool contactInfo);
    // The same for the contact of the register with that ID (and its company);
    // the consignee's contact information when the mode's setting asks for it.
    void CopyPartyFromRegister(Party party, int entityID, int contactID);
    // A party whose fields were unlocked with "Edit": the next header post
    // writes the typed data back to the register and locks it again.
    void SetPartyUnlocked(Party party, bool unlocked);
    bool PartyUnlocked(Party party) const;

    // --- Whole declaration ----------------------------------------------------
    // Asks the kind's delete question (default No); on Yes deletes lines, the
    // kind's child rows and the header in one transaction and starts a new
    // declaration. True when deleted.
    bool DeleteCurrentDeclaration();
    // Deletes the lines with those sort orders after the question for their
    // number, in one transaction with what the mode releases with them. True
    // when deleted.
    bool DeleteLines(const std::vector<int>& sortOrders);
    // Copies the stored declaration (the kind's header columns and every line
    // column with the clerk's answers; the document number becomes
    // "CLONED BY " + logon ID) in one transaction and opens the copy; returns
    // its ID, or 0 when the clone did not proceed (the reason shown).
    int CloneCurrentDeclaration();
    // Fills the signature from the current user and posts. False (message
    // shown) for a user without the kind's signer permission.
    bool Sign(const QDate& today = QDate::currentDate());
    // Clears the signature (signatory, title, place and date) and posts; needs
    // the kind's signer permission (AccessError otherwise). False (message
    // shown) when the stored declaration is not signed.
    bool Unsign();
    // A print run produced output: the PDF files written, or none for a printer.
    void RecordPrinted(const QStringList& files);
    // The history of the open declaration, oldest first (empty for a new one).
    std::vector<AuditEntry> AuditTrail() const;

    // The check before printing, of the header and lines as the record sets
    // hold them: the checks every mode shares (on the header, and on each
    // line the mode describes), then the mode's own; errors first, then
    // warnings, each in line order. Nothing is stored. Empty without a header.
    std::vector<Finding> CheckBeforePrinting(const CheckOptions& options = {}) const;
    // Multiple signatories: the typed "name/title" (or name alone) becomes
    // Signatory and SignatoryTitle, and the header is posted.
    void SetSignatoryText(const QString& text);
    // Signatory + "/" + title; empty when there is no signatory.
    QString SignatoryText() const;

signals:
    // The header was opened, replaced or received its ID: the lines were reopened.
    void headerReloaded();
    // The lines were reopened or a line was posted or deleted.
    void linesChanged();
    // A party's columns were filled from the register.
    void partyCopied(vantrel::companies::Party party);
    // The signature was filled.
    void signed_();
    // An entry was added to the history of the open declaration.
    void auditChanged();

protected:
    // Starts editing the header, or a new one when there is none.
    void ensureHeaderEditing();
    // UpdatedBy and UpdatedOn of the set's current row, where it has them.
    void stamp(data::RecordSet& set) const;

    // --- What a mode adds -----------------------------------------------------
    // The dangerous-goods lines as the shared checks see them (none by default).
    virtual std::vector<CheckedLine> checkedLines() const { return {}; }
    // The mode's own findings of the check before printing.
    virtual void addModeFindings(FindingList& findings, const CheckOptions& options) const {}
    // A declaration was opened, started or deleted: forget what belonged to the last one.
    virtual void declarationOpened() {}
    // Before a header post, after the blocks were composed and a new header got its ID.
    virtual void headerBeforePost() {}
    // A party was copied from the register into the header.
    virtual void partyCopiedFromRegister(Party party, const companies::RegisterParty& row) {}
    // A new line row has its declaration and sort order; the mode sets its defaults.
    virtual void newLine() {}
    // Before a line post, before the stamp.
    virtual void lineBeforePost() {}
    // After a line post (the lines are reloaded first when the line was new).
    virtual void lineAfterPost() {}
    // Lines with these sort orders are about to be deleted, inside the
    // delete's transaction: the mode notes what they held together.
    virtual void beforeDeletingLines(const QVariantList& sortOrders) {}
    // The lines are deleted, still inside the transaction: the mode releases
    // what they held together.
    virtual void afterDeletingLines() {}
    // The deletion was committed and the lines reloaded.
    virtual void linesDeleted() {}
    // Before a clone: false (the reason shown) stops it; warnings are shown here.
    virtual bool mayClone() { return true; }
    // The signature columns of the mode, filled from the user (the header is in edit).
    virtual void fillSignature(const QDate& today);

private:
    void openHeader(int id);
    void onHeaderBeforePost();
    void writePartyBack(Party party);
    void linesBeforeInsert();
    void lineOnNewRecord();
    void onLineBeforePost();
    void onLineAfterPost();
    // Adds an entry to the open declaration's history; throws DatabaseError
    // when it cannot (run inside the change's transaction, it undoes the
    // change with it).
    void recordHistory(AuditAction action, const QString& detail = {});
    // recordHistory() on its own (a print), then tells the windows.
    void audit(AuditAction action, const QString& detail = {});

    const DeclarationKind& m_kind;
    data::Connection& m_customer;
    const security::LogonUser& m_user;
    Prompter& m_prompter;
    // A copy, not a reference: a mode's own members are constructed after
    // this base, so the base must not point into them.
    const DeclarationSettings m_declarationSettings;
    data::RecordSet m_header;
    data::RecordSet m_lines;
    bool m_shipperUnlocked = false;
    bool m_consigneeUnlocked = false;
    bool m_lineInserted = false;
    bool m_headerInserted = false;
    // What the running header post records in place of "changed" (signing, unsigning).
    std::optional<AuditAction> m_postAction;
};

} // namespace vantrel::declaration
