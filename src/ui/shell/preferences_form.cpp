#include "ui/shell/preferences_form.h"

#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/security/password_policy.h"
#include "ui/shell/hint_filter.h"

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

QCheckBox* addCheck(QWidget* owner, QVBoxLayout* layout, const char* name, const QString& caption,
                    const QString& hint = {})
{
    auto* box = new QCheckBox(caption, owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    layout->addWidget(box);
    return box;
}

QLineEdit* addEdit(QWidget* owner, QFormLayout* layout, const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    layout->addRow(caption, edit);
    return edit;
}

QPlainTextEdit* addText(QWidget* owner, QVBoxLayout* layout, const char* name, const QString& label)
{
    auto* caption = new QLabel(label, owner);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto* text = new QPlainTextEdit(owner);
    text->setObjectName(QString::fromLatin1(name));
    text->setMaximumHeight(80);
    layout->addWidget(text);
    return text;
}

const QString kQuote = QStringLiteral("\"");
const QString kAppendHint = QStringLiteral(
    "If checked, whenever a PSN is added to a declaration, the corresponding description will be appended to the name.");

} // namespace

TPreferencesForm::TPreferencesForm(const data::Settings& settings, data::CachedSettings& cached, Prompter& prompter,
                                   QWidget* parent)
    : QDialog(parent), m_settings(settings), m_cached(cached), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("Preferences"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PrefTab"));
    m_tabs->addTab(buildGeneral(), QStringLiteral("General"));
    m_tabs->addTab(buildIcao(), QStringLiteral("ICAO"));
    m_tabs->addTab(buildImo(), QStringLiteral("IMO"));
    m_tabs->addTab(buildCfr(), QStringLiteral("Road"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &TPreferencesForm::acceptPreferences);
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

    const PreferencesValues values = loadPreferences(settings);
    m_storedRounding = values.roundingNumber;
    showValues(values);
    QLineEdit* rounding = edit(QStringLiteral("DecimalRoundingEdit"));
    connect(rounding, &QLineEdit::textEdited, this, [this, rounding](const QString& typed) {
        const RoundingCorrection correction = correctRoundingEdit(typed, m_storedRounding);
        if (!correction.message.isEmpty())
            m_prompter.ShowInfo(correction.message);
        if (correction.text != typed)
            rounding->setText(correction.text);
    });
    selectPage(Page::First);
    resize(560, 460);
}

QWidget* TPreferencesForm::buildGeneral()
{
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
    paperForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* paper = new QComboBox(program);
    paper->setObjectName(QStringLiteral("PaperSize"));
    paper->addItems(kPaperSizes);
    paper->setToolTip(QStringLiteral("The paper every workstation of this installation prints declarations, "
                                     "emergency response forms and certifications on."));
    paperForm->addRow(QStringLiteral("Paper for printed documents:"), paper);
    m_passwordLength = new QSpinBox(program);
    m_passwordLength->setObjectName(QStringLiteral("MinimumPasswordLength"));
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

QWidget* TPreferencesForm::buildIcao()
{
    m_icaoTabs = new QTabWidget;
    auto* presets = new QWidget;
    auto* p = new QVBoxLayout(presets);
    auto* form = new QFormLayout;
    addEdit(presets, form, "OverpackPrefixEdit", QStringLiteral("Overpack Prefix:"));
    addEdit(presets, form, "NumericAbbrEdit", QStringLiteral("Numeric Abbreviation:"));
    addEdit(presets, form, "DecimalRoundingEdit", QStringLiteral("Decimal Rounding:"))->setMaxLength(1);
    m_entities = new QSpinBox(presets);
    m_entities->setObjectName(QStringLiteral("NoOfEntities"));
    m_entities->setRange(1, 25);
    form->addRow(QStringLiteral("Display this number of Shipper/Consignee names in the dropdown lists."), m_entities);
    addEdit(presets, form, "VantrelNumber", QStringLiteral("Prefix for Vantrel Reference No.:"));
    p->addLayout(form);
    addCheck(presets, p, "IATA_AppendDesc", QStringLiteral("Append Description to PSN for all DG's"), kAppendHint);
    addCheck(presets, p, "SecondAddr", QStringLiteral("Show 2nd Address (if any) on a separate line"),
             QStringLiteral("When checked, the contents of the second address field (if any) will be printed on a separate "
                            "line, instead of the default concatenation with the contents of the first address field."));
    addCheck(presets, p, "ICAOMultipleSignatories", QStringLiteral("Allow free form entry of signatory names"),
             QStringLiteral("This allows you to enter anyone's name as a signer of the current ICAO shipper's declaration."));
    p->addStretch();

    auto* defaults = new QWidget;
    auto* d = new QVBoxLayout(defaults);
    addCheck(defaults, d, "Disclaimer",
             QStringLiteral("Include statement ") + kQuote + QStringLiteral("Prepared in accordance with ICAO/IATA in the ")
                 + kQuote + QStringLiteral("Additional Handling Information") + kQuote
                 + QStringLiteral(" area of the shipper's declaration."));
    addText(defaults, d, "EmergencyInfoIATA",
            QStringLiteral("If you would like emergency contact information to be added to the ") + kQuote
                + QStringLiteral("Additional Handling Information") + kQuote
                + QStringLiteral(" area of the shipper's declaration, type it in here."));
    addCheck(defaults, d, "IncludeEmergencyInfoIATA", QStringLiteral("Include above text by default in the shipper's dec."));
    addCheck(defaults, d, "ICAOAllowPopup",
             QStringLiteral("Allow a popup to appear before printing the dec. so that this default text can be changed."));
    addCheck(defaults, d, "ICAOConsigneeAddInfo",
             QStringLiteral("Include consignee additional information on the shipper's declaration."));
    d->addStretch();
    m_icaoTabs->addTab(presets, QStringLiteral("Presets"));
    m_icaoTabs->addTab(defaults, QStringLiteral("Default Text"));
    return m_icaoTabs;
}

QWidget* TPreferencesForm::buildImo()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    addText(page, l, "EmergencyInfoIMO",
            QStringLiteral("Emergency contact information can be added to the Additional Handling Information area of the "
                           "shipper's declaration automatically.  If you would like this done, type in your information "
                           "below and check the box to have this included."));
    addCheck(page, l, "IncludeEmergencyInfoIMO", QStringLiteral("Include this text by default in the printout."));
    addCheck(page, l, "IMOConsigneeAddInfo",
             QStringLiteral("Include consignee additional information on the shipper's declaration."));
    addCheck(page, l, "IMO_AppendDesc", QStringLiteral("Append Description to PSN for all DG's"), kAppendHint);
    l->addStretch();
    return page;
}

QWidget* TPreferencesForm::buildCfr()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    addText(page, l, "EmergencyInfoCFR",
            QStringLiteral("An Emergency Response contact number can be automatically added to the Shipper's Declaration.  "
                           "If you would like this done, type in your information below and check the box to have this "
                           "included.  (You can alter this information on each individual Shipper's Declaration when it "
                           "is first made up.)"));
    addCheck(page, l, "IncludeEmergencyInfoCFR", QStringLiteral("Include this text by default in the printout."));
    addCheck(page, l, "CFRConsigneeAddInfo",
             QStringLiteral("Include consignee additional information on the shipper's declaration."));
    l->addStretch();
    return page;
}

