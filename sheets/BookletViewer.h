#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <span>

class BookletPage;
class QLabel;
class QScrollBar;
class QWidget;
struct Subject;

// The scrolling booklet of a subject window: Frame3 clips Picture1, whose top follows
// the value of VScroll1. Values run from 0 (top) down to a negative maximum (bottom).
class BookletViewer : public QObject
{
    Q_OBJECT
public:
    static constexpr int windowHeightTwips = 10155;
    static constexpr int smallChange = 500;
    static constexpr int largeChange = 5000;

    // Laid out as the subject's layout says.
    BookletViewer(QWidget *window, const Subject &subject);

    // The booklet picture of a subject window.
    static QString picturePath(const QString &window);
    // Decodes these subjects' booklets ahead, away from the user-interface thread, so each
    // window is handed its picture ready when it is created.
    static void preload(std::span<const Subject> subjects);

    // In twips, signed: 0 at the top, maximum() at the bottom.
    int value() const;
    // Kept inside the range, as the scroll bar would.
    void setValue(int value);
    int maximum() const { return m_maximum; }
    // Lets the booklet scroll this much further down, so that its last rows can stand above
    // something laid over the foot of the frame (the review's panel). It stays once given:
    // coming back, the booklet is where it was left.
    void addRoomBelow(int twips);
    // Top of Picture1 inside Frame3, in twips as last set.
    int pictureTop() const { return m_pictureTop; }

    // By the large change, as a click in the track would.
    void pageUp();
    void pageDown();
    // Brings the question (exam-wide number) into view, as when a screen reader moves to it.
    void showQuestion(int number);
    BookletPage &page() const { return *m_page; }
    QScrollBar *scrollBar() const { return m_scroll; }
    // Where each question starts in the booklet picture, in pixels of the picture, as the
    // booklet's table gives it (":/booklets/<window>.questions.tsv", read by the page).
    // -1 for a question the table does not hold.
    int questionTop(int question) const { return m_questionTops.value(question, -1); }
    // Scrolls so that the question's top stands at the top of Frame3, as far as the range
    // allows. False, and nothing moves, for a question the booklet does not hold.
    bool scrollToQuestion(int question);

private:
    void follow(int barValue);
    void scrollToEntry(int index);
    void scrollToRow(int top);

    const Subject &m_subject;
    QScrollBar *m_scroll;
    QLabel *m_picture;
    BookletPage *m_page;
    int m_pictureLeftPx = 0;
    int m_maximum = 0;
    int m_pictureTop = 0;
    QHash<int, int> m_questionTops;
};
