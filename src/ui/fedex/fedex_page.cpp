/*
 * Builds one page of a FedEx waybill wizard from the page's field list and keeps the widgets and
 * the waybill record in step. Fields are laid into side-by-side form columns, and each input is
 * stored in a map keyed by its column (m_flags, m_inverse, m_texts, m_dates) or a dedicated
 * member. LoadFromRow and loadCommodities copy record values into the widgets. User edits go back
 * to m_waybill under runGuarded through flagClicked, textEdited and the date and grid handlers.
 * m_loading stops handlers from writing back values the page is loading itself. Enter fills the
 * shipper and shipment extras and sets focus, and Leave hands them back and posts pending changes.
 */
#include "ui/fedex/fedex_page.h"

#include "core/base/date_text.h"
#include "core/data/column_widths.h"
#include "core/data/locale_lists.h"
#include "core/fedex/fedex_columns.h"
#include "core/fedex/fedex_waybill.h"
#include "ui/shell/error_guard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

namespace {

// This is the table name used to look up customer column widths for text boxes.
const QString kWaybillTable = QStringLiteral("FedExWaybill");

QLabel* sectionLabel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

FedExPage::FedExPage(const fedex::WizardPage& page, fedex::FedExWaybill& waybill, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_page(page), m_waybill(waybill), m_prompter(prompter)
{
    setObjectName(page.name);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);
    outer->addLayout(columns, 1);
    // Says why a typed value stopped short: the box on the form holds no more.
    m_fitNote = new QLabel(this);
    m_fitNote->setObjectName(QStringLiteral("FitNote"));
    m_fitNote->setWordWrap(true);
    m_fitNote->setStyleSheet(QStringLiteral("color: #a03000;"));
    m_fitNote->setVisible(false);
    outer->addWidget(m_fitNote);
    QFormLayout* form = nullptr;
    // Each ColumnBreak adds another form with equal stretch. form always points at the newest one,
    // so later rows go into it.
    const auto newColumn = [&] {
        form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setVerticalSpacing(3);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        columns->addLayout(form, 1);
    };
    newColumn();
    for (const fedex::PageField& field : page.fields) {
        switch (field.kind) {
        case fedex::FieldKind::ColumnBreak:
            newColumn();
            break;
        case fedex::FieldKind::Section:
            form->addRow(sectionLabel(field.caption, this));
            break;
        case fedex::FieldKind::Note: {
            auto* note = new QLabel(field.caption, this);
            note->setWordWrap(true);
            form->addRow(note);
            break;
        }
        case fedex::FieldKind::Flag:
        case fedex::FieldKind::BlockShipper:
        case fedex::FieldKind::WeightUnits:
        case fedex::FieldKind::MeasureUnits:
        case fedex::FieldKind::Commodities:
            form->addRow(buildField(field, this));
            break;
        case fedex::FieldKind::CurrencyCountry: {
            // The question is longer than the column: it stands above its list.
            auto* question = new QLabel(field.caption.trimmed(), this);
            question->setWordWrap(true);
            form->addRow(question);
            form->addRow(buildField(field, this));
            break;
        }
        // A field with no caption still gets an empty label, which keeps it in the field column.
        default:
            if (field.caption.isEmpty())
                form->addRow(QString(), buildField(field, this));
            else
                form->addRow(field.caption, buildField(field, this));
            break;
        }
    }
    // Waybill state and row changes reload the simple widgets, while a reset of the detail lines
    // reloads only the commodity grid.
    connect(&m_waybill.waybill(), &data::RecordSet::stateChanged, this, [this] { LoadFromRow(); });
    connect(&m_waybill.waybill(), &data::RecordSet::rowChanged, this, [this] { LoadFromRow(); });
    connect(&m_waybill.details(), &data::RecordSet::rowsReset, this, [this] { loadCommodities(); });
    // Read-only is applied after every widget exists. LoadFromRow still fills the values.
    if (!m_waybill.mayChange())
        showReadOnly();
    LoadFromRow();
}

void FedExPage::showReadOnly()
{
    // The values stay readable; only what the user may change takes input.
    for (QAbstractButton* box : m_flags)
        box->setEnabled(false);
    for (QAbstractButton* box : m_inverse)
        box->setEnabled(false);
    for (QLineEdit* edit : m_texts)
        edit->setReadOnly(true);
    for (QDateEdit* date : m_dates)
        date->setReadOnly(true);
    if (m_blockShipper)
        m_blockShipper->setEnabled(false);
    if (m_currencyCountry)
        m_currencyCountry->setEnabled(false);
    if (m_commodities)
        m_commodities->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QWidget* FedExPage::buildField(const fedex::PageField& field, QWidget* parent)
{
    switch (field.kind) {
    case fedex::FieldKind::Flag: {
        // A box of a group that allows one choice is an option button; a
        // second click clears it (the group may be left empty), and the
        // waybill clears the others of its group.
        const std::vector<QStringList>& groups = fedex::exclusiveGroups(m_waybill.form());
        // One QButtonGroup is shared per exclusive group and created on first use. For example,
        // with a field in groups[2] and m_choiceGroups empty, the vector is resized to three nulls
        // and slot 2 gets a new group.
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&field](const QStringList& columns) { return columns.contains(field.column); });
        QAbstractButton* box = nullptr;
        if (group == groups.end()) {
            box = new QCheckBox(field.caption, parent);
        } else {
            auto* option = new QRadioButton(field.caption, parent);
            // Both the button and the group are non-exclusive, so clicking a checked option
            // unchecks it. The waybill clears the rest of the group, and LoadFromRow shows the
            // result.
            option->setAutoExclusive(false);
            const std::size_t index = std::size_t(group - groups.begin());
            if (m_choiceGroups.size() <= index)
                m_choiceGroups.resize(index + 1, nullptr);
            if (!m_choiceGroups[index]) {
                m_choiceGroups[index] = new QButtonGroup(this);
                m_choiceGroups[index]->setExclusive(false);
            }
            m_choiceGroups[index]->addButton(option);
            box = option;
        }
        box->setObjectName(field.column);
        m_flags.insert(field.column, box);
        connect(box, &QAbstractButton::clicked, this, [this, column = field.column](bool checked) { flagClicked(column, checked); });
        return box;
    }
    case fedex::FieldKind::BlockShipper:
        m_blockShipper = new QCheckBox(field.caption, parent);
        m_blockShipper->setObjectName(QStringLiteral("BlockShipperAddress"));
        return m_blockShipper;
    case fedex::FieldKind::WeightUnits:
    case fedex::FieldKind::MeasureUnits: {
        QWidget* row = nullptr;
        // unitBoxes sets row through its reference parameter.
        if (field.kind == fedex::FieldKind::WeightUnits)
            unitBoxes(fedex::WaybillColumn::MetricWeight, QStringLiteral("lb."), QStringLiteral("kg"), parent, row);
        else
            unitBoxes(fedex::WaybillColumn::MetricMeasure, QStringLiteral("in."), QStringLiteral("cm"), parent, row);
        return row;
    }
    case fedex::FieldKind::Date: {
        auto* date = new QDateEdit(parent);
        date->setObjectName(field.column);
        date->setCalendarPopup(true);
        date->setDisplayFormat(displayDateFormat());
        m_dates.insert(field.column, date);
        // setDate in LoadFromRow also emits dateChanged, so the m_loading check keeps loads from
        // being written back. The date is stored at midnight.
        connect(date, &QDateEdit::dateChanged, this, [this, column = field.column](const QDate& value) {
            if (!m_loading)
                runGuarded(m_prompter, [&] { m_waybill.SetText(column, QDateTime(value, QTime(0, 0))); });
        });
        return date;
    }
    case fedex::FieldKind::Commodities: {
        // The grid is fixed at kCommodityLines rows by one column per commodity field, whatever
        // the details hold.
        m_commodities = new QTableWidget(fedex::kCommodityLines, int(fedex::commodityFields().size()), parent);
        m_commodities->setObjectName(QStringLiteral("CommodityGrid"));
        QStringList headers;
        for (const fedex::CommodityField& column : fedex::commodityFields())
            headers << column.caption;
        m_commodities->setHorizontalHeaderLabels(headers);
        m_commodities->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_commodities->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        m_commodities->verticalHeader()->setDefaultSectionSize(20);
        // Seven 20-pixel rows plus 6 gives a minimum height of 146 pixels.
        m_commodities->setMinimumHeight(20 * 7 + 6);
        m_commodities->setMinimumWidth(560);
        // Filling items in loadCommodities emits cellChanged, hence the m_loading check. Waybill
        // line numbers start at 1, hence row + 1, and an empty cell stores null. The grid is
        // reloaded afterwards so it shows what was actually stored, even if the write failed.
        connect(m_commodities, &QTableWidget::cellChanged, this, [this](int row, int column) {
            if (m_loading)
                return;
            const QString name = fedex::commodityFields().at(column).column;
            const QString text = m_commodities->item(row, column)->text();
            runGuarded(m_prompter, [&] {
                m_waybill.SetCommodity(row + 1, name, text.isEmpty() ? QVariant() : QVariant(text));
                // The line and the declared value it sums to are stored together, or neither.
                m_waybill.PostPending();
            });
            loadCommodities();
        });
        loadCommodities();
        return m_commodities;
    }
    case fedex::FieldKind::CurrencyCountry: {
        m_currencyCountry = new QComboBox(parent);
        m_currencyCountry->setObjectName(QStringLiteral("CurrencyCountry"));
        return m_currencyCountry;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(field.column);
        // The box is capped only when the customer table defines a width for the column.
        if (const std::optional<int> width = data::customerColumnWidth(kWaybillTable, field.column))
            edit->setMaxLength(*width);
        if (field.kind == fedex::FieldKind::Number)
            edit->setValidator(new QDoubleValidator(0, 1e6, 2, edit));
        else
            edit->setMinimumWidth(24 * edit->fontMetrics().averageCharWidth());   // a name shows whole
        m_texts.insert(field.column, edit);
        connect(edit, &QLineEdit::textEdited, this, [this, column = field.column](const QString& text) { textEdited(column, text); });
        return edit;
    }
    }
}

