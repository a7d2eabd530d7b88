/*
 * Builds the Preferences dialog: a General page of two inner tabs, which addGeneralPage can
 * extend, then one page per transport mode, the air mode's page being split into presets and
 * default text. Controls are found again by object name, so the names given while building,
 * including the per-mode names derived from each mode's short and menu names, are what showValues
 * and values read and write. The stored values are loaded at construction. OK gathers them, runs
 * checkPreferences and each added page's check, and only when none complains saves through
 * savePreferences and the added pages' store hooks, then applies the hint setting; a complaint or
 * save error shows a message and keeps the dialog open.
 */
#include "ui/shell/preferences_form.h"

#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/base/errors.h"
#include "core/base/transport_mode.h"
#include "core/base/prompter.h"
#include "core/security/password_policy.h"
#include "ui/shell/hint_filter.h"
#include "ui/shell/window_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// Creates a named check box under owner and adds it to the layout; an empty hint leaves the tool
// tip empty.
QCheckBox* addCheck(QWidget* owner, QVBoxLayout* layout, const QString& name, const QString& caption,
                    const QString& hint = {})
{
    auto* box = new QCheckBox(caption, owner);
    box->setObjectName(name);
    box->setToolTip(hint);
    layout->addWidget(box);
    return box;
}

// Adds a labelled row to a form layout; the edit gets the name, the label does not.
QLineEdit* addEdit(QWidget* owner, QFormLayout* layout, const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    layout->addRow(caption, edit);
    return edit;
}

// A word-wrapped caption above a plain-text box capped at 80 pixels high; only the text box is
// named and returned.
QPlainTextEdit* addText(QWidget* owner, QVBoxLayout* layout, const QString& name, const QString& label)
{
    auto* caption = new QLabel(label, owner);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto* text = new QPlainTextEdit(owner);
    text->setObjectName(name);
    text->setMaximumHeight(80);
    layout->addWidget(text);
    return text;
}

const QString kQuote = QStringLiteral("\"");

// The object names of a mode's controls: "EmergencyInfoIMO", "IncludeEmergencyInfoIMO",
// "IMOConsigneeAddInfo", "IMO_AppendDesc".
QString emergencyTextName(const TransportModeFacts& mode) { return QStringLiteral("EmergencyInfo") + mode.shortName; }
QString includeName(const TransportModeFacts& mode) { return QStringLiteral("IncludeEmergencyInfo") + mode.shortName; }
// Built from the mode's menu name rather than its short name, unlike the other three names.
QString consigneeName(const TransportModeFacts& mode) { return mode.preferences.menuName + QStringLiteral("ConsigneeAddInfo"); }
QString appendName(const TransportModeFacts& mode) { return mode.shortName + QStringLiteral("_AppendDesc"); }
// Shared by the air presets and the other modes' pages.
const QString kAppendHint = QStringLiteral(
    "If checked, whenever a PSN is added to a declaration, the corresponding description will be appended to the name.");

} // namespace

