#include "report/ReportCardWindow.h"

#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "platform/AccessibleText.h"
#include "platform/AppIcon.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Printing.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "report/ReportLook.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace {

struct LabelPlace
{
    const char *name;
    int left;
    int top;
    int width;
};

// The labels of report rows 1..8 and of the level row, each right-aligned to its row;
// their texts come from the catalogue's report rows.
constexpr LabelPlace rowLabels[] = {
    {"Label2", 5400, 1200, 1575}, {"Label3", 5640, 1800, 1215}, {"Label4", 5760, 2400, 1095},
    {"Label5", 5880, 3000, 1095}, {"Label6", 5880, 3600, 1095}, {"Label7", 5880, 4200, 975},
    {"Label8", 5280, 4800, 1575}, {"Label9", 5040, 5400, 1815}, {"Label11", 5640, 6240, 1215},
};

// Tops of rows 1..8 and of the level row.
constexpr int rowTops[] = {1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6240};
// The leaders of rows 1..8 are Label18..Label25; the level row's is Label12.
constexpr const char *leaderNames[] = {"Label18", "Label19", "Label20", "Label21", "Label22",
                                       "Label23", "Label24", "Label25", "Label12"};
static_assert(std::size(rowLabels) == reportRowCount && std::size(rowTops) == reportRowCount
              && std::size(leaderNames) == reportRowCount);

constexpr int boxLeft = 1440;
constexpr int boxWidth = 615;
constexpr int boxHeight = 285;
constexpr int percentageLength = 4;
// The level gets room for its whole text (-4450 and 13350 are five characters): six
// characters, and just wide enough to show six digits of the window font.
constexpr int levelLength = 6;
constexpr int levelBoxWidth = 645;

using ReportLook::labelGrey;

constexpr TwipsRect hintPlace{240, 7485, 7470, 255};
// Between the two buttons, above the hint, clear of every other control.
constexpr TwipsRect analysisPlace{3435, 6960, 1065, 495};

// The subject window a report row's name opens for review: the window that feeds the
// row, and for the row of the specialized software subjects the first of them. The
// level row opens none.
const Subject *reviewSubjectOf(int row)
{
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        if (subject.reportRow == row)
            return &subject;
    return nullptr;
}

QLineEdit *valueBox(QWidget *window, int row)
{
    const bool level = row == static_cast<int>(reportRowCount);
    auto *box = new QLineEdit(window);
    box->setObjectName(QStringLiteral("Text%1").arg(row));
    box->setGeometry(Twips::rect(boxLeft, rowTops[row - 1], level ? levelBoxWidth : boxWidth, boxHeight));
    box->setMaxLength(level ? levelLength : percentageLength);
    box->setText(QStringLiteral("سفيد"));
    // Figures read left to right, whatever the window's direction; nothing reads them back.
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, window->palette().color(QPalette::Window));
    box->setPalette(p);
    return box;
}

// Thirty-five hyphens are wider than their label in our font: close them up, keeping the
// font's size, so the whole leader shows.
void fitWhole(QLabel *label)
{
    QFont font = label->font();
    const qreal natural = QFontMetricsF(font).horizontalAdvance(label->text());
    if (natural <= label->width())
        return;
    // The shaper takes the spacing in 1/64 px; round its magnitude up so the leader fits.
    const qreal spacing = std::floor((label->width() - natural) / label->text().size() * 64) / 64;
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
}

} // namespace

