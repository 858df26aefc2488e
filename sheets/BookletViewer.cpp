#include "sheets/BookletViewer.h"

#include "exam/ExamCatalogue.h"
#include "platform/ExamWindow.h"
#include "platform/Pictures.h"
#include "platform/SystemColors.h"
#include "sheets/BookletPage.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Some desktop styles jump the thumb to a click in the track; the booklet pages by the
// large change instead, whatever the style.
class TrackClickPages : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *scrollBarStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new TrackClickPages(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QString BookletViewer::picturePath(const QString &window)
{
    return QStringLiteral(":/booklets/%1.jpg").arg(window);
}

void BookletViewer::preload(std::span<const Subject> subjects)
{
    QStringList paths;
    for (const Subject &subject : subjects)
        paths << picturePath(subject.name());
    Pictures::preload(paths);
}

BookletViewer::BookletViewer(QWidget *window, const Subject &subject)
    : QObject(window)
    , m_subject(subject)
{
    const QString name = subject.name();
    const SubjectLayout::Booklet &g = subject.layout.booklet;

    auto *frame = new BookletPage(window, readBookletText(name));
    m_page = frame;
    frame->setObjectName("Frame3");
    frame->setGeometry(Twips::rect(g.frameLeft, g.frameTop, g.frameWidth, g.frameHeight));
    QPalette fp = frame->palette();
    fp.setColor(QPalette::Window, SystemColors::color(SystemColors::buttonShadow));
    frame->setPalette(fp);
    frame->setAutoFillBackground(true);

    // From the box's top-left corner, at the layout scale (unscaled at 1); the box clips the
    // image, the frame the box, and below a short image the box shows its own background.
    m_picture = new QLabel(frame);
    m_picture->setObjectName("Picture1");
    frame->setPicture(m_picture);
    m_picture->setGeometry(Twips::rect(g.pictureLeft, 0, g.pictureWidth, g.pictureHeight));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    m_picture->setAutoFillBackground(true);
    m_picture->setPixmap(Pictures::atLayoutScale(picturePath(name)));
    m_pictureLeftPx = Twips::px(g.pictureLeft);

    // Signed values run from 0 down to a negative maximum; the toolkit wants
    // minimum <= maximum, so the bar holds the negated value (down still means later pages).
    m_maximum = windowHeightTwips - g.pictureHeight + g.constant;
    Q_ASSERT(m_maximum >= std::numeric_limits<std::int16_t>::min() && m_maximum <= 0);
    m_scroll = new QScrollBar(Qt::Vertical, window);
    m_scroll->setObjectName("VScroll1");
    m_scroll->setStyle(scrollBarStyle());
    m_scroll->setGeometry(Twips::rect(g.scrollLeft, g.scrollTop, g.scrollWidth, g.scrollHeight));
    m_scroll->setFocusPolicy(Qt::StrongFocus); // arrow and page keys scroll once it has the focus
    m_scroll->setRange(0, -m_maximum);
    m_scroll->setSingleStep(smallChange);
    m_scroll->setPageStep(largeChange);
    m_scroll->setValue(0);
    // A change of value (arrows, track, keys, thumb release) and every step of a drag.
    connect(m_scroll, &QScrollBar::valueChanged, this, &BookletViewer::follow);
    connect(m_scroll, &QScrollBar::sliderMoved, this, &BookletViewer::follow);
    follow(0);
    m_scroll->setAccessibleName(QStringLiteral("پیمایش دفترچهٔ پرسش‌ها"));
    // Neither the page nor the bar draws a focus mark of its own.
    ExamWindow::markFocusOf(frame);
    ExamWindow::markFocusOf(m_scroll);
    connect(frame, &BookletPage::entryChosen, this, &BookletViewer::scrollToEntry);

    for (const BookletEntry &entry : m_page->entries())
        if (entry.isQuestion())
            m_questionTops.insert(entry.number, entry.top);
}

void BookletViewer::pageUp() { m_scroll->triggerAction(QAbstractSlider::SliderPageStepSub); }

void BookletViewer::pageDown() { m_scroll->triggerAction(QAbstractSlider::SliderPageStepAdd); }

void BookletViewer::showQuestion(int number)
{
    const int index = m_page->indexOfQuestion(number);
    if (index >= 0)
        m_page->setCurrent(index); // scrolls through entryChosen
}

void BookletViewer::scrollToEntry(int index)
{
    scrollToRow(m_page->entries()[index].top);
}

bool BookletViewer::scrollToQuestion(int question)
{
    const int top = questionTop(question);
    if (top < 0)
        return false;
    scrollToRow(top);
    return true;
}

void BookletViewer::scrollToRow(int top)
{
    // Picture1 sits at the top of Frame3 with its top at the scroll value: the picture row
    // shown at the frame's top edge is -value / perPixel.
    setValue(-top * Twips::perPixel);
}

void BookletViewer::addRoomBelow(int twips)
{
    const SubjectLayout::Booklet &g = m_subject.layout.booklet;
    const int maximum = windowHeightTwips - g.pictureHeight + g.constant - std::max(0, twips);
    if (maximum >= m_maximum)
        return;
    m_maximum = std::max<int>(maximum, std::numeric_limits<std::int16_t>::min());
    m_scroll->setRange(0, -m_maximum);
}

int BookletViewer::value() const { return -m_scroll->value(); }

void BookletViewer::setValue(int value) { m_scroll->setValue(-std::clamp(value, m_maximum, 0)); }

void BookletViewer::follow(int barValue)
{
    m_pictureTop = -barValue;
    m_picture->move(m_pictureLeftPx, Twips::px(m_pictureTop));
    m_page->setRowAtTop(barValue / Twips::perPixel);
}

#include "BookletViewer.moc"
