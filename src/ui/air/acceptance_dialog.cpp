/*
 * Builds the acceptance-check dialog from a list of findings and runs it modally. The constructor
 * sorts a copy of the findings by level, fills a three-column list, and wires Print Anyway to
 * accept and Go Back to reject. acceptFindings turns the dialog's result into a yes or no for the
 * print and skips the dialog entirely when there are no findings.
 */
#include "ui/air/acceptance_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

AcceptanceDialog::AcceptanceDialog(const std::vector<air::Finding>& findings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Acceptance Check"));
    const bool errors = air::hasErrors(findings);
    auto* text = new QLabel(errors ? QStringLiteral("An airline's acceptance clerk would reject this declaration. "
                                                    "Correct the errors before you print it.")
                                   : QStringLiteral("An airline's acceptance clerk may query this declaration."),
                            this);
    text->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("FindingsList"));
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHeaderLabels({QStringLiteral("Level"), QStringLiteral("Line"), QStringLiteral("What to do")});
    std::vector<air::Finding> ordered = findings;
    // stable_sort keeps findings of equal level in the order the check gave them; the order
    // between levels follows the FindingLevel values.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const air::Finding& a, const air::Finding& b) { return a.level < b.level; });
    for (const air::Finding& finding : ordered) {
        const bool error = finding.level == air::FindingLevel::Error;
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
    // Print Anyway is the only path to an accepted result.
    connect(m_printAnyway, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_goBack, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_printAnyway);
    buttons->addWidget(m_goBack);
    layout->addLayout(buttons);
    resize(640, 300);
}

bool acceptFindings(const std::vector<air::Finding>& findings, QWidget* parent)
{
    if (findings.empty())
        return true;
    AcceptanceDialog dialog(findings, parent);
    // Closing the window counts as a rejection, so the print goes on only through Print Anyway.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vantrel::ui