PreferencesDialog::PreferencesDialog(const data::Settings& settings, data::CachedSettings& cached, Prompter& prompter,
                                   QWidget* parent)
    : QDialog(parent), m_settings(settings), m_cached(cached), m_prompter(prompter)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PrefTab"));
    m_tabs->addTab(buildGeneral(), QStringLiteral("General"));
    for (const TransportModeFacts* mode : transportModes()) {
        // The air page has its presets besides what every mode's page holds.
        QWidget* page = mode->mode == TransportMode::Air ? buildAirPage(*mode) : buildModePage(*mode);
        // Mode tabs follow the order of transportModes(), after General at index 0, which
        // selectFirstPage and selectGeneralPage rely on.
        m_tabs->addTab(page, mode->preferences.tab);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // The default button takes Enter, so Enter runs acceptPreferences.
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // OK goes through acceptPreferences, which may refuse to close; Cancel closes with nothing
    // saved.
    connect(m_ok, &QPushButton::clicked, this, &PreferencesDialog::acceptPreferences);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addSpacing(8);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Values are shown only after every page is built, since showValues finds each control by
    // name.
    const PreferencesValues values = loadPreferences(settings);
    // The loaded rounding text stays fixed for the dialog's life and is passed to
    // correctRoundingEdit on every keystroke.
    m_storedRounding = values.roundingNumber;
    showValues(values);
    QLineEdit* rounding = edit(QStringLiteral("DecimalRoundingEdit"));
    // textEdited fires only for typing, not for setText, so neither showValues nor the correction
    // below starts this handler again.
    connect(rounding, &QLineEdit::textEdited, this, [this, rounding](const QString& typed) {
        const RoundingCorrection correction = correctRoundingEdit(typed, m_storedRounding);
        // The message, when there is one, is shown before the text is replaced, and the text is
        // replaced only when the correction differs from what was typed.
        if (!correction.message.isEmpty())
            m_prompter.ShowInfo(correction.message);
        if (correction.text != typed)
            rounding->setText(correction.text);
    });
    selectFirstPage();
    resizeToFit(this, QSize(560, 460));
}

QWidget* PreferencesDialog::buildGeneral()
{
    // Kept as a member so that added pages and selectGeneralPage can reach the General page's
    // inner tabs; addTab in the constructor gives it its parent.
    m_generalTabs = new QTabWidget;
    auto* program = new QWidget;
    auto* p = new QVBoxLayout(program);
    addCheck(program, p, "ShowHints",
             QStringLiteral("Show Hints.  (If checked, helpful hints appear when the mouse is held over buttons and other controls.)"));
    addCheck(program, p, "AllowFreeformAddr", QStringLiteral("Allow free form entry of shipper/consignee addresses."));
    auto* form = new QFormLayout;
    addEdit(program, form, "ContactPrefix", QStringLiteral("Contact Prefix (e.g., Attn: John Smith):"));
    addEdit(program, form, "PhoneAbbr", QStringLiteral("Abbreviation Prefix for a Phone Number:"));
    addEdit(program, form, "FaxAbbr", QStringLiteral("Abbreviation Prefix for a Fax Number:"));
    p->addLayout(form);
    addCheck(program, p, "ShowStartupForm",
             QStringLiteral("Show ") + kQuote + QStringLiteral("Va Rera Dazeziz") + kQuote
                 + QStringLiteral(" form at program startup."));
    addCheck(program, p, "PrintERFs",
             QStringLiteral("Always print Emergency Response Forms (ERF) when printing shipper's declarations."));
    auto* paperForm = new QFormLayout;
    // Keeps the paper list and the password spin box at their natural width instead of stretching
    // them across the form.
    paperForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* paper = new QComboBox(program);
    paper->setObjectName(QStringLiteral("PaperSize"));
    paper->addItems(kPaperSizes);
    paper->setToolTip(QStringLiteral("The paper every workstation of this installation prints declarations, "
                                     "emergency response forms and certifications on."));
    paperForm->addRow(QStringLiteral("Paper for printed documents:"), paper);
    m_passwordLength = new QSpinBox(program);
    m_passwordLength->setObjectName(QStringLiteral("MinimumPasswordLength"));
    // The policy's bounds limit the spin box; a stored length outside them is clamped by setValue
    // to the nearest bound.
    m_passwordLength->setRange(security::kLowestMinimumPasswordLength, security::kHighestMinimumPasswordLength);
    m_passwordLength->setToolTip(QStringLiteral("The fewest characters a new password of any user may have. Passwords "
                                                "already set keep working."));
    paperForm->addRow(QStringLiteral("Shortest password allowed (characters):"), m_passwordLength);
    p->addLayout(paperForm);
    p->addStretch();
    auto* company = new QWidget;
    auto* c = new QFormLayout(company);
    addEdit(company, c, "CompanyName", QStringLiteral("Specify Company Name:"));
    m_generalTabs->addTab(program, QStringLiteral("Program Settings"));
    m_generalTabs->addTab(company, QStringLiteral("Company Info"));
    return m_generalTabs;
}

