/*
 * Checks mendPdfText against pages that QPdfWriter prints and pdftotext reads back. printLines
 * draws the test lines and wordsRead turns pdftotext's output into words. The main test compares
 * those words with the printed ones before and after mending. Files that cannot be mended must
 * come back byte for byte, and a missing file must stay missing. Fonts::load runs once first, so
 * the printed faces are the carried ones.
 */
#include "platform/Fonts.h"
#include "platform/PdfText.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A page as Qt's PDF writer makes it: each line right to left in the printed font.
void printLines(const QString &file, const QFont &font, const QStringList &lines)
{
    // The painter is destroyed before the writer, in reverse order of declaration, which ends
    // painting before the writer goes.
    QPdfWriter writer(file);
    QPainter painter(&writer);
    painter.setFont(font);
    painter.setLayoutDirection(Qt::RightToLeft);
    // Each line gets a band twice the font's height. The bands are stacked from the top of the
    // page and right-aligned.
    const int lineHeight = painter.fontMetrics().height() * 2;
    int top = 0;
    for (const QString &line : lines) {
        painter.drawText(QRect(0, top, writer.width(), lineHeight), Qt::AlignRight, line);
        top += lineHeight;
    }
}

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as an empty array, and the test then compares against
    // that.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The words pdftotext reads, without the invisible marks that draw nothing.
QStringList wordsRead(const QString &file)
{
    QProcess p;
    // With "-" as the output file, pdftotext writes its UTF-8 text to standard output. The wait is
    // capped at 60 seconds.
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", file, "-"});
    p.waitForFinished(60000);
    QString text;
    // Format characters such as the zero-width non-joiner are dropped before the text is split on
    // whitespace.
    for (QChar c : QString::fromUtf8(p.readAllStandardOutput()))
        if (c.category() != QChar::Other_Format)
            text += c;
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Printed words lose U+200C the same way, so they compare equal to what wordsRead returns.
QString visible(QString word) { return word.remove(QChar(0x200C)); }

} // namespace

class TestPdfText : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        Fonts::load();
        QVERIFY(m_dir.isValid());
    }

    // Letters in their joined forms, a ligature (lam-alef), a non-joiner inside a word, and
    // a line of Latin and figures: Qt's own map loses some of the Persian words, the mended
    // one gives every word back as printed, in both weights.
    void wordsReadBackAsPrinted()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: tools/deps.sh installs it");
        const QStringList lines{QStringLiteral("می‌شود بنابراین فلیپ‌فلاپ"),
                                QStringLiteral("آلودگی لحظه‌ای الف پشته کلید"), QStringLiteral("Qt 6.4")};
        // Every word of every line, split on the single spaces the lines are written with.
        const QStringList words = lines.join(u' ').split(u' ');
        for (bool bold : {false, true}) {
            const QFont font = Fonts::printed(12, bold);
            const QString file = m_dir.filePath(bold ? "bold.pdf" : "regular.pdf");
            printLines(file, font, lines);
            const QStringList before = wordsRead(file);
            QStringList lost;
            for (const QString &word : words)
                if (!before.contains(visible(word)))
                    lost << word;
            // At least one word must be lost before mending, or the later check could not tell
            // mending apart from doing nothing.
            QVERIFY2(!lost.isEmpty(), "Qt's own map already reads every word: the page shows nothing");

            // Both weights are offered whichever one printed the page, together with the printed
            // lines.
            QVERIFY(mendPdfText(file, {Fonts::printed(12), Fonts::printed(12, true)}, lines));
            const QStringList read = wordsRead(file);
            for (const QString &word : words)
                QVERIFY2(read.contains(visible(word)), qPrintable(word + " in " + read.join(u' ')));
        }
    }

    // What cannot be mended is left byte for byte as it was.
    void unreadableFileLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString whole = m_dir.filePath("whole.pdf");
        printLines(whole, Fonts::printed(12), {QStringLiteral("پشته")});
        const QByteArray pdf = bytesOf(whole);
        QVERIFY(pdf.startsWith("%PDF"));
        const QString blank = m_dir.filePath("blank.pdf");
        {
            // A page holding only a filled rectangle, with no text at all.
            QPdfWriter writer(blank);
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 500, 500), Qt::black);
        }
        QTest::newRow("not a PDF") << QByteArray("just some text\n");
        QTest::newRow("empty") << QByteArray();
        // The first two thirds of a good file.
        QTest::newRow("cut short") << pdf.left(pdf.size() * 2 / 3);
        const qsizetype header = pdf.indexOf('\n') + 1;
        // A comment line after the header shifts every later byte, so every recorded offset misses
        // its object.
        QTest::newRow("every offset wrong") << pdf.left(header) + "% moved on\n" + pdf.mid(header);
        QTest::newRow("no text in it") << bytesOf(blank);
    }
    void unreadableFileLeftAsItWas()
    {
        QFETCH(QByteArray, bytes);
        const QString file = m_dir.filePath("unreadable.pdf");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // Failure must be reported as false, and the file is then compared exactly with the bytes
        // written.
        QVERIFY(!mendPdfText(file, {Fonts::printed(12)}, {QStringLiteral("پشته")}));
        QCOMPARE(bytesOf(file), bytes);
    }

    void missingFileNotMade()
    {
        const QString file = m_dir.filePath("missing.pdf");
        // Even with no lines to mend, a missing file gives false and nothing is written.
        QVERIFY(!mendPdfText(file, {Fonts::printed(12)}, {}));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestPdfText)
#include "tst_pdftext.moc"
