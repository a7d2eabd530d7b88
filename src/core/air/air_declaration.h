#pragma once
// One air declaration being worked on: its header (ShipDecCDS, one row or
// none) and its goods lines (LineItems), with the rules that run when they
// are posted, and the operations on the whole declaration (new, load, copy a
// party from the register, delete, delete lines, clone, sign). The window and
// the command line both work through this class; the window binds its boxes
// and grids to the two record sets.

#include "core/air/air_settings.h"
#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "core/security/dg_user.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

// A line's AllPackedInOne or Overpack when it belongs to no such group.
inline constexpr int NoGroup = 32767;

using companies::Party;

inline const QString kNoHeaderForLine =
    QStringLiteral("Unable to add a line item.  A shipper's declaration must be created first.");
inline const QString kLimitedQuantity = QStringLiteral("Limited Quantity ");

// The authorization column as a line of the given transport type stores it:
// every "Limited Quantity " removed (any case), and for type 1 one put in front.
QString AuthorizationForType(const QString& authorization, std::optional<int> transportType);

class AirDeclaration : public QObject {
    Q_OBJECT

public:
    AirDeclaration(data::Connection& customer, data::Connection& reference, const security::TDGUser& user,
                   Prompter& prompter, AirSettings settings, QObject* parent = nullptr);
    ~AirDeclaration() override;

    data::RecordSet& header() { return m_header; }
    data::RecordSet& lines() { return m_lines; }
    data::Connection& customer() const { return m_customer; }
    data::Connection& reference() const { return m_reference; }
    const security::TDGUser& user() const { return m_user; }
    Prompter& prompter() const { return m_prompter; }
    const AirSettings& settings() const { return m_settings; }

    // The header's ID, 0 for none (no header, or a new one not yet posted).
    int id() const;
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

    // --- Parties ------------------------------------------------------------
    // Copies a company and contact of the register into the party's columns,
    // composes the block and takes the company's local airport as departure
    // (shipper) or destination (consignee) airport. Puts the header in edit
    // (or starts a new declaration); does not post.
    void CopyPartyFromRegister(Party party, const companies::RegisterParty& row, bool contactInfo);
    // The same for the contact of the register with that ID (and its company).
    void CopyPartyFromRegister(Party party, int entityID, int contactID);
    // A party whose fields were unlocked with "Edit": the next header post
    // writes the typed data back to the register and locks it again.
    void SetPartyUnlocked(Party party, bool unlocked);
    bool PartyUnlocked(Party party) const;

    // --- Whole declaration ----------------------------------------------------
    // Asks "Please confirm that you wish to delete this Air Shipper's
    // Declaration." (default No); on Yes deletes header, lines and overpack
    // marks in one transaction and starts a new declaration. True when deleted.
    bool DeleteCurrentDeclaration();
    // Deletes the lines with those sort orders after the question for their
    // number; lines left in an all-packed-in-one or overpack of a deleted line
    // are released. All in one transaction. True when deleted.
    bool DeleteLines(const std::vector<int>& sortOrders);
    // Copies the stored declaration (blank reference and signature fields,
    // waybill "CLONED BY " + logon ID) and opens the copy; returns its ID, or 0
    // when the clone did not proceed (the reason shown).
    int CloneCurrentDeclaration();
    // Fills the signature from the current user and posts. False (message
    // shown) for a user without the air signer permission.
    bool Sign(const QDate& today = QDate::currentDate());
    // Multiple signatories: the typed "name/title" (or name alone) becomes
    // Signatory and SignatoryTitle, and the header is posted.
    void SetSignatoryText(const QString& text);
    // Signatory + "/" + title; empty when there is no signatory.
    QString SignatoryText() const;

    // --- Derived ----------------------------------------------------------------
    // The highest transport type of the stored lines (3: cargo aircraft only).
    std::optional<int> MaxTransportType() const;
    // Re-applies the three handling-information sentences; posts the header
    // only when its text changes.
    void RefreshHandlingInfo();

    // Groups open in this session (issue of the grouping commands).
    int openAllPackedInOne() const { return m_openAllPackedInOne; }
    int openOverpack() const { return m_openOverpack; }
    void setOpenAllPackedInOne(int group) { m_openAllPackedInOne = group; }
    void setOpenOverpack(int group) { m_openOverpack = group; }

    // Reopens the lines of the current header (after statements changed them).
    // Stays on the line with that sort order when it is still there.
    void ReloadLines(std::optional<int> sortOrder = std::nullopt);

signals:
    // The header was opened, replaced or received its ID: the lines were reopened.
    void headerReloaded();
    // The lines were reopened or a line was posted or deleted.
    void linesChanged();
    // A party's columns were filled from the register.
    void partyCopied(vantrel::companies::Party party);
    // The signature was filled.
    void signed_();

private:
    void headerBeforePost();
    void writePartyBack(Party party);
    void linesBeforeInsert();
    void lineOnNewRecord();
    void lineBeforePost();
    void lineAfterPost();
    void stamp(data::RecordSet& set) const;
    void openHeader(int id);
    void ensureHeaderEditing();

    data::Connection& m_customer;
    data::Connection& m_reference;
    const security::TDGUser& m_user;
    Prompter& m_prompter;
    AirSettings m_settings;
    data::RecordSet m_header;
    data::RecordSet m_lines;
    bool m_shipperUnlocked = false;
    bool m_consigneeUnlocked = false;
    bool m_lineInserted = false;
    int m_openAllPackedInOne = NoGroup;
    int m_openOverpack = NoGroup;
};

} // namespace vantrel::air