QWidget* PreferencesDialog::buildAirPage(const TransportModeFacts& mode)
{
    auto* tabs = new QTabWidget;
    auto* presets = new QWidget;
    auto* p = new QVBoxLayout(presets);
    auto* form = new QFormLayout;
    addEdit(presets, form, "OverpackPrefixEdit", QStringLiteral("Overpack Prefix:"));
    addEdit(presets, form, "NumericAbbrEdit", QStringLiteral("Numeric Abbreviation:"));
    // Rounding takes a single character.
    addEdit(presets, form, "DecimalRoundingEdit", QStringLiteral("Decimal Rounding:"))->setMaxLength(1);
    m_entities = new QSpinBox(presets);
    m_entities->setObjectName(QStringLiteral("NoOfEntities"));
    // Between 1 and 25 names; a stored value outside that is clamped when shown.
    m_entities->setRange(1, 25);
    form->addRow(QStringLiteral("Display this number of Shipper/Consignee names in the dropdown lists."), m_entities);
    addEdit(presets, form, "VantrelNumber", QStringLiteral("Prefix for Vantrel Reference No.:"));
    p->addLayout(form);
    addCheck(presets, p, appendName(mode), QStringLiteral("Append Description to PSN for all DG's"), kAppendHint);
    addCheck(presets, p, QStringLiteral("SecondAddr"), QStringLiteral("Show 2nd Address (if any) on a separate line"),
             QStringLiteral("When checked, the contents of the second address field (if any) will be printed on a separate "
                            "line, instead of the default concatenation with the contents of the first address field."));
    addCheck(presets, p, QStringLiteral("ICAOMultipleSignatories"), QStringLiteral("Allow free form entry of signatory names"),
             QStringLiteral("This allows you to enter anyone's name as a signer of the current ICAO shipper's declaration."));
    p->addStretch();

    auto* defaults = new QWidget;
    auto* d = new QVBoxLayout(defaults);
    addCheck(defaults, d, QStringLiteral("Disclaimer"),
             QStringLiteral("Include statement ") + kQuote + QStringLiteral("Prepared in accordance with ICAO/IATA in the ")
                 + kQuote + QStringLiteral("Additional Handling Information") + kQuote
                 + QStringLiteral(" area of the shipper's declaration."));
    // The default-text tab carries the same per-mode controls that buildModePage makes, under the
    // same derived names, so showValues and values handle air like any other mode.
    addText(defaults, d, emergencyTextName(mode), mode.preferences.emergencyPrompt);
    addCheck(defaults, d, includeName(mode), mode.preferences.includeCaption);
    addCheck(defaults, d, QStringLiteral("ICAOAllowPopup"),
             QStringLiteral("Allow a popup to appear before printing the dec. so that this default text can be changed."));
    addCheck(defaults, d, consigneeName(mode),
             QStringLiteral("Include consignee additional information on the shipper's declaration."));
    d->addStretch();
    tabs->addTab(presets, QStringLiteral("Presets"));
    tabs->addTab(defaults, QStringLiteral("Default Text"));
    return tabs;
}

QWidget* PreferencesDialog::buildModePage(const TransportModeFacts& mode)
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    addText(page, l, emergencyTextName(mode), mode.preferences.emergencyPrompt);
    addCheck(page, l, includeName(mode), mode.preferences.includeCaption);
    addCheck(page, l, consigneeName(mode),
             QStringLiteral("Include consignee additional information on the shipper's declaration."));
    // Only modes that offer the option get the append box, and showValues and values check the
    // same flag before touching it.
    if (mode.preferences.offersAppendDescription)
        addCheck(page, l, appendName(mode), QStringLiteral("Append Description to PSN for all DG's"), kAppendHint);
    l->addStretch();
    return page;
}

