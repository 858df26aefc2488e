#pragma once

#include <QWidget>

// A top-level window of the exam: one long-lived object named after its role.
// Showing brings it to the front as the active window; hiding keeps all its state.
class ExamWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Placement {
        Centred,    // centred on the screen when first shown
        ClockStrip, // frameless, client area at the top-left corner of the screen
        BelowStrip, // frameless, client area directly below the clock strip
    };

    // Client size in twips.
    ExamWindow(const QString &name, Placement placement, int widthTwips, int heightTwips);

    // Visible, in front and active.
    void showExam();

signals:
    // The user asked the window frame to close the window; the flow decides what it means.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void setBackground(const QColor &color);

private:
    Placement m_placement;
    bool m_placed = false;
};