// The two buttons share an exclusive QButtonGroup. zero is stored under the column in m_inverse
// and one under the same column in m_flags, so LoadFromRow checks one for a nonzero value and zero
// for zero.
void FedExPage::unitBoxes(const QString& column, const QString& zeroCaption, const QString& oneCaption, QWidget* parent,
                           QWidget*& row)
{
    row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // One of the two units, always.
    auto* zero = new QRadioButton(zeroCaption, row);
    auto* one = new QRadioButton(oneCaption, row);
    auto* units = new QButtonGroup(row);
    units->addButton(zero);
    units->addButton(one);
    zero->setObjectName(column + QStringLiteral("Inverse"));
    one->setObjectName(column);
    layout->addWidget(zero);
    layout->addWidget(one);
    layout->addStretch();
    m_inverse.insert(column, zero);
    m_flags.insert(column, one);
    connect(one, &QRadioButton::clicked, this, [this, column](bool checked) { flagClicked(column, checked); });
    // "lb." and "in." write the inverse: the two buttons always show opposite states.
    connect(zero, &QRadioButton::clicked, this, [this, column](bool checked) { flagClicked(column, !checked); });
}

void FedExPage::flagClicked(const QString& column, bool checked)
{
    runGuarded(m_prompter, [&] { m_waybill.SetFlag(column, checked); });
    LoadFromRow();
}