QLineEdit* TPreferencesForm::edit(const QString& name) const { return findChild<QLineEdit*>(name); }
QCheckBox* TPreferencesForm::check(const QString& name) const { return findChild<QCheckBox*>(name); }
QPlainTextEdit* TPreferencesForm::text(const QString& name) const { return findChild<QPlainTextEdit*>(name); }

void TPreferencesForm::showValues(const PreferencesValues& v)
{
    check(QStringLiteral("ShowHints"))->setChecked(v.showHints);
    check(QStringLiteral("AllowFreeformAddr"))->setChecked(v.allowFreeformAddress);
    edit(QStringLiteral("ContactPrefix"))->setText(v.contactPrefix);
    edit(QStringLiteral("PhoneAbbr"))->setText(v.phoneAbbreviation);
    edit(QStringLiteral("FaxAbbr"))->setText(v.faxAbbreviation);
    check(QStringLiteral("ShowStartupForm"))->setChecked(v.showStartupForm);
    check(QStringLiteral("PrintERFs"))->setChecked(v.alwaysPrintErf);
    findChild<QComboBox*>(QStringLiteral("PaperSize"))->setCurrentText(v.paperSize);
    m_passwordLength->setValue(v.minimumPasswordLength);
    edit(QStringLiteral("CompanyName"))->setText(v.companyName);
    edit(QStringLiteral("OverpackPrefixEdit"))->setText(v.overpackPrefix);
    edit(QStringLiteral("NumericAbbrEdit"))->setText(v.numberAbbreviation);
    edit(QStringLiteral("DecimalRoundingEdit"))->setText(v.roundingNumber);
    m_entities->setValue(v.recentlyUsedEntities);
    edit(QStringLiteral("VantrelNumber"))->setText(v.referencePrefix);
    check(QStringLiteral("IATA_AppendDesc"))->setChecked(v.iataAppendDescription);
    check(QStringLiteral("SecondAddr"))->setChecked(v.iataSecondAddressLine);
    check(QStringLiteral("ICAOMultipleSignatories"))->setChecked(v.iataMultipleSignatories);
    check(QStringLiteral("Disclaimer"))->setChecked(v.iataDisclaimer);
    text(QStringLiteral("EmergencyInfoIATA"))->setPlainText(v.iataEmergencyInfo);
    check(QStringLiteral("IncludeEmergencyInfoIATA"))->setChecked(v.iataIncludeEmergencyInfo);
    check(QStringLiteral("ICAOAllowPopup"))->setChecked(v.iataEmergencyPopup);
    check(QStringLiteral("ICAOConsigneeAddInfo"))->setChecked(v.iataConsigneeInfo);
    text(QStringLiteral("EmergencyInfoIMO"))->setPlainText(v.imoEmergencyInfo);
    check(QStringLiteral("IncludeEmergencyInfoIMO"))->setChecked(v.imoIncludeEmergencyInfo);
    check(QStringLiteral("IMOConsigneeAddInfo"))->setChecked(v.imoConsigneeInfo);
    check(QStringLiteral("IMO_AppendDesc"))->setChecked(v.imoAppendDescription);
    text(QStringLiteral("EmergencyInfoCFR"))->setPlainText(v.cfrEmergencyInfo);
    check(QStringLiteral("IncludeEmergencyInfoCFR"))->setChecked(v.cfrIncludeEmergencyInfo);
    check(QStringLiteral("CFRConsigneeAddInfo"))->setChecked(v.cfrConsigneeInfo);
}

