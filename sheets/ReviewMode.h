#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class AnswerSheet;
class QLabel;
class QPushButton;
class QWidget;
struct SubjectReview;

// The review of one subject window after the report card. Being in review means this object
// exists, owned by its window: it freezes the sheet's marks, lays a result row over each
// question (the key's square green, wrong marks red, the score beside them), shows the counts
// by the title, and puts back (also Esc) and print where withdraw and end stood. Deleting it
// leaves the review and brings withdraw and end back; the marks stay frozen. The window holds
// it and deletes it before its own controls go.
class ReviewMode : public QObject
{
    Q_OBJECT
public:
    // Where the review's controls stand, in twips on the window.
    struct Places
    {
        QRect back;  // withdraw's place
        QRect print; // end's place
        QRect title; // the subject's title; the counts go beside it
    };

    ReviewMode(QWidget *window, AnswerSheet &sheet, const SubjectReview &review, const Places &places,
               QList<QPushButton *> replaced, std::function<void(int question)> onQuestion);
    ~ReviewMode() override;

    QPushButton *backButton() const { return m_back; }

signals:
    void backRequested();
    void printRequested();

private:
    QList<QPointer<QWidget>> m_widgets; // everything the review added to the window
    QList<QPointer<QPushButton>> m_replaced;
    QPushButton *m_back;
};