void FedExPage::textEdited(const QString& column, const QString& text)
{
    // For example, if 30 characters are typed and FittingText keeps 25, the note appears, the 25
    // are stored, whole becomes false, and the beep and reload cut the box to the stored text.
    bool whole = true;
    QString kept = text;
    runGuarded(m_prompter, [&] {
        // Typing stops where the value would no longer fit its box on the form, even at its smallest size.
        kept = m_waybill.FittingText(column, text);
        if (kept != text) {
            m_fitNote->setText(m_waybill.TooLongMessage(column, text));
            m_fitNote->setVisible(true);
        } else {
            m_fitNote->setVisible(false);
        }
        // An empty kept text is stored as null.
        whole = m_waybill.SetText(column, kept.isEmpty() ? QVariant() : QVariant(kept)) && kept == text;
    });
    if (!whole) {
        QApplication::beep();
        LoadFromRow();
    }
}

void FedExPage::LoadFromRow()
{
    // setDate emits dateChanged, and the flag handlers call back into this method, so the guard
    // stops a load from nesting or writing itself back.
    if (m_loading)
        return;
    m_loading = true;
    const data::RecordSet& row = m_waybill.waybill();
    for (auto it = m_flags.begin(); it != m_flags.end(); ++it)
        it.value()->setChecked(row.value(it.key()).toInt() != 0);
    for (auto it = m_inverse.begin(); it != m_inverse.end(); ++it)
        it.value()->setChecked(row.value(it.key()).toInt() == 0);
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        const QString text = row.value(it.key()).toString();
        // The text is set only when it differs, which leaves the cursor alone in a box whose text
        // already matches.
        if (it.value()->text() != text)
            it.value()->setText(text);
        // A text box that has an enabling flag is enabled only while that flag is nonzero.
        const QString enabling = fedex::enablingFlag(it.key());
        if (!enabling.isEmpty())
            it.value()->setEnabled(row.value(enabling).toInt() != 0);
    }
    for (auto it = m_dates.begin(); it != m_dates.end(); ++it) {
        const QDate date = row.value(it.key()).toDateTime().date();
        // A null or invalid date shows as today, because QDateEdit cannot be empty. Nothing is
        // written, since m_loading is set.
        it.value()->setDate(date.isValid() ? date : QDate::currentDate());
    }
    m_loading = false;
}

