#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

// The parsed form of one assets/booklets/<window>.txt file.
namespace booklet {

enum class Direction { RightToLeft, LeftToRight };

struct Paragraph {
    QString text;
    int line = 0;
};

struct CodeBlock {
    QStringList lines;
    std::optional<QString> prints; // what the program prints; never typeset
    int line = 0;
};

struct Figure {
    QString fileName;
    int line = 0;
    QString alt; // what a screen reader reads in the figure's place
};

using ContentBlock = std::variant<Paragraph, CodeBlock, Figure>;

struct Passage {
    QList<ContentBlock> blocks;
    int line = 0;
};

struct Question {
    int number = 0;
    int key = 0;
    QList<ContentBlock> stem;
    std::array<QString, 4> options;
    int line = 0;
    QString explanation; // why the key is right; shown in the review, never typeset
    QString topic;       // one of the booklet's @topics; never typeset
    int topicLine = 0;
};

struct PageBreak {
    int line = 0;
};

using Item = std::variant<Passage, Question, PageBreak>;

struct BookletSource {
    QString fileName;
    QString name;
    Direction direction = Direction::RightToLeft;
    int size = 13;
    QStringList topics; // the subject's fixed list, in the order the file gives it
    int topicsLine = 0;
    QList<Item> items;

    QList<const Question *> questions() const;
};

// Either a booklet or an error message that starts with "file:line: ".
struct ParseResult {
    std::optional<BookletSource> booklet;
    QString error;
};

ParseResult parseBooklet(const QString &text, const QString &fileName);
ParseResult readBooklet(const QString &path);

// What is wrong with the booklet's topics, each "file:line: " and a message naming the
// booklet, the question and the topic: a question with no topic or one outside the list, a
// list of fewer than 3 or more than 8 topics, a topic used by fewer than two questions.
// Empty when every question has one of 3 to 8 topics and each topic has two questions or more.
QStringList checkTopics(const BookletSource &booklet);

} // namespace booklet
