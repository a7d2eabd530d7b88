/*
 * Builds the shipper or consignee block of a declaration window and keeps it in step with the
 * declaration's lock state. The constructor lays out the recent-contacts combo, the "..." and
 * "Edit" buttons and nine line edits, each tied to a header column through a FieldBinding, with
 * object names formed from the party prefix. Choosing a recent contact copies it into the
 * declaration through CopyPartyFromRegister and emits picked, while "..." only emits
 * pickRequested. EditClick switches between unlocking the block and posting the header, and ends
 * in refresh, which sets the button's text and enabling and the fields' read-only state from
 * PartyUnlocked and m_buttonSaves. Failures from the register or the header reach the user through
 * the Prompter via runGuarded.
 */
#include "ui/declaration/party_block.h"

#include "core/data/entity_lookups.h"
#include "core/companies/company_columns.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "ui/data/field_binding.h"
#include "ui/declaration/header_width.h"
#include "ui/shell/error_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace vantrel::ui {

using companies::Party;

namespace {

// One box of the block: the suffix which, after the party prefix, names both the header column and
// the edit's object name.
struct PartyFieldSpec {
    const QString& suffix;   // of the party's column (companies::PartyColumnSuffix)
    const char* caption;
};

// The boxes of a party block, in their order.
const std::vector<PartyFieldSpec>& partyFields()
{
    namespace S = companies::PartyColumnSuffix;
    // Built once, on the first call. Its order decides each box's grid position in the constructor
    // and which box gets focus in EditClick (Company).
    static const std::vector<PartyFieldSpec> fields{
        {S::Company, "Company:"},        {S::Address1, "Address:"}, {S::Address2, "Unit:"},
        {S::City, "City:"},              {S::Region, "Province/State: "}, {S::Country, "Country:"},
        {S::PostalCode, "Zip/Postal Code: "}, {S::Name, "Contact:"}, {S::Phone, "Phone: "},
    };
    return fields;
}

} // namespace

