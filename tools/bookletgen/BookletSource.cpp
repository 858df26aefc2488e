/*
 * Parses one booklet source text into a BookletSource of passages, questions and page breaks, and
 * separately checks its topic list. A Parser reads the text line by line through a state machine:
 * directives starting with '@' change the state, and plain lines feed whatever the current state
 * is collecting. Paragraphs, code, explanations and topic lists are buffered until a blank line,
 * another directive or @end closes them. The first error throws a ParseFailure, which run turns
 * into a "file:line: message" result. checkTopics runs afterwards on a parsed booklet and gathers
 * every topic problem rather than stopping at the first.
 */
#include "BookletSource.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace booklet {

// The result points into items, so the pointers are valid only while this booklet and its items
// list stay unchanged. Passages and page breaks are skipped, and file order is kept.
QList<const Question *> BookletSource::questions() const
{
    QList<const Question *> result;
    for (const Item &item : items) {
        if (const auto *q = std::get_if<Question>(&item))
            result.append(q);
    }
    return result;
}

namespace {

// This is the smallest value @size accepts.
constexpr int minimumSize = 11;
// @q numbers must fall in this inclusive range.
constexpr int firstExamQuestion = 1;
constexpr int lastExamQuestion = 190;
// checkTopics enforces these bounds on list length and questions per topic. The parser itself
// rejects only an empty topic list or a repeated topic.
constexpr int fewestTopics = 3;
constexpr int mostTopics = 8;
constexpr int fewestQuestionsPerTopic = 2;

// Only fail throws this, and only run catches it, so parsing stops at the first error.
struct ParseFailure {
    int line;
    QString message;
};

// Holds the booklet being built, plus the one passage or question being filled. finishItem appends
// that item to the booklet when the next @passage, @q or @page arrives, or at end of file. A
// Parser serves a single run.
class Parser {
public:
    explicit Parser(QString fileName) : m_fileName(std::move(fileName)) {}

    ParseResult run(const QString &text)
    {
        QString body = text;
        // A leading byte-order mark is dropped, so it cannot be taken as text before @booklet.
        if (body.startsWith(QChar(0xFEFF)))
            body.remove(0, 1);
        const QStringList lines = body.split(u'\n');
        try {
            for (int i = 0; i < lines.size(); ++i) {
                QString line = lines[i];
                // Dropping the trailing carriage return makes files with CRLF line ends parse the
                // same as LF files. Line numbers count from 1.
                if (line.endsWith(u'\r'))
                    line.chop(1);
                handleLine(line, i + 1);
            }
            // A text that ends in a newline gives an empty last element, which handleLine treats
            // as a blank line. The line count lets a file with no @booklet report its last line.
            finishFile(static_cast<int>(lines.size()));
        } catch (const ParseFailure &failure) {
            // For example, "a.txt:14: unknown directive @foo".
            return {std::nullopt, QStringLiteral("%1:%2: %3").arg(m_fileName).arg(failure.line).arg(failure.message)};
        }
        // fileName is set only on success; a failure carries it in the message instead.
        m_booklet.fileName = m_fileName;
        return {std::move(m_booklet), {}};
    }

private:
    // Start lasts until @booklet, and Header holds between items. Topics lasts while the topic
    // list is read. Passage and Stem collect content blocks, and Options begins at @1. Explanation
    // lasts from @explain until a blank line or a directive.
    enum class State { Start, Header, Topics, Passage, Stem, Options, Explanation };

    [[noreturn]] static void fail(int line, const QString &message) { throw ParseFailure{line, message}; }

    void handleLine(const QString &line, int lineNo)
    {
        // Inside @code, every line is kept verbatim with its indentation, even a blank one or one
        // starting with '@', until a line that trims to exactly @end.
        if (m_code) {
            if (line.trimmed() == u"@end")
                closeCode();
            else
                m_code->lines.append(line);
            return;
        }
        const QString trimmed = line.trimmed();
        // An explanation or topic list ends at a blank line or any directive. Closing it first
        // returns the state to Options or Header, so the directive on this line is judged in that
        // state.
        if (m_state == State::Explanation && (trimmed.isEmpty() || trimmed.startsWith(u'@')))
            closeExplanation();
        if (m_state == State::Topics && (trimmed.isEmpty() || trimmed.startsWith(u'@')))
            closeTopics();
        if (trimmed.startsWith(u'@')) {
            // Both a directive and a blank line end the pending paragraph and any option
            // continuation, so later text cannot join an earlier option.
            flushParagraph();
            m_optionOpen = false;
            handleDirective(trimmed, lineNo);
        } else if (trimmed.isEmpty()) {
            flushParagraph();
            m_optionOpen = false;
        } else {
            // Text is passed in trimmed, so leading indentation outside @code is lost.
            handleText(trimmed, lineNo);
        }
    }

