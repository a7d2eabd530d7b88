#pragma once

// What the declaration windows of every mode do the same way: showing an
// error, posting pending edits, letting go of the declaration's signals,
// the search command's caption and opening the company picker for a party
// (the print run they share is in ui/printing/window_print_run.h). A window keeps its own pages and
// line rules and calls these for the rest.

#include "core/companies/party_block.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QTabWidget;
class QObject;
class QWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::ui {

class EntitySelectionOwner;
class TBaseMDIChildForm;
class TShipConForm;
struct ChildFormContext;

// What a window does when its declaration's record sets move.
struct DeclarationWindowHooks {
    std::function<void()> updatePages;            // header state, rows of the header or the lines
    std::function<void()> updatePartyButtons;     // a company field, or the header settled
    std::function<void()> headerSettled;          // after the party buttons, once posted, cancelled or closed
    std::function<void()> currentLineChanged;     // the current line moved
};

// Connects the header and the lines of the declaration to the window's hooks
// (the window is the context: the connections go with it).
void connectDeclarationRecordSets(QObject* window, declaration::Declaration& declaration,
                                  const DeclarationWindowHooks& hooks);

// The searches the search command of a declaration window starts.
enum class DeclarationSearch { None, Shippers, Consignees, DangerousGoods };

// The search the focused control of the window names, told apart by the
// mode's captions; None when the focus is elsewhere or has no search.
DeclarationSearch declarationSearchOf(const QWidget& window, const QString& shippers, const QString& consignees,
                                      const QString& dangerousGoods);

// Moves the tabs to the index without it counting as the user's page change:
// changing is set while they move and restored after.
void setTabQuietly(QTabWidget& tabs, bool& changing, int index);

// Shows the text as an error through the prompter.
void showDeclarationError(Prompter& prompter, const QString& text);

// Posts the header and the lines where either is being edited.
void postPendingEdits(declaration::Declaration& declaration);

// The record sets outlive the window's controls bound to them: their signals
// to the window (and its audit list) stop here.
void disconnectDeclaration(declaration::Declaration* declaration, QObject* window, QObject* auditList);

// The search command names the search of the focused control of the window;
// hint gives the tool tip for that caption (empty when nothing is searched).
void updateDeclarationSearchAction(const QWidget& window, QAction* action,
                                   const std::function<QString(const QString&)>& hint, bool searchEnabled);

// Opens the company picker for a party, closing one still open, on the
// contact the header names; the picker is shown in the window's MDI area.
TShipConForm* openCompanyPicker(TBaseMDIChildForm& window, EntitySelectionOwner* owner,
                                const ChildFormContext& context, QPointer<TShipConForm>& picker,
                                companies::Party party, const data::RecordSet& header);

} // namespace vantrel::ui
