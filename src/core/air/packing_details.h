#pragma once
// The texts beside the packing tab of an air goods line: the packing
// instruction, the special provisions of the dangerous good, the particular
// packing requirements of the chosen packagings, and the hazard labels with
// the plan of their tabs.

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

// The packing instruction that applies to the dangerous good under the
// transport type (1, 2, 3) and packing group; empty when none does.
QString GetIATA_PI(const data::Connection& reference, int dgID, int transportType, const QString& packingGroup);

// The text of a packing instruction; empty for an unknown or blank identifier.
QString PackingInstructionText(const data::Connection& reference, const QString& identifier);

// The panel's instruction text, read again only when the identifier changes.
class PackingInstructionPanel {
public:
    explicit PackingInstructionPanel(const data::Connection& reference) : m_reference(reference) {}
    const QString& text(const QString& identifier);
    // Forgets the text read (after the reference data was replaced).
    void clear();

private:
    const data::Connection& m_reference;
    QString m_identifier;
    QString m_text;
    bool m_read = false;
};

struct SpecialProvisionList {
    QString text;               // per provision: identifier, line break, provision, two line breaks
    // The IATA codes among them, trimmed, in identifier order ("A51", "A81"):
    // what the IATA special-provision rules look at. A 49 CFR code of the
    // same name (the public data's) is in the text only.
    QStringList identifiers;
};

// The air special provisions of the dangerous good under its packing group
// (a provision stored without a group applies to every group).
SpecialProvisionList ReadSpecialProvisions(const data::Connection& reference, int dgID, const QString& packingGroup);
// Those of every packing group of the dangerous good.
SpecialProvisionList ReadSpecialProvisions(const data::Connection& reference, int dgID);

// The particular packing requirements of the chosen packagings, one line per
// requirement ("1. text"), ordered by requirement within each packaging: with
// a single packaging chosen only its requirements; otherwise those of the
// inner packaging followed by those of the outer. A blank identifier adds
// nothing. unNumber may carry its prefix ("UN1203").
QString ParticularPackingRequirements(const data::Connection& reference, const QString& unNumber,
                                      const QString& packingInstruction, const QString& innerIdentifier,
                                      const QString& outerIdentifier, const QString& singleIdentifier);

// The air hazard-label identifiers of the dangerous good, trimmed, in their order.
QStringList HazardLabelIdentifiers(const data::Connection& reference, int dgID);

// The identifiers of every dangerous good of a declaration's lines, by DGRegID.
std::map<int, QStringList> HazardLabelsOfGoods(const data::Connection& reference, const std::vector<int>& dgIDs);

// The hazard-label tabs of the current line.
struct HazardLabelTabs {
    QStringList labels;         // one tab each: up to eight identifiers, then "CAO" when added
    QString firstOverview;      // "All", or "First 4" with more than four labels
    QString secondOverview;     // "Last " + the number beyond four; empty with four or fewer
    QStringList firstLabels;    // the labels the first overview shows (up to four)
    QStringList lastLabels;     // the labels the second overview shows
};

// Up to eight of the identifiers (blank ones left out); when the CAO tab is
// selected and the line has at most seven labels, "CAO" is added.
HazardLabelTabs PlanHazardLabelTabs(const QStringList& identifiers, bool caoTabSelected);

} // namespace vantrel::air
