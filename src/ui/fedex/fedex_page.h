#pragma once
// A page of the FedEx wizard (FedExPage and the pages built on it): the
// boxes of one section of the paper waybill, built from the page's list of
// fields, loaded from the waybill row whenever it changes and writing every
// change through the FedExWaybill rules. Leaving the page posts what was
// typed.

#include "core/fedex/wizard_pages.h"

#include <QHash>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::fedex {
class FedExWaybill;
}

namespace vantrel::ui {

class FedExPage : public QWidget {
    Q_OBJECT

public:
    FedExPage(const fedex::WizardPage& page, fedex::FedExWaybill& waybill, Prompter& prompter, QWidget* parent = nullptr);

    // Runs as the page is shown: the shipper page takes the account number
    // and the block setting, the shipment page its currency country.
    virtual void Enter();
    // Runs as the wizard moves away: pending edits are posted (and the
    // page's settings stored). False when a post failed (the error shown).
    virtual bool Leave();

    // Loads every box from the row, without writing back.
    void LoadFromRow();

    // A tick box, or an option button where the form allows one choice of several.
    QAbstractButton* flagBox(const QString& column) const { return m_flags.value(column); }
    QLineEdit* textBox(const QString& column) const { return m_texts.value(column); }
    QTableWidget* commodityGrid() const { return m_commodities; }
    // The note under the boxes that says why a typed value stopped short.
    QLabel* fitNote() const { return m_fitNote; }

protected:
    fedex::FedExWaybill& waybill() { return m_waybill; }
    Prompter& prompter() { return m_prompter; }

private:
    QWidget* buildField(const fedex::PageField& field, QWidget* parent);
    void unitBoxes(const QString& column, const QString& zeroCaption, const QString& oneCaption, QWidget* parent,
                   QWidget*& row);
    void flagClicked(const QString& column, bool checked);
    void textEdited(const QString& column, const QString& text);
    void loadCommodities();
    // For a user who may not change the waybill: the boxes show, take no input.
    void showReadOnly();

    const fedex::WizardPage& m_page;
    fedex::FedExWaybill& m_waybill;
    Prompter& m_prompter;
    QHash<QString, QAbstractButton*> m_flags;
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, QDateEdit*> m_dates;
    // The "lb." and "in." buttons: chosen when their column is 0.
    QHash<QString, QAbstractButton*> m_inverse;
    // The option buttons of each group of the form that allows one choice.
    std::vector<QButtonGroup*> m_choiceGroups;
    QCheckBox* m_blockShipper = nullptr;
    QComboBox* m_currencyCountry = nullptr;
    QTableWidget* m_commodities = nullptr;
    QLabel* m_fitNote = nullptr;
    bool m_loading = false;
};

} // namespace vantrel::ui
