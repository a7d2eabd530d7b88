/*
 * Shows the findings of the check before printing and decides whether the print goes on. The
 * dialog sorts the findings through FindingList, lists them as level, line and message rows, and
 * wires Print Anyway to accept and Go Back to reject. When any finding is an error,
 * printDespiteErrorsRefusal decides between a reason box that gates Print Anyway and a refusal
 * label that leaves it disabled. askPrintDespiteFindings runs the dialog modally and turns its
 * answer into an optional reason; checkBeforePrinting runs the declaration's check, asks through
 * the scripted dialogs or this dialog, and records the pass with passCheckBeforePrinting.
 */
#include "ui/declaration/findings_dialog.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/forced_print.h"
#include "core/printing/print_dialogs.h"
#include "ui/shell/window_fit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

FindingsDialog::FindingsDialog(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                               const std::vector<declaration::Finding>& findings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(kind.checkTitle);
    // Whether there are errors picks the introductory text, the default button, the extra row
    // under the list and the starting height of 360 instead of 300.
    const bool errors = declaration::hasErrors(findings);
    auto* text = new QLabel(errors ? kind.checkRejects : kind.checkQueries, this);
    text->setWordWrap(true);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("FindingsList"));
    m_list->setColumnCount(3);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Level"), QStringLiteral("Line"), QStringLiteral("What to do")});
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(false);
    m_list->setWordWrap(true);   // a message is read whole, on as many lines as it takes
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    // The findings go through FindingList so the rows appear in its sorted order rather than the
    // order they were given in.
    declaration::FindingList ordered;
    for (const declaration::Finding& finding : findings)
        ordered.add(finding);
    const std::vector<declaration::Finding> rows = ordered.sorted();
    m_list->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const declaration::Finding& finding = rows[size_t(row)];
        const bool error = finding.level == declaration::FindingLevel::Error;
        auto* level = new QTableWidgetItem(style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                                       : QStyle::SP_MessageBoxWarning),
                                           error ? QStringLiteral("Error") : QStringLiteral("Warning"));
        level->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A line of zero or less means the finding concerns no single line and is shown as "All".
        auto* line = new QTableWidgetItem(finding.line > 0 ? QString::number(finding.line) : QStringLiteral("All"));
        line->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* message = new QTableWidgetItem(finding.message);
        message->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_list->setItem(row, 0, level);
        m_list->setItem(row, 1, line);
        m_list->setItem(row, 2, message);
    }
    // Level and line fit their contents while the message column takes the remaining width, so
    // only the message wraps.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The rows grow with their message whenever the column's width changes.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, m_list, [this](int column) {
        // Only the message column's width changes row heights, so resizes of the other columns are
        // ignored.
        if (column == 2)
            m_list->resizeRowsToContents();
    });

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
        // An empty refusal means the user may pass the errors: Print Anyway starts disabled and
        // turns on once the reason holds non-blank text, so "   " keeps it off.
        if (refusal.isEmpty()) {
            m_reason = new QLineEdit(this);
            m_reason->setObjectName(QStringLiteral("ReasonEdit"));
            // The reason is capped at kAuditDetailWidth characters.
            m_reason->setMaxLength(declaration::kAuditDetailWidth);
            m_reason->setPlaceholderText(QStringLiteral("Why it is printed anyway (kept in the declaration's history)"));
            auto* form = new QFormLayout;
            form->addRow(QStringLiteral("&Reason to print anyway:"), m_reason);
            layout->addLayout(form);
            m_printAnyway->setEnabled(false);
            connect(m_reason, &QLineEdit::textChanged, this,
                    [this](const QString& typed) { m_printAnyway->setEnabled(!typed.trimmed().isEmpty()); });
        } else {
            // With a refusal, Print Anyway stays disabled for the dialog's life, leaving Go Back
            // or closing the dialog as the only answers.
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
    resizeToFit(this, QSize(680, errors ? 360 : 300));
}

void FindingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rows take their height from the width the messages have once shown.
    m_list->resizeRowsToContents();
}

QString FindingsDialog::reason() const
{
    // simplified trims the ends and collapses inner runs of whitespace, so "  too   late " becomes
    // "too late"; without a reason box the answer is an empty string.
    return m_reason ? m_reason->text().simplified() : QString();
}

std::optional<QString> askPrintDespiteFindings(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                                               const std::vector<declaration::Finding>& findings, QWidget* parent)
{
    FindingsDialog dialog(kind, user, findings, parent);
    // Go Back or closing the dialog rejects and gives nullopt; acceptance gives the reason, which
    // is empty when only warnings were shown.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.reason();
}

bool checkBeforePrinting(declaration::Declaration& declaration, printing::PrintDialogs* scripted, QWidget* parent)
{
    std::vector<declaration::Finding> findings;
    // A check that throws shows its message as a warning and stops the print.
    try {
        findings = declaration.CheckBeforePrinting();
    } catch (const Error& error) {
        declaration.prompter().ShowWarning(error.message());
        return false;
    }
    // Without findings the print goes on with nothing asked and nothing recorded.
    if (findings.empty())
        return true;
    // When scripted dialogs are given, they answer in place of the modal dialog, which is then
    // never shown.
    const std::optional<QString> reason =
        scripted ? scripted->AskPrintDespiteFindings(declaration.kind(), declaration.user(), findings)
                 : askPrintDespiteFindings(declaration.kind(), declaration.user(), findings, parent);
    if (!reason)
        return false;
    try {
        // The pass and its reason are recorded before the print goes on; if recording throws, the
        // warning is shown and the print stops.
        declaration::passCheckBeforePrinting(declaration, findings, true, *reason, {});
    } catch (const Error& error) {
        declaration.prompter().ShowWarning(error.message());
        return false;
    }
    return true;
}

} // namespace vantrel::ui