PreferencesValues TPreferencesForm::values() const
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
    v.iataAppendDescription = check(QStringLiteral("IATA_AppendDesc"))->isChecked();
    v.iataSecondAddressLine = check(QStringLiteral("SecondAddr"))->isChecked();
    v.iataMultipleSignatories = check(QStringLiteral("ICAOMultipleSignatories"))->isChecked();
    v.iataDisclaimer = check(QStringLiteral("Disclaimer"))->isChecked();
    v.iataEmergencyInfo = text(QStringLiteral("EmergencyInfoIATA"))->toPlainText();
    v.iataIncludeEmergencyInfo = check(QStringLiteral("IncludeEmergencyInfoIATA"))->isChecked();
    v.iataEmergencyPopup = check(QStringLiteral("ICAOAllowPopup"))->isChecked();
    v.iataConsigneeInfo = check(QStringLiteral("ICAOConsigneeAddInfo"))->isChecked();
    v.imoEmergencyInfo = text(QStringLiteral("EmergencyInfoIMO"))->toPlainText();
    v.imoIncludeEmergencyInfo = check(QStringLiteral("IncludeEmergencyInfoIMO"))->isChecked();
    v.imoConsigneeInfo = check(QStringLiteral("IMOConsigneeAddInfo"))->isChecked();
    v.imoAppendDescription = check(QStringLiteral("IMO_AppendDesc"))->isChecked();
    v.cfrEmergencyInfo = text(QStringLiteral("EmergencyInfoCFR"))->toPlainText();
    v.cfrIncludeEmergencyInfo = check(QStringLiteral("IncludeEmergencyInfoCFR"))->isChecked();
    v.cfrConsigneeInfo = check(QStringLiteral("CFRConsigneeAddInfo"))->isChecked();
    return v;
}

void TPreferencesForm::selectPage(Page page)
{
    switch (page) {
    case Page::First:
        m_tabs->setCurrentIndex(0);
        m_generalTabs->setCurrentIndex(0);
        break;
    case Page::IcaoDefaultText:
        m_tabs->setCurrentIndex(1);
        m_icaoTabs->setCurrentIndex(1);
        break;
    case Page::Imo:
        m_tabs->setCurrentIndex(2);
        break;
    case Page::Cfr:
        m_tabs->setCurrentIndex(3);
        break;
    }
}

void TPreferencesForm::acceptPreferences()
{
    const PreferencesValues v = values();
    if (const std::optional<QString> message = checkPreferences(v)) {
        m_prompter.ShowInfo(*message);
        return;
    }
    try {
        savePreferences(m_settings, v, m_cached);
    } catch (const Error& error) {
        m_prompter.ShowInfo(error.message());
        return;
    }
    showHints(v.showHints);
    accept();
}

} // namespace vantrel::ui
