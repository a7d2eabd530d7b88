#include "ui/declaration/findings_dialog.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/forced_print.h"
#include "core/printing/print_dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

FindingsDialog::FindingsDialog(const declaration::DeclarationKind& kind, const security::TDGUser& user,
                               const std::vector<declaration::Finding>& findings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(kind.checkTitle);
    const bool errors = declaration::hasErrors(findings);
    auto* text = new QLabel(errors ? kind.checkRejects : kind.checkQueries, this);
    text->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("FindingsList"));
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHeaderLabels({QStringLiteral("Level"), QStringLiteral("Line"), QStringLiteral("What to do")});
    declaration::FindingList ordered;
    for (const declaration::Finding& finding : findings)
        ordered.add(finding);
    for (const declaration::Finding& finding : ordered.sorted()) {
        const bool error = finding.level == declaration::FindingLevel::Error;
        auto* item = new QTreeWidgetItem(m_list, {error ? QStringLiteral("Error") : QStringLiteral("Warning"),
                                                  finding.line > 0 ? QString::number(finding.line)
                                                                   : QStringLiteral("All"),
                                                  finding.message});
        item->setIcon(0, style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
        item->setToolTip(2, finding.message);
        item->setTextAlignment(1, Qt::AlignCenter);
    }
    m_list->header()->setStretchLastSection(true);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);

    m_printAnyway = new QPushButton(QStringLiteral("&Print Anyway"), this);
    m_printAnyway->setObjectName(QStringLiteral("PrintAnywayButton"));
    m_goBack = new QPushButton(QStringLiteral("&Go Back"), this);
    m_goBack->setObjectName(QStringLiteral("GoBackButton"));
    // With an error the safe answer is the default.
    (errors ? m_goBack : m_printAnyway)->setDefault(true);
    connect(m_printAnyway, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_goBack, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    if (errors) {
        const QString refusal = declaration::printDespiteErrorsRefusal(kind, user);
        if (refusal.isEmpty()) {
            m_reason = new QLineEdit(this);
            m_reason->setObjectName(QStringLiteral("ReasonEdit"));
            m_reason->setMaxLength(declaration::kAuditDetailWidth);
            m_reason->setPlaceholderText(QStringLiteral("Why it is printed anyway (kept in the declaration's history)"));
            auto* form = new QFormLayout;
            form->addRow(QStringLiteral("&Reason to print anyway:"), m_reason);
            layout->addLayout(form);
            m_printAnyway->setEnabled(false);
            connect(m_reason, &QLineEdit::textChanged, this,
                    [this](const QString& typed) { m_printAnyway->setEnabled(!typed.trimmed().isEmpty()); });
        } else {
            m_refusal = new QLabel(refusal, this);
            m_refusal->setObjectName(QStringLiteral("RefusalLabel"));
            m_refusal->setWordWrap(true);
            layout->addWidget(m_refusal);
            m_printAnyway->setEnabled(false);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_printAnyway);
    buttons->addWidget(m_goBack);
    layout->addLayout(buttons);
    resize(680, errors ? 360 : 300);
}

QString FindingsDialog::reason() const
{
    return m_reason ? m_reason->text().simplified() : QString();
}

std::optional<QString> askPrintDespiteFindings(const declaration::DeclarationKind& kind, const security::TDGUser& user,
                                               const std::vector<declaration::Finding>& findings, QWidget* parent)
{
    FindingsDialog dialog(kind, user, findings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.reason();
}

bool checkBeforePrinting(declaration::Declaration& declaration, printing::PrintDialogs* scripted, QWidget* parent)
{
    std::vector<declaration::Finding> findings;
    try {
        findings = declaration.CheckBeforePrinting();
    } catch (const Error& error) {
        declaration.prompter().ShowWarning(error.message());
        return false;
    }
    if (findings.empty())
        return true;
    const std::optional<QString> reason =
        scripted ? scripted->AskPrintDespiteFindings(declaration.kind(), declaration.user(), findings)
                 : askPrintDespiteFindings(declaration.kind(), declaration.user(), findings, parent);
    if (!reason)
        return false;
    try {
        declaration::passCheckBeforePrinting(declaration, findings, true, *reason, {});
    } catch (const Error& error) {
        declaration.prompter().ShowWarning(error.message());
        return false;
    }
    return true;
}

} // namespace vantrel::ui
