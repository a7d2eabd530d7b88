#pragma once
// The shipper or consignee block of a declaration window: the recently used
// contacts of the register, the "..." that opens the company register as
// picker (the window does that when asked), "Edit"/"Save", which unlocks the
// block and writes what was typed back to the register, and the nine fields
// bound to the header's party columns.

#include "core/companies/party_block.h"
#include "core/declaration/recent_parties.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrel {
class Prompter;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::ui {

class FieldBinding;

class PartyBlock : public QWidget {
    Q_OBJECT

public:
    // freeformAddress: the fields are always open to typing, and there is no "Edit".
    PartyBlock(declaration::Declaration& declaration, companies::Party party, int recentLength, bool freeformAddress,
               Prompter& prompter, QWidget* parent = nullptr);

    companies::Party party() const { return m_party; }

    // The recently used list from its stored pairs.
    void loadRecent(const QString& storedPairs);
    // A contact of the list (its index): copied into the declaration.
    void PickRecent(int index);
    // A contact picked in the register joins the list.
    void addRecent(int entityID, int contactID);
    const declaration::RecentParties& recent() const { return m_recent; }

    // "Edit" unlocks the block (after saveChanges() when no block is unlocked
    // yet); "Save" posts the header, which writes the block back.
    void EditClick();
    void setSaveChanges(std::function<bool()> saveChanges) { m_saveChanges = std::move(saveChanges); }
    // Shows the block's state: the button's text and enabling, the fields
    // open or locked. The company of the block, for the window's tab.
    QString refresh();

    QComboBox* recentCombo() const { return m_recentBox; }
    QPushButton* editButton() const { return m_edit; }
    // The field of a party column ("ShipperCity"), or nullptr.
    QLineEdit* field(const QString& column) const;

signals:
    // "...": the window opens the company register as picker.
    void pickRequested(vantrel::companies::Party party);
    // The block was unlocked for editing: the window shows it.
    void editStarted(vantrel::companies::Party party);
    // A contact of the recently used list was copied into the declaration.
    void picked(vantrel::companies::Party party);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecent();

    declaration::Declaration& m_declaration;
    companies::Party m_party;
    bool m_freeform;
    Prompter& m_prompter;
    declaration::RecentParties m_recent;
    std::function<bool()> m_saveChanges;
    QComboBox* m_recentBox = nullptr;
    QPushButton* m_pick = nullptr;
    QPushButton* m_edit = nullptr;
    QList<QLineEdit*> m_fields;
    QList<FieldBinding*> m_bindings;
    bool m_buttonSaves = false;   // the button reads "Save"
};

} // namespace vantrel::ui