ReportCardWindow::ReportCardWindow(const ExamRun &run, TimeSource &time)
    : ExamWindow(WindowId::karname, 7950, 7800, time)
    , m_run(run)
{
    setWindowTitle(QStringLiteral("نمرات خام به دست آمده"));
    setWindowIcon(AppIcon::icon());
    setBackground(SystemColors::color(SystemColors::inactiveCaptionText));
    setFont(Fonts::exam(8.25));

    // Created first so the print button leads the tab order and holds the focus.
    const Controls::Look buttonLook = ReportLook::button();
    QPushButton *print = Controls::button(this, "Command1", 4560, 6960, 1815, 495,
                                          QStringLiteral("چاپ کارنامه"), buttonLook);
    QPushButton *exit =
        Controls::button(this, "Command2", 1560, 6960, 1815, 495, QStringLiteral("خروج"), buttonLook);
    connect(print, &QPushButton::clicked, this, [this] {
        // With no printer there is nothing to do; a failed job is dropped just as quietly.
        printOnDefaultPrinter([this](QPrinter &printer) { return printWidget(this, printer); });
    });
    connect(exit, &QPushButton::clicked, this, &ReportCardWindow::exitPressed);
    setTabOrder(print, exit);

    m_title = Controls::label(this, "Label1", 1800, 120, 4335, 375,
                    QStringLiteral("کارنامه آزمون آزمايشي کارداني به کارشناسي رشته نرم افزار"),
                    {8.25, false, Qt::AlignHCenter | Qt::AlignVCenter});
    m_subtitle = Controls::label(this, "Label10", 3120, 720, 1815, 375, QStringLiteral("نمره خام دروس به درصد"),
                    {8.25, false, Qt::AlignHCenter | Qt::AlignVCenter, labelGrey});

    const Controls::Look rowLook{8.25, false, Qt::AlignRight | Qt::AlignTop, labelGrey};
    const Controls::Look leaderLook{8.25, false, Qt::AlignLeft | Qt::AlignTop, labelGrey};
    const QString leader(35, QLatin1Char('-'));
    const auto rows = ExamCatalogue::instance().reportRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LabelPlace &place = rowLabels[i];
        QLabel *label = Controls::label(this, QString::fromLatin1(place.name), place.left, place.top,
                                        place.width, 375, rows[i].label, rowLook);
        if (const Subject *subject = reviewSubjectOf(rows[i].row))
            makeReviewLink(label, *subject);
    }
    for (int i = 0; i < static_cast<int>(reportRowCount); ++i) {
        fitWhole(Controls::label(this, QString::fromLatin1(leaderNames[i]), 2520, rowTops[i], 2175,
                                 255, leader, leaderLook));
        QLineEdit *box = valueBox(this, i + 1);
        m_boxes[static_cast<std::size_t>(i)] = box;
        // A screen reader meets the box apart from its row label, so the box names its row.
        const QString row = rows[static_cast<std::size_t>(i)].label.trimmed();
        box->setAccessibleName(i < static_cast<int>(percentageRowCount) ? QStringLiteral("%1، درصد خام").arg(row) : row);
    }

    // In the free space under the buttons, clear of the table.
    Controls::label(this, "Label13", hintPlace.left, hintPlace.top, hintPlace.width, hintPlace.height,
                    QStringLiteral("با کليک روي نام هر درس، پاسخنامه آن را در کنار کليد ببينيد"),
                    {8.25, false, Qt::AlignHCenter | Qt::AlignVCenter, labelGrey});

    // A link to the analysis, drawn as text in the card's grey like the row names, but a button
    // that the keyboard reaches after the exit button.
    QPushButton *analysis = Controls::button(this, "Command3", analysisPlace.left, analysisPlace.top,
                                             analysisPlace.width, analysisPlace.height,
                                             QStringLiteral("تحلیل آزمون"), {8.25, false, Qt::AlignCenter, labelGrey});
    analysis->setFlat(true);
    QFont underlined = analysis->font();
    underlined.setUnderline(true);
    analysis->setFont(underlined);
    analysis->setCursor(Qt::PointingHandCursor);
    analysis->setToolTip(QStringLiteral("نتيجه هر مبحث، روند پاسخ‌دهي و تغيير پاسخ‌ها"));
    connect(analysis, &QPushButton::clicked, this, &ReportCardWindow::analysisRequested);
    setTabOrder(exit, analysis);

    // A screen reader calls the window by what it is; the figures join its description once loaded.
    setAccessibleName(QStringLiteral("کارنامه"));
    describeFigures();
    print->setFocus();
}

void ReportCardWindow::describeFigures()
{
    QStringList rows;
    for (const QLineEdit *box : m_boxes)
        rows << QStringLiteral("%1: %2").arg(box->accessibleName(), box->text());
    setAccessibleDescription(AccessibleText::sentence(m_title->text()) + QLatin1Char(' ')
                             + AccessibleText::sentence(m_subtitle->text()) + QLatin1Char(' ')
                             + rows.join(QStringLiteral("؛ ")));
}

void ReportCardWindow::makeReviewLink(QLabel *label, const Subject &subject)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral("کليک کنيد تا پاسخنامه اين درس با کليد نمايش داده شود"));
    m_reviewLinks.insert(label, &subject);
    label->installEventFilter(this);
}

bool ReportCardWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    const Subject *subject = m_reviewLinks.value(label);
    if (!subject)
        return ExamWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave: {
        QFont font = label->font();
        font.setUnderline(event->type() == QEvent::Enter);
        label->setFont(font);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            emit reviewRequested(*subject);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ExamWindow::eventFilter(watched, event);
}

void ReportCardWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Text1..Text8, then Text9; each box keeps what its length allows.
    const ReportCard &card = m_run.card();
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(card.texts[i]);
    describeFigures();
}
