#include "platform/ExamWindow.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int stripHeightTwips = 975;

} // namespace

ExamWindow::ExamWindow(const QString &name, Placement placement, int widthTwips, int heightTwips)
    : m_placement(placement)
{
    setObjectName(name);
    // Lets the window manager and outside tools tell the windows apart by name.
    setWindowRole(name);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Twips::size(widthTwips, heightTwips));
    if (placement != Placement::Centred)
        setWindowFlag(Qt::FramelessWindowHint);
}

void ExamWindow::showExam()
{
    if (!m_placed) {
        m_placed = true;
        switch (m_placement) {
        case Placement::ClockStrip:
            move(0, 0);
            break;
        case Placement::BelowStrip:
            move(0, Twips::px(stripHeightTwips));
            break;
        case Placement::Centred:
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                QRect r = rect();
                r.moveCenter(screen->geometry().center());
                move(r.topLeft());
            }
            break;
        }
    }
    show();
    // The headless platform used by tests has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
}

void ExamWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeRequested();
}

void ExamWindow::setBackground(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}
