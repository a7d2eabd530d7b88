/*
 * Runs the pre-print checks all modes share and adds each result to a FindingList as an error or a
 * warning. checkHeader reads the header record set for the parties, the 24-hour emergency number
 * and its registrant, and the signatory. checkLine reads one CheckedLine for the UN number, the
 * proper shipping name, the technical name, the flash point and the inhalation hazard wording.
 * Header findings are filed under 0 and line findings under the line's sort order. Every check
 * runs, except that checkLine stops after a missing name.
 */
#include "core/declaration/shared_checks.h"

#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/flash_point.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/psn_choice.h"
#include "core/security/dg_user.h"

#include <QRegularExpression>
#include <QSet>

namespace vantrel::declaration {

using companies::Party;

namespace {

QString headerText(const data::RecordSet& header, const QString& column)
{
    // A column the record set lacks reads as empty text, so a missing column counts the same as a
    // blank one.
    return header.hasField(column) ? header.value(column).toString().trimmed() : QString();
}

bool partyMissing(const data::RecordSet& header, Party party, const QString& blockColumn)
{
    const companies::PartyFields fields = companies::partyFieldsOf(header, party);
    // A party is missing only when its block column, company and name are all blank; any one of
    // them filled is enough.
    return headerText(header, blockColumn).isEmpty() && fields.Company.trimmed().isEmpty()
           && fields.Name.trimmed().isEmpty();
}

} // namespace

bool isUnitedStates(const QString& country)
{
    static const QSet<QString> names = {QStringLiteral("US"), QStringLiteral("USA"), QStringLiteral("UNITEDSTATES"),
                                        QStringLiteral("UNITEDSTATESOFAMERICA")};
    // The text is uppercased and every non-letter removed. "U.S.A." becomes "USA" and matches,
    // while "United Kingdom" becomes "UNITEDKINGDOM" and does not.
    QString key = country.toUpper();
    key.remove(QRegularExpression(QStringLiteral("[^A-Z]")));
    return names.contains(key);
}

void checkHeader(FindingList& findings, const data::RecordSet& header, const DeclarationKind& kind,
                 const security::LogonUser& user, const CheckOptions& options, bool anyDangerousGoods)
{
    if (partyMissing(header, Party::Shipper, HeaderColumn::Shipper))
        findings.error(0, QStringLiteral("There is no shipper: choose the shipper from the register or type its "
                                         "name and address."));
    if (partyMissing(header, Party::Consignee, HeaderColumn::Consignee))
        findings.error(0, QStringLiteral("There is no consignee: choose the consignee from the register or type its "
                                         "name and address."));

    if (anyDangerousGoods) {
        // value_or falls back to the stored column only when no number was given for the print. A
        // given but blank number still replaces the stored one and leads to the missing-number
        // finding.
        const QString number = options.emergencyContact.value_or(headerText(header, HeaderColumn::EmergencyContactInfo))
                                   .trimmed();
        // The flag is also set for kinds that always require the number, so the registrant warning
        // below applies to those kinds as well.
        const bool unitedStates = kind.emergencyNumberAlwaysRequired
                                  || isUnitedStates(companies::partyFieldsOf(header, Party::Shipper).Country)
                                  || isUnitedStates(companies::partyFieldsOf(header, Party::Consignee).Country);
        if (number.isEmpty()) {
            const QString text = QStringLiteral("There is no 24-hour emergency response telephone number: type it "
                                                "in the emergency contact information.");
            // The kind's rule is tested first, so its message wins when the shipment also involves
            // the United States.
            if (kind.emergencyNumberAlwaysRequired)
                findings.error(0, text + QStringLiteral(" A shipping paper of hazardous materials must show one."));
            else if (unitedStates)
                findings.error(0, text + QStringLiteral(" A shipment from or to the United States must carry one."));
            else
                findings.warning(0, text);
        } else if (unitedStates && headerText(header, HeaderColumn::EmergencyRegistrant).isEmpty()) {
            findings.warning(0, QStringLiteral("No emergency response registrant: when the 24-hour number is that of "
                                               "an emergency response provider, type the name or the contract "
                                               "number of the person registered with it."));
        }
    }

    const QString signatory = headerText(header, HeaderColumn::Signatory);
    // Both names are trimmed and then compared exactly, so a difference in letter case alone still
    // gives the warning.
    if (signatory.isEmpty())
        findings.warning(0, QStringLiteral("The declaration is not signed."));
    else if (signatory != user.SignatoryName.trimmed())
        findings.warning(0, QStringLiteral("Signed by \"%1\", not by you (\"%2\"): printing asks before it goes on.")
                                .arg(signatory, user.SignatoryName.trimmed()));
}

void checkLine(FindingList& findings, const CheckedLine& line)
{
    const int n = line.sortOrder;
    if (line.unNumber.trimmed().isEmpty())
        findings.error(n, QStringLiteral("The line has no UN number."));
    const QString name = line.name.trimmed();
    if (name.isEmpty()) {
        findings.error(n, QStringLiteral("The line has no proper shipping name."));
        // Without a name the rest of the line's checks are skipped, including the flash point and
        // the inhalation hazard.
        return;
    }
    // The table's whole text where it offers names to choose from, or
    // descriptions to leave out: the name was never chosen.
    const QString table = line.tableText.simplified();
    // The name matches the table text after runs of whitespace are collapsed to one space, and
    // without regard to case.
    const bool tableName = !table.isEmpty() && name.simplified().compare(table, Qt::CaseInsensitive) == 0;
    // When the name equals the table text and that text offers neither a choice nor removable
    // descriptions, neither branch fires. The " or " test in the warning branch is case-sensitive,
    // so " OR " passes.
    if (tableName && (psnChoiceNeeded(table) || psnWithoutDescriptions(table) != table))
        findings.error(n, QStringLiteral("The proper shipping name is the table's whole text \"%1\": choose the name "
                                         "that describes the goods (%2).")
                              .arg(name, psnProposals(table).join(QStringLiteral("; "))));
    // The tables join alternative names with a lower-case " or " and put
    // descriptive text in parentheses or after " includes "; left in the
    // name, the shipper has not yet chosen the words that describe the goods.
    // A name that is the table's text and offers nothing else is the name
    // itself ("Aluminum dross, wet or hot").
    else if (!tableName
             && (name.contains(QLatin1String(" or ")) || name.contains(QLatin1Char('('))
                 || name.contains(QLatin1String(" includes "))))
        findings.warning(n, QStringLiteral("The proper shipping name \"%1\" still holds alternatives (\" or \") or "
                                           "descriptive text in parentheses or after \"includes\": keep only the "
                                           "words that describe the goods.")
                                .arg(name));
    // The n.o.s. flag or "n.o.s" anywhere in the name, in any case ("N.O.S."), calls for a
    // technical name.
    if ((line.nos || name.contains(QLatin1String("n.o.s"), Qt::CaseInsensitive)) && !line.hasTechnicalName)
        findings.error(n, QStringLiteral("The entry is n.o.s. and has no technical name: add the technical name of "
                                         "the goods in parentheses after the proper shipping name."));

    // A blank flash point is skipped entirely. One that cannot be read is reported with the
    // refusal text ReadFlashPoint leaves.
    if (line.flashPoint && !line.flashPoint->trimmed().isEmpty()) {
        QString refusal;
        if (const std::optional<double> celsius = ReadFlashPoint(*line.flashPoint, &refusal)) {
            if (const std::optional<QString> problem =
                    FlashPointProblem(*celsius, line.dgClass, line.combustibleLiquid))
                findings.error(n, *problem);
        } else {
            findings.error(n, refusal);
        }
    }

    // A line whose mode composes no description is not checked for the wording.
    if (line.inhalationHazard && !line.description.isEmpty()) {
        const InhalationHazard& hazard = *line.inhalationHazard;
        // The error covers missing wording, or a set zone that is missing. The warning applies
        // only when the shipper supplies the zone and no "Zone " text appears at all.
        if (!line.description.contains(hazard.wording, Qt::CaseInsensitive)
            || (!hazard.zone.isEmpty() && !line.description.contains(hazard.zone, Qt::CaseInsensitive)))
            findings.error(n, QStringLiteral("The description lacks \"%1\": a material poisonous by inhalation is "
                                             "described with it right after its shipping description.")
                                  .arg(hazard.text()));
        else if (hazard.zoneFromShipper && !line.description.contains(QLatin1String("Zone "), Qt::CaseInsensitive))
            findings.warning(n, QStringLiteral("The hazard zone of this material poisonous by inhalation is not "
                                               "given: add \"Zone A\" to \"Zone D\" as the material's toxicity "
                                               "determines it, after \"%1\".")
                                    .arg(hazard.wording));
    }
}

} // namespace vantrel::declaration
