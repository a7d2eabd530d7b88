/*
 * Builds a modal question dialog: a white, word-wrapped label fills the space above a fixed-height
 * button panel. The buttons sit outside any layout, so placeButtons recomputes their horizontal
 * places whenever the panel is resized (caught by the event filter) and each time the dialog is
 * shown. Each button ends exec() with the result set through setButtonResults, which defaults to
 * Accepted, Rejected and Accepted. Every show centres the dialog on the primary screen's available
 * area.
 */
#include "ui/shell/prompt_dialog.h"
#include "ui/shell/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vantrel::ui {

// Custom window hints with only the title hint added ask for a title bar without a close button.
PromptDialog::PromptDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Attention!"));
    setModal(true);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setAutoFillBackground(true);
    m_info->setMargin(12);
    QPalette palette = m_info->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_info->setPalette(palette);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setMinimumHeight(44);
    m_yes = new QPushButton(QStringLiteral("&Yes"), m_buttonPanel);
    m_no = new QPushButton(QStringLiteral("&No"), m_buttonPanel);
    m_ok = new QPushButton(QStringLiteral("OK"), m_buttonPanel);
    m_ok->hide();
    // Each button keeps its size hint and sits 8 pixels below the panel's top; the x given here is
    // overwritten by placeButtons.
    for (QPushButton* button : {m_yes, m_no, m_ok}) {
        button->resize(button->sizeHint());
        button->move(button->x(), 8);
    }
    // The filter lets a resize of the panel reflow the buttons.
    m_buttonPanel->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_info, 1);
    layout->addWidget(m_buttonPanel);

    connect(m_yes, &QPushButton::clicked, this, [this] { done(m_yesResult); });
    connect(m_no, &QPushButton::clicked, this, [this] { done(m_noResult); });
    connect(m_ok, &QPushButton::clicked, this, [this] { done(m_okResult); });
    // 360 by 160, but never smaller than the layout needs or larger than the screen.
    resizeToFit(this, QSize(360, 160));
}

void PromptDialog::setText(const QString& text)
{
    m_info->setText(text);
}

void PromptDialog::setButtonResults(int yesResult, int noResult, int okResult)
{
    m_yesResult = yesResult;
    m_noResult = noResult;
    m_okResult = okResult;
}

void PromptDialog::placeButtons()
{
    const int centre = m_buttonPanel->width() / 2;
    // Example: panel 300 wide, both buttons 80 wide: centre 150, "&Yes" at 68, "&No" at 152, so
    // the 4-pixel gap straddles the centre; with unequal widths it does not.
    m_yes->move(centre - 2 - m_no->width(), m_yes->y());
    m_no->move(m_yes->x() + m_yes->width() + 4, m_no->y());
    m_ok->move(centre - m_ok->width() / 2, m_ok->y());
}

bool PromptDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buttonPanel && event->type() == QEvent::Resize)
        placeButtons();
    return QDialog::eventFilter(watched, event);
}

void PromptDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs on every show, so a reused instance reopens centred even after the user has moved
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    placeButtons();
}

} // namespace vantrel::ui
