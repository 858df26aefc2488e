#pragma once

#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>

namespace booklet {

// A laid-out piece of a page: its height, and how to paint it with its top at a given row.
struct Box {
    int height = 0;
    std::function<void(QPainter &, int top)> paint;
};

// A horizontal band of the page that a box is laid out in.
struct Column {
    int x = 0;
    int width = 0;
};

// Boxes one below the other with a fixed gap.
Box stackBoxes(const QList<Box> &boxes, int gap);

// Where layout problems go, each prefixed with the source file and line.
class LayoutErrors {
public:
    explicit LayoutErrors(QString fileName) : m_fileName(std::move(fileName)) {}
    void setQuestion(int number) { m_question = number; }
    void add(int line, const QString &message);
    const QStringList &messages() const { return m_messages; }

private:
    QString m_fileName;
    int m_question = 0;
    QStringList m_messages;
};

} // namespace booklet