    void handleText(const QString &text, int lineNo)
    {
        switch (m_state) {
        case State::Start:
            // fail never returns, so none of these cases falls through into the next.
            fail(lineNo, QStringLiteral("the file must start with \"@booklet <window>\""));
        case State::Header:
            fail(lineNo, QStringLiteral("text outside a block: start it with @passage or @q"));
        case State::Options:
            // A plain line right after @N continues option N, joined with one space. After a blank
            // line or a directive, such a line is an error.
            if (m_optionOpen) {
                QString &option = m_question.options[static_cast<std::size_t>(m_optionCount - 1)];
                option += u' ' + text;
                return;
            }
            fail(lineNo, QStringLiteral("text after the options of question %1: the four options must come last")
                             .arg(m_question.number));
        case State::Explanation:
            m_explanation.append(text);
            return;
        case State::Topics:
            if (m_booklet.topics.contains(text))
                fail(lineNo, QStringLiteral("topic «%1» is listed twice").arg(text));
            m_booklet.topics.append(text);
            return;
        case State::Passage:
        case State::Stem:
            // The paragraph's line is taken from its first text line. The following lines are
            // gathered and later joined with spaces by flushParagraph.
            if (m_paragraph.isEmpty())
                m_paragraphLine = lineNo;
            m_paragraph.append(text);
            return;
        }
    }

    void handleDirective(const QString &trimmed, int lineNo)
    {
        // The split is at the first whitespace. For "@q 91 2" the name is "q" and the argument is
        // "91 2". For "@page", with no space, the name is everything after '@' and the argument is
        // empty.
        const qsizetype space = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString name = space < 0 ? trimmed.mid(1) : trimmed.mid(1, space - 1);
        const QString argument = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();

        // Before @booklet, every other directive, unknown ones included, is rejected here.
        if (m_state == State::Start && name != u"booklet")
            fail(lineNo, QStringLiteral("the file must start with \"@booklet <window>\", not @%1").arg(name));

        if (name == u"booklet") {
            if (m_state != State::Start)
                fail(lineNo, QStringLiteral("@booklet may appear only once, on the first line"));
            if (argument.isEmpty() || argument.contains(u' '))
                fail(lineNo, QStringLiteral("@booklet needs one window name"));
            m_booklet.name = argument;
            m_state = State::Header;
        } else if (name == u"direction") {
            // requireHeader also checks items, so @direction, @size and @topics fail once any item
            // exists, even after @page returns the state to Header.
            requireHeader(lineNo, name);
            if (argument == u"rtl")
                m_booklet.direction = Direction::RightToLeft;
            else if (argument == u"ltr")
                m_booklet.direction = Direction::LeftToRight;
            else
                fail(lineNo, QStringLiteral("@direction must be rtl or ltr, not \"%1\"").arg(argument));
        } else if (name == u"size") {
            requireHeader(lineNo, name);
            bool ok = false;
            const int size = argument.toInt(&ok);
            if (!ok || size < minimumSize)
                fail(lineNo, QStringLiteral("@size must be a whole number of pixels, %1 or more, not \"%2\"")
                                 .arg(minimumSize)
                                 .arg(argument));
            m_booklet.size = size;
        } else if (name == u"topics") {
            requireHeader(lineNo, name);
            noArgument(lineNo, name, argument);
            // A topicsLine of 0 means no @topics has been seen yet, because line numbers start at
            // 1.
            if (m_booklet.topicsLine > 0)
                fail(lineNo, QStringLiteral("a second @topics (the first is at line %1)").arg(m_booklet.topicsLine));
            m_booklet.topicsLine = lineNo;
            m_state = State::Topics;
        } else if (name == u"passage") {
            noArgument(lineNo, name, argument);
            // finishItem first closes the previous passage or question, checking it is complete.
            finishItem();
            m_passage = Passage{{}, lineNo};
            m_state = State::Passage;
        } else if (name == u"q") {
            startQuestion(argument, lineNo);
        } else if (name == u"code") {
            noArgument(lineNo, name, argument);
            requireContent(lineNo, name);
            // The block stays in m_code and is added to the current blocks only when @end closes
            // it.
            m_code = CodeBlock{{}, std::nullopt, lineNo};
        } else if (name == u"end") {
            fail(lineNo, QStringLiteral("@end without an open @code block"));
        } else if (name == u"prints") {
            addPrints(argument, lineNo);
        } else if (name == u"figure") {
            requireContent(lineNo, name);
            static const QRegularExpression svgName(QStringLiteral("^[A-Za-z0-9._-]+\\.svg$"));
            if (!svgName.match(argument).hasMatch())
                fail(lineNo, QStringLiteral("@figure needs the file name of an SVG in assets/figures, not \"%1\"")
                                 .arg(argument));
            // The pending paragraph was already flushed by handleLine, so blocks keep file order.
            currentBlocks().append(Figure{argument, lineNo, {}});
        } else if (name == u"alt") {
            addAlt(argument, lineNo);
        } else if (name == u"topic") {
            addTopic(argument, lineNo);
        } else if (name == u"explain") {
            startExplanation(argument, lineNo);
        } else if (name.size() == 1 && name[0] >= u'1' && name[0] <= u'4') {
            addOption(name[0].digitValue(), argument, lineNo);
        } else if (name == u"page") {
            noArgument(lineNo, name, argument);
            finishItem();
            m_booklet.items.append(PageBreak{lineNo});
            // After @page the state is Header, so plain text is an error until a new @passage or
            // @q.
            m_state = State::Header;
        } else {
            fail(lineNo, QStringLiteral("unknown directive @%1").arg(name));
        }
    }