// These three find a control by object name anywhere under the dialog; every name passed must be
// one built above, since callers use the result directly.
QLineEdit* PreferencesDialog::edit(const QString& name) const { return findChild<QLineEdit*>(name); }
QCheckBox* PreferencesDialog::check(const QString& name) const { return findChild<QCheckBox*>(name); }
QPlainTextEdit* PreferencesDialog::text(const QString& name) const { return findChild<QPlainTextEdit*>(name); }

// Writes each field into its control by name; per-mode values go to the mode named in each entry
// of v.modes, so a mode missing from v.modes keeps its controls as they were.
void PreferencesDialog::showValues(const PreferencesValues& v)
{
    check(QStringLiteral("ShowHints"))->setChecked(v.showHints);
    check(QStringLiteral("AllowFreeformAddr"))->setChecked(v.allowFreeformAddress);
    edit(QStringLiteral("ContactPrefix"))->setText(v.contactPrefix);
    edit(QStringLiteral("PhoneAbbr"))->setText(v.phoneAbbreviation);
    edit(QStringLiteral("FaxAbbr"))->setText(v.faxAbbreviation);
    check(QStringLiteral("ShowStartupForm"))->setChecked(v.showStartupForm);
    check(QStringLiteral("PrintERFs"))->setChecked(v.alwaysPrintErf);
    // On a non-editable combo box, setCurrentText selects only a text the list contains; any other
    // stored size leaves the current selection unchanged.
    findChild<QComboBox*>(QStringLiteral("PaperSize"))->setCurrentText(v.paperSize);
    m_passwordLength->setValue(v.minimumPasswordLength);
    edit(QStringLiteral("CompanyName"))->setText(v.companyName);
    edit(QStringLiteral("OverpackPrefixEdit"))->setText(v.overpackPrefix);
    edit(QStringLiteral("NumericAbbrEdit"))->setText(v.numberAbbreviation);
    // setText does not emit textEdited, so loading the rounding runs no correction and shows no
    // message.
    edit(QStringLiteral("DecimalRoundingEdit"))->setText(v.roundingNumber);
    m_entities->setValue(v.recentlyUsedEntities);
    edit(QStringLiteral("VantrelNumber"))->setText(v.referencePrefix);
    check(QStringLiteral("SecondAddr"))->setChecked(v.iataSecondAddressLine);
    check(QStringLiteral("ICAOMultipleSignatories"))->setChecked(v.iataMultipleSignatories);
    check(QStringLiteral("Disclaimer"))->setChecked(v.iataDisclaimer);
    check(QStringLiteral("ICAOAllowPopup"))->setChecked(v.iataEmergencyPopup);
    for (const ModePreferences& page : v.modes) {
        const TransportModeFacts& mode = transportModeFacts(page.mode);
        text(emergencyTextName(mode))->setPlainText(page.emergencyInfo);
        check(includeName(mode))->setChecked(page.includeEmergencyInfo);
        check(consigneeName(mode))->setChecked(page.consigneeInfo);
        if (mode.preferences.offersAppendDescription)
            check(appendName(mode))->setChecked(page.appendDescription);
    }
}