PartyBlock::PartyBlock(declaration::Declaration& declaration, Party party, int recentLength, bool freeformAddress,
                       Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      m_declaration(declaration),
      m_party(party),
      m_freeform(freeformAddress),
      m_prompter(prompter),
      m_recent(recentLength)
{
    const bool shipper = party == Party::Shipper;
    const QString prefix = companies::partyPrefix(party);
    setObjectName(prefix + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* pickRow = new QHBoxLayout;
    auto* recentLabel = new QLabel(shipper ? QStringLiteral("Shipper:") : QStringLiteral("Consignee:"), this);
    m_recentBox = new QComboBox(this);
    m_recentBox->setObjectName(prefix + QStringLiteral("RecentCombo"));
    m_recentBox->setMinimumContentsLength(30);
    // The filter blanks the combo when it loses focus (see eventFilter).
    m_recentBox->installEventFilter(this);
    recentLabel->setBuddy(m_recentBox);
    // activated fires on a user choice even when the same index is chosen again, which works with
    // PickRecent resetting the index to -1.
    connect(m_recentBox, &QComboBox::activated, this, &PartyBlock::PickRecent);
    m_pick = new QPushButton(QStringLiteral("..."), this);
    m_pick->setObjectName(prefix + QStringLiteral("PickButton"));
    m_pick->setToolTip(shipper ? QStringLiteral("Search, edit, and create shippers")
                               : QStringLiteral("Search, edit, and create consignees"));
    m_pick->setMaximumWidth(32);
    // The block opens no register itself; it only reports which party asked.
    connect(m_pick, &QPushButton::clicked, this, [this] { emit pickRequested(m_party); });
    m_edit = new QPushButton(QStringLiteral("Edit"), this);
    m_edit->setObjectName(prefix + QStringLiteral("EditButton"));
    connect(m_edit, &QPushButton::clicked, this, &PartyBlock::EditClick);
    pickRow->addWidget(recentLabel);
    pickRow->addWidget(m_recentBox, 1);
    pickRow->addWidget(m_pick);
    pickRow->addWidget(m_edit);
    layout->addLayout(pickRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Company, address and unit take a whole row; the others share rows in pairs.
    const int positions[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {4, 0}, {4, 2}, {5, 0}, {5, 2}};
    int i = 0;
    for (const PartyFieldSpec& field : partyFields()) {
        const QString column = prefix + field.suffix;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(column + QStringLiteral("Edit"));
        limitToHeaderColumn(edit, m_declaration.kind(), column);
        auto* binding = new FieldBinding(m_declaration.header(), column, edit);
        // A binding's error is shown as a message through the Prompter.
        connect(binding, &FieldBinding::errorOccurred, this,
                [this](const QString& text) { showErrorText(m_prompter, text); });
        auto* label = new QLabel(QLatin1String(field.caption), this);
        label->setBuddy(edit);
        const int row = positions[i][0];
        const int col = positions[i][1];
        grid->addWidget(label, row, col);
        // In rows 0 to 2 the edit spans columns 1 to 3. Later rows give each edit one column:
        // Province/State at {3, 2} has its label in column 2 and its edit in column 3, beside City
        // in columns 0 and 1.
        grid->addWidget(edit, row, col + 1, 1, row < 3 ? 3 : 1);
        m_fields << edit;
        m_bindings << binding;
        ++i;
    }
    // Only the edit columns 1 and 3 grow, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch();
    // Freeform fields are never locked (see refresh), so the Edit button is hidden.
    m_edit->setVisible(!m_freeform);
}

QLineEdit* PartyBlock::field(const QString& column) const
{
    // Compares with the object name given in the constructor, ignoring case. A column that is not
    // one of the nine boxes gives nullptr.
    for (QLineEdit* edit : m_fields)
        if (edit->objectName().compare(column + QStringLiteral("Edit"), Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

void PartyBlock::showRecent()
{
    m_recentBox->clear();
    for (const declaration::RecentParty& item : m_recent.items())
        m_recentBox->addItem(item.text);
    // No entry stays selected, so the box shows blank until a contact is chosen.
    m_recentBox->setCurrentIndex(-1);
}

void PartyBlock::loadRecent(const QString& storedPairs)
{
    // If reading the register fails, the message is shown, m_recent keeps its previous items, and
    // showRecent still redraws them.
    runGuarded(m_prompter, [&] {
        m_recent.setItems(data::FillEntityList(m_declaration.customer(), m_recent.length(), storedPairs,
                                               m_party == Party::Shipper ? 1 : 2),
                          storedPairs);
    });
    showRecent();
}

void PartyBlock::PickRecent(int index)
{
    // An index outside the list, such as -1, only blanks the box.
    if (index >= 0 && index < int(m_recent.items().size())) {
        const declaration::RecentParty item = m_recent.items()[std::size_t(index)];
        const bool copied =
            runGuarded(m_prompter, [&] { m_declaration.CopyPartyFromRegister(m_party, item.entityID, item.contactID); });
        // The same item can be chosen again.
        m_recentBox->setCurrentIndex(-1);
        // picked is emitted only when the copy into the declaration succeeded; runGuarded has
        // already shown any failure.
        if (copied)
            emit picked(m_party);
        return;
    }
    m_recentBox->setCurrentIndex(-1);
}

void PartyBlock::addRecent(int entityID, int contactID)
{
    runGuarded(m_prompter, [&] {
        // The display text is read from the register before Add. The box is redrawn only when Add
        // returns true.
        if (m_recent.Add({declaration::RecentPartyText(m_declaration.customer(), entityID, contactID), entityID,
                          contactID}))
            showRecent();
    });
}

QString PartyBlock::refresh()
{
    const data::RecordSet& header = m_declaration.header();
    // An inactive or empty header counts as no record: the company is then empty and Edit is
    // disabled.
    const bool hasRecord = header.isActive() && !header.isEmpty();
    const QString company = hasRecord
                                ? header.value(companies::partyPrefix(m_party) + QStringLiteral("Company")).toString().trimmed()
                                : QString();
    const bool unlocked = m_declaration.PartyUnlocked(m_party);
    // Once the declaration reports the block locked, the button falls back to "Edit" even if it
    // read "Save".
    if (!unlocked)
        m_buttonSaves = false;
    m_edit->setText(m_buttonSaves ? QStringLiteral("Save") : QStringLiteral("Edit"));
    m_edit->setEnabled(hasRecord && !company.isEmpty());
    for (FieldBinding* binding : m_bindings)
        binding->setReadOnly(!m_freeform && !unlocked);
    return company;
}

void PartyBlock::EditClick()
{
    data::RecordSet& header = m_declaration.header();
    if (!m_buttonSaves) {
        // saveChanges is consulted only when neither block is unlocked yet. If it returns false,
        // nothing changes and the button keeps reading "Edit".
        const bool anyUnlocked =
            m_declaration.PartyUnlocked(Party::Shipper) || m_declaration.PartyUnlocked(Party::Consignee);
        if (!anyUnlocked && m_saveChanges && !m_saveChanges())
            return;
        m_declaration.SetPartyUnlocked(m_party, true);
        m_buttonSaves = true;
        emit editStarted(m_party);
        // Focus goes to the first box of partyFields(), the company.
        m_fields.first()->setFocus();
        return;
    }
    // "Save": posting the header writes the typed data back to the register and locks the block.
    m_buttonSaves = false;
    // When the header is not being edited there is nothing to post; refresh still runs.
    if (header.isActive() && header.isEditing()) {
        if (!runGuarded(m_prompter, [&header] { header.post(); }))
            m_buttonSaves = true;
    }
    refresh();
}

bool PartyBlock::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box blanks any contact it shows, which is the same state PickRecent and
    // showRecent leave it in.
    if (event->type() == QEvent::FocusOut && watched == m_recentBox && m_recentBox->currentIndex() >= 0)
        m_recentBox->setCurrentIndex(-1);
    // The event is not consumed; the base class decides.
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel::ui