void FedExPage::loadCommodities()
{
    if (!m_commodities)
        return;
    // The previous value is restored rather than cleared, so a call made during another load does
    // not end that load's guard early.
    const bool wasLoading = m_loading;
    m_loading = true;
    const data::RecordSet& lines = m_waybill.details();
    const auto& fields = fedex::commodityFields();
    for (int row = 0; row < fedex::kCommodityLines; ++row)
        for (int column = 0; column < int(fields.size()); ++column) {
            // Grid rows past the record count are blanked, and items are created the first time a
            // cell is filled.
            const QString text = row < lines.recordCount() ? lines.valueAt(row, fields.at(column).column).toString() : QString();
            if (QTableWidgetItem* item = m_commodities->item(row, column))
                item->setText(text);
            else
                m_commodities->setItem(row, column, new QTableWidgetItem(text));
        }
    m_loading = wasLoading;
}

void FedExPage::Enter()
{
    runGuarded(m_prompter, [&] {
        // The shipper box takes the value EnterShipperPage returns. The country list is filled
        // only once, and MatchFixedString matches case-insensitively, while an unknown country
        // gives index -1, which leaves nothing selected.
        if (m_page.isShipperPage && m_blockShipper)
            m_blockShipper->setChecked(m_waybill.EnterShipperPage());
        if (m_page.isShipmentPage && m_currencyCountry) {
            if (m_currencyCountry->count() == 0)
                m_currencyCountry->addItems(data::GetCountryNames(false));
            const int index = m_currencyCountry->findText(m_waybill.CurrencyCountry(), Qt::MatchFixedString);
            m_currencyCountry->setCurrentIndex(index);
        }
    });
    LoadFromRow();
    // The shipper page starts at the taxes of a domestic waybill, else at the date.
    QWidget* first = nullptr;
    // Without a Freight box or any date box, focus simply moves to the next child.
    if (m_page.isShipperPage)
        first = m_texts.value(fedex::WaybillColumn::Freight);
    if (!first && !m_dates.isEmpty())
        first = m_dates.begin().value();
    if (first)
        first->setFocus();
    else
        focusNextChild();
}

bool FedExPage::Leave()
{
    // This returns runGuarded's result, which is false when any step failed.
    return runGuarded(m_prompter, [&] {
        if (m_page.isShipperPage && m_blockShipper)
            m_waybill.LeaveShipperPage(m_blockShipper->isChecked());
        if (m_page.isShipmentPage && m_currencyCountry)
            m_waybill.LeaveShipmentPage(m_currencyCountry->currentText());
        m_waybill.PostPending();
    });
}

} // namespace vantrel::ui