// Reads every control back into a fresh PreferencesValues; the modes come in transportModes()
// order, one entry each, whatever v.modes held when shown.
PreferencesValues PreferencesDialog::values() const
{
    PreferencesValues v;
    v.showHints = check(QStringLiteral("ShowHints"))->isChecked();
    v.allowFreeformAddress = check(QStringLiteral("AllowFreeformAddr"))->isChecked();
    v.contactPrefix = edit(QStringLiteral("ContactPrefix"))->text();
    v.phoneAbbreviation = edit(QStringLiteral("PhoneAbbr"))->text();
    v.faxAbbreviation = edit(QStringLiteral("FaxAbbr"))->text();
    v.showStartupForm = check(QStringLiteral("ShowStartupForm"))->isChecked();
    v.alwaysPrintErf = check(QStringLiteral("PrintERFs"))->isChecked();
    v.paperSize = findChild<QComboBox*>(QStringLiteral("PaperSize"))->currentText();
    v.minimumPasswordLength = m_passwordLength->value();
    v.companyName = edit(QStringLiteral("CompanyName"))->text();
    v.overpackPrefix = edit(QStringLiteral("OverpackPrefixEdit"))->text();
    v.numberAbbreviation = edit(QStringLiteral("NumericAbbrEdit"))->text();
    v.roundingNumber = edit(QStringLiteral("DecimalRoundingEdit"))->text();
    v.recentlyUsedEntities = m_entities->value();
    v.referencePrefix = edit(QStringLiteral("VantrelNumber"))->text();
    v.iataSecondAddressLine = check(QStringLiteral("SecondAddr"))->isChecked();
    v.iataMultipleSignatories = check(QStringLiteral("ICAOMultipleSignatories"))->isChecked();
    v.iataDisclaimer = check(QStringLiteral("Disclaimer"))->isChecked();
    v.iataEmergencyPopup = check(QStringLiteral("ICAOAllowPopup"))->isChecked();
    for (const TransportModeFacts* mode : transportModes()) {
        ModePreferences page;
        page.mode = mode->mode;
        page.emergencyInfo = text(emergencyTextName(*mode))->toPlainText();
        page.includeEmergencyInfo = check(includeName(*mode))->isChecked();
        page.consigneeInfo = check(consigneeName(*mode))->isChecked();
        // Modes without the option leave appendDescription at its ModePreferences default.
        if (mode->preferences.offersAppendDescription)
            page.appendDescription = check(appendName(*mode))->isChecked();
        v.modes.push_back(page);
    }
    return v;
}

void PreferencesDialog::selectFirstPage()
{
    // Resets both levels, since the inner General tabs keep their own current tab.
    m_tabs->setCurrentIndex(0);
    m_generalTabs->setCurrentIndex(0);
}

void PreferencesDialog::selectEmergencyInfo(TransportMode mode)
{
    // The mode's page, and on a page of pages the one with the emergency text.
    QWidget* text = this->text(emergencyTextName(transportModeFacts(mode)));
    // For air, the walk makes Default Text current inside the air page, then the air page current
    // in the outer tabs; for another mode, just its page. It stops at the outer tab widget.
    for (QWidget* page = text; page && page != m_tabs; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();   // a tab widget's pages stand in its stack
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

void PreferencesDialog::addGeneralPage(QWidget* page, const QString& title, AddedPage hooks)
{
    // The page follows Program Settings and Company Info; its hooks join acceptPreferences' check
    // and store steps in the order pages were added.
    m_generalTabs->addTab(page, title);
    m_addedPages.push_back(std::move(hooks));
}

void PreferencesDialog::selectGeneralPage(QWidget* page)
{
    // General is shown first, since its inner tabs are visible only there.
    m_tabs->setCurrentIndex(0);
    m_generalTabs->setCurrentWidget(page);
}

void PreferencesDialog::acceptPreferences()
{
    const PreferencesValues v = values();
    // checkPreferences runs first, and an added page's check runs only while no message has been
    // found, so the first complaint in that order wins.
    std::optional<QString> message = checkPreferences(v);
    for (const AddedPage& page : m_addedPages)
        if (!message && page.check)
            message = page.check();
    // Any complaint is shown as information and the dialog stays open with nothing saved.
    if (message) {
        m_prompter.ShowInfo(*message);
        return;
    }
    // savePreferences runs before the added pages' store hooks, so an Error from a hook comes
    // after the main values were saved; only Error is caught here, and the dialog stays open after
    // showing it.
    try {
        savePreferences(m_settings, v, m_cached);
        for (const AddedPage& page : m_addedPages)
            if (page.store)
                page.store();
    } catch (const Error& error) {
        m_prompter.ShowInfo(error.message());
        return;
    }
    // Hints change for the whole application only after a successful save.
    showHints(v.showHints);
    accept();
}

} // namespace vantrel::ui
