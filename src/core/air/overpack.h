#pragma once
// Overpacks: an enclosure holding several packages (or all-packed-in-one
// packages) of an air declaration, described on its last line by "Overpack
// used", the number of overpacks, their marks and the total net quantity.
// The operations of the "&Overpack" menu. Messages and questions go through
// the declaration's prompter; every operation that writes several rows runs
// in one transaction, so a failure leaves the overpack as it was.

#include "core/air/group_dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

class AirDeclaration;

// A pending edit of the current line is cancelled before each operation
// (closing posts it instead), which re-reads the lines afterwards; the
// header must have been saved (RuleError otherwise).
// Lines that belong to another overpack are refused (RuleError) before
// anything changes.

// "New Overpack": issues the next number, makes it the open overpack and
// moves the selected lines (a line of an all-packed-in-one with its whole
// package) into it. Returns the number. RuleError while an overpack or an
// all packed in one is open.
int NewOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);
// "Add Item to Overpack".
void AddToOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);
// "Remove From Overpack": the lines (or their packages) leave the open
// overpack with their overpack columns reset; an empty overpack is no longer
// open, and its marks are deleted with its last line.
void RemoveFromOverpack(AirDeclaration& declaration, const std::vector<int>& selectedSortOrders);
// "Clear Overpack" (and closing the window on Yes).
void ClearOverpack(AirDeclaration& declaration);
// "Open and Edit Overpack": the focused line's overpack becomes the open one
// and its description is taken off its last line. False when the line is in none.
bool OpenOverpack(AirDeclaration& declaration, int focusedSortOrder);
// "Close Overpack": segregation, the CAO restriction, quantities, then the
// overpack-details dialog; on Commit the description (after the last line's
// own text, which is never cut), the marks and the overpack columns are
// stored in one transaction; a mark another overpack holds is reported and
// not stored. Then an earlier overpack without net quantity is opened, and
// mixed transport types are warned about. False (overpack still open) when
// refused or cancelled.
bool CloseOverpack(AirDeclaration& declaration, GroupDialogs& dialogs);

// The rule IATA 5.0.1.5.1 to 5.0.1.5.3 sets for cargo-aircraft-only
// packages in an overpack (CaoOverpackRestricted, group_checks.h), for the
// overpack's stored lines: 1 when the overpack breaks it, else 0.
int CAO_OverPackRestriction(const data::Connection& customer, int declarationID, int overpack);

// Releases every line of an overpack: the description comes off its lines,
// their overpack columns are reset, its marks are deleted and the lines
// belong to no overpack. Runs in one transaction (a savepoint of the
// caller's). Clearing uses it; so can deleting lines of an overpack.
void ReleaseOverpack(data::Connection& customer, int declarationID, int overpack);

// The composition behind the overpack-details dialog, for one overpack.
class OverpackComposer {
public:
    // Made by CloseOverpack for the open overpack; dialogs receive it.
    virtual ~OverpackComposer() = default;

    struct Preview {
        QString description;        // header, numbering text, quantity line (CR LF between)
        QString header;             // "Overpack used" [+ " x " + N]
        QString numbering;          // "No. 5 to 24" / "No. 5, 6, 7"; empty without marks
        QString netQuantityLine;    // "Total net quantity per overpack 2 L, 5 kg"
        QString netQuantityForLabel;
        int numberOfOverpacks = 1;
        int first = 0;              // 0 when no marks are used
        int last = 0;
        QStringList marks;
    };

    // "&Apply": validates and composes (asking the overlap question, warning
    // about a long numbering text, asking the net quantity through the
    // dialogs when it cannot be summed). Nothing when refused or abandoned
    // (the message shown).
    virtual std::optional<Preview> Apply(const OverpackDetailsEntry& entry) = 0;
    // "&Commit": asks the overlap question again; true when the last Apply's
    // result is to be stored.
    virtual bool Commit() = 0;
};

} // namespace vantrel::air