    void startQuestion(const QString &argument, int lineNo)
    {
        finishItem();
        // For "@q 91 2", number is 91 and key is 2. A missing part reads as empty and fails its
        // toInt.
        const QStringList parts = argument.split(u' ', Qt::SkipEmptyParts);
        bool numberOk = false;
        bool keyOk = false;
        const int number = parts.value(0).toInt(&numberOk);
        const int key = parts.value(1).toInt(&keyOk);
        if (parts.size() != 2 || !numberOk || !keyOk)
            fail(lineNo, QStringLiteral("@q needs a question number and its key choice, e.g. \"@q 91 2\""));
        if (number < firstExamQuestion || number > lastExamQuestion)
            fail(lineNo, QStringLiteral("question number %1 is outside %2..%3")
                             .arg(number)
                             .arg(firstExamQuestion)
                             .arg(lastExamQuestion));
        if (key < 1 || key > 4)
            fail(lineNo, QStringLiteral("the key of question %1 must be 1, 2, 3 or 4, not %2").arg(number).arg(key));
        // finishItem has already appended the previous question, so the search covers every
        // question before this one.
        for (const Question *q : m_booklet.questions()) {
            if (q->number == number)
                fail(lineNo, QStringLiteral("question %1 appears twice (first at line %2)").arg(number).arg(q->line));
        }
        // The whole question is reset, including its topic, explanation and option count.
        m_question = Question{number, key, {}, {}, lineNo, {}, {}, 0};
        m_optionCount = 0;
        m_state = State::Stem;
    }

    void addOption(int choice, const QString &text, int lineNo)
    {
        if (m_state != State::Stem && m_state != State::Options)
            fail(lineNo, QStringLiteral("option @%1 outside a question").arg(choice));
        // Options must come in order: with two options so far, the next must be @3. A repeated or
        // skipped number fails.
        if (choice != m_optionCount + 1)
            fail(lineNo, QStringLiteral("question %1: expected option @%2, found @%3")
                             .arg(m_question.number)
                             .arg(m_optionCount + 1)
                             .arg(choice));
        if (text.isEmpty())
            fail(lineNo, QStringLiteral("question %1: option @%2 has no text").arg(m_question.number).arg(choice));
        m_question.options[static_cast<std::size_t>(choice - 1)] = text;
        m_optionCount = choice;
        // This lets the following plain lines continue this option's text.
        m_optionOpen = true;
        m_state = State::Options;
    }

    void addPrints(const QString &argument, int lineNo)
    {
        if (m_state != State::Stem && m_state != State::Options)
            fail(lineNo, QStringLiteral("@prints outside a question"));
        // The stem is searched from its end, so @prints attaches to the latest @code even when
        // paragraphs or figures follow it.
        for (auto it = m_question.stem.rbegin(); it != m_question.stem.rend(); ++it) {
            if (auto *code = std::get_if<CodeBlock>(&*it)) {
                if (code->prints)
                    fail(lineNo, QStringLiteral("question %1: the @code block at line %2 already has @prints")
                                     .arg(m_question.number)
                                     .arg(code->line));
                code->prints = argument;
                return;
            }
        }
        fail(lineNo, QStringLiteral("question %1: @prints without a @code block before it").arg(m_question.number));
    }

    void addAlt(const QString &argument, int lineNo)
    {
        if (m_state != State::Stem && m_state != State::Passage)
            fail(lineNo, QStringLiteral("@alt outside a question or passage"));
        // A text line between @figure and @alt is still in m_paragraph, so it fails this check.
        if (!m_paragraph.isEmpty() || currentBlocks().isEmpty() || !std::holds_alternative<Figure>(currentBlocks().last()))
            fail(lineNo, QStringLiteral("@alt belongs on the line right after its @figure"));
        if (argument.isEmpty())
            fail(lineNo, QStringLiteral("@alt needs the figure's description"));
        // The check above has established that the last block is a Figure.
        std::get<Figure>(currentBlocks().last()).alt = argument;
    }

    void addTopic(const QString &argument, int lineNo)
    {
        // closeExplanation returns to Options, so @topic may come before or after @explain.
        if (m_state != State::Options || m_optionCount != 4)
            fail(lineNo, QStringLiteral("@topic belongs after the four options of a question"));
        if (argument.isEmpty())
            fail(lineNo, QStringLiteral("question %1: @topic needs one of the booklet's @topics").arg(m_question.number));
        // A second @topic fails and cites the line of the first.
        if (!m_question.topic.isEmpty())
            fail(lineNo, QStringLiteral("question %1 has a second @topic (the first is at line %2)")
                             .arg(m_question.number)
                             .arg(m_question.topicLine));
        m_question.topic = argument;
        m_question.topicLine = lineNo;
    }

    // The list runs from @topics to the next blank line, one topic a line.
    void closeTopics()
    {
        // This runs at the blank line, directive or end of file that ends the list. An empty list
        // is reported at the @topics line.
        if (m_booklet.topics.isEmpty())
            fail(m_booklet.topicsLine, QStringLiteral("@topics without any topic: list them on the lines after it"));
        m_state = State::Header;
    }

    // The explanation follows the options and runs to the next blank line.
    void startExplanation(const QString &argument, int lineNo)
    {
        if (m_state != State::Options || m_optionCount != 4)
            fail(lineNo, QStringLiteral("@explain belongs after the four options of a question"));
        if (!m_question.explanation.isEmpty())
            fail(lineNo, QStringLiteral("question %1 has a second @explain").arg(m_question.number));
        m_explanationLine = lineNo;
        m_explanation.clear();
        // Text on the @explain line itself becomes the first part, and later lines append until a
        // blank line or a directive.
        if (!argument.isEmpty())
            m_explanation.append(argument);
        m_state = State::Explanation;
    }

    void closeExplanation()
    {
        if (m_explanation.isEmpty())
            fail(m_explanationLine, QStringLiteral("question %1: @explain without text").arg(m_question.number));
        m_question.explanation = m_explanation.join(u' ');
        m_explanation.clear();
        // Back in Options, @topic may still follow, and a second @explain is caught by the
        // explanation check above.
        m_state = State::Options;
        m_optionOpen = false;
    }

    void requireHeader(int lineNo, const QString &name) const
    {
        // Checking items as well as the state keeps header directives above the first item, even
        // though finishItem and @page return the state to Header.
        if (m_state != State::Header || !m_booklet.items.isEmpty())
            fail(lineNo, QStringLiteral("@%1 belongs at the top of the file, before any @passage or @q").arg(name));
    }

    void requireContent(int lineNo, const QString &name) const
    {
        // Content directives are refused once options begin, so the four options stay last.
        if (m_state == State::Options)
            fail(lineNo, QStringLiteral("question %1: @%2 after the options; the four options must come last")
                             .arg(m_question.number)
                             .arg(name));
        if (m_state != State::Stem && m_state != State::Passage)
            fail(lineNo, QStringLiteral("@%1 outside a question or passage").arg(name));
    }

    static void noArgument(int lineNo, const QString &name, const QString &argument)
    {
        if (!argument.isEmpty())
            fail(lineNo, QStringLiteral("@%1 takes nothing after it on its line").arg(name));
    }

    // Outside Passage, this returns the question stem. Callers reach it only in Passage or Stem,
    // since m_paragraph and m_code fill only in those states, and content directives check the
    // state first.
    QList<ContentBlock> &currentBlocks() { return m_state == State::Passage ? m_passage.blocks : m_question.stem; }

    void flushParagraph()
    {
        if (m_paragraph.isEmpty())
            return;
        currentBlocks().append(Paragraph{m_paragraph.join(u' '), m_paragraphLine});
        m_paragraph.clear();
    }

    void closeCode()
    {
        QStringList &lines = m_code->lines;
        // Blank lines at the start and end are trimmed, while inner blank lines and indentation
        // are kept. A block of only blank lines is reported at its @code line.
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        if (lines.isEmpty())
            fail(m_code->line, QStringLiteral("empty @code block"));
        currentBlocks().append(*m_code);
        // Resetting clears the open code block, so handleLine goes back to reading directives and
        // text.
        m_code.reset();
    }

    void finishItem()
    {
        flushParagraph();
        // In Header, and in any state with no open item, nothing is appended and only the state is
        // reset.
        if (m_state == State::Passage) {
            if (m_passage.blocks.isEmpty())
                fail(m_passage.line, QStringLiteral("@passage without any text"));
            m_booklet.items.append(m_passage);
        } else if (m_state == State::Stem || m_state == State::Options) {
            // A question with fewer than four options is reported at its @q line, naming the count
            // it has.
            if (m_optionCount != 4)
                fail(m_question.line, QStringLiteral("question %1 has %2 options; it needs @1 to @4")
                                          .arg(m_question.number)
                                          .arg(m_optionCount));
            m_booklet.items.append(m_question);
        }
        m_state = State::Header;
    }

    void finishFile(int lastLine)
    {
        // Order matters here. An open explanation or topic list is closed first so finishItem sees
        // Options or Header, and an unclosed @code is reported at its @code line.
        if (m_state == State::Explanation)
            closeExplanation();
        if (m_state == State::Topics)
            closeTopics();
        if (m_code)
            fail(m_code->line, QStringLiteral("@code block not closed by @end"));
        // If @booklet never appeared, the error points at the file's last line.
        if (m_state == State::Start)
            fail(lastLine, QStringLiteral("no \"@booklet <window>\" line"));
        finishItem();
    }

    QString m_fileName;
    BookletSource m_booklet;
    State m_state = State::Start;
    Passage m_passage;
    Question m_question;
    int m_optionCount = 0;
    bool m_optionOpen = false;
    std::optional<CodeBlock> m_code;
    QStringList m_paragraph;
    int m_paragraphLine = 0;
    QStringList m_explanation;
    int m_explanationLine = 0;
};

} // namespace

ParseResult parseBooklet(const QString &text, const QString &fileName)
{
    return Parser(fileName).run(text);
}

// Every problem is listed rather than only the first. An empty topic list returns only that one
// message, because every question would otherwise fail against it.
QStringList checkTopics(const BookletSource &booklet)
{
    const auto at = [&booklet](int line) {
        // Each message starts like "a.txt:5: booklet Form2".
        return QStringLiteral("%1:%2: booklet %3").arg(booklet.fileName).arg(line).arg(booklet.name);
    };
    if (booklet.topics.isEmpty())
        return {at(1) + QStringLiteral(": no @topics list; give the subject's %1 to %2 topics at the top, one a line")
                            .arg(fewestTopics)
                            .arg(mostTopics)};

    QStringList problems;
    const auto topicCount = booklet.topics.size();
    if (topicCount < fewestTopics || topicCount > mostTopics)
        problems << at(booklet.topicsLine) + QStringLiteral(": @topics lists %1 topics; a subject needs %2 to %3")
                                                 .arg(topicCount)
                                                 .arg(fewestTopics)
                                                 .arg(mostTopics);
    // Topics A and B give the text «A», «B» for use in messages.
    const QString known = u'«' + booklet.topics.join(QStringLiteral("», «")) + u'»';
    QHash<QString, int> uses;
    for (const Question *q : booklet.questions()) {
        if (q->topic.isEmpty()) {
            problems << at(q->line) + QStringLiteral(", question %1: no @topic; give it one of %2").arg(q->number).arg(known);
        } else if (!booklet.topics.contains(q->topic)) {
            problems << at(q->topicLine) + QStringLiteral(", question %1: unknown topic «%2»; the @topics are %3")
                                               .arg(q->number)
                                               .arg(q->topic, known);
        } else {
            // Only valid topics are counted; questions with no topic or an unknown topic were
            // reported above.
            ++uses[q->topic];
        }
    }
    for (qsizetype i = 0; i < topicCount; ++i) {
        const QString &topic = booklet.topics[i];
        const int count = uses.value(topic);
        if (count < fewestQuestionsPerTopic)
            problems << at(booklet.topicsLine + 1 + static_cast<int>(i)) +
                            QStringLiteral(": topic «%1» has %2 question(s); each topic needs %3 or more")
                                .arg(topic)
                                .arg(count)
                                .arg(fewestQuestionsPerTopic);
    }
    return problems;
}

ParseResult readBooklet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("%1: cannot read: %2").arg(path, file.errorString())};
    // The whole file is decoded as UTF-8, and the path serves as the file name in error messages.
    return parseBooklet(QString::fromUtf8(file.readAll()), path);
}

} // namespace booklet
