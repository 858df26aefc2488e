// Walks one exam run on virtual time and saves a picture of every window as it appears,
// for people to read the layout against its tables. Usage: exam-screenshots OUT_DIR
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "platform/Printing.h"
#include "report/Review.h"
#include "sheets/SubjectWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>

namespace {

void save(ExamFixture &f, const QString &dir, const QString &name, const QString &file = {})
{
    QWidget *w = f.sequencer->window(name);
    w->grab().save(QDir(dir).filePath((file.isEmpty() ? name : file) + ".png"));
}

void click(ExamFixture &f, const QString &window, const QString &button)
{
    QTest::mouseClick(f.child<QAbstractButton>(window, button), Qt::LeftButton);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    ExamFixture f;
    save(f, out, "Form1");
    click(f, "Form1", "Check1");
    click(f, "Form1", "Command1");
    f.time.advance(600);
    save(f, out, "Form4");
    f.time.advance(2400);
    for (const char *w : {"Form3", "maaref", "Form2", "zaban", "form20", "exit2"})
        save(f, out, w);
    // Marks for the review: right, wrong, blank, two marks with the key, all four.
    for (int box : {3, 5, 10, 11, 13, 14, 15, 16, 21, 29, 33})
        click(f, "maaref", QStringLiteral("Check%1").arg(box));
    f.time.advance(55 * 60 * 1000); // 5 minutes left: the warning shows
    save(f, out, "Form3", "Form3-warning");
    click(f, "maaref", "Command2");
    click(f, "exit2", "Command1");
    save(f, out, "load1");
    f.time.advance(3000);
    save(f, out, "recover");
    f.time.advance(1000);
    save(f, out, "recover", "recover-ticking");
    click(f, "recover", "Command1");
    for (const char *w : {"timer", "riazi", "zabant", "madar", "program", "sys", "zakhire", "sakhteman", "exit3"})
        save(f, out, w);
    save(f, out, "load5");
    for (int box : {2, 7, 9, 10, 17, 18, 19, 20, 24})
        click(f, "riazi", QStringLiteral("Check%1").arg(box));
    click(f, "riazi", "Command2");
    click(f, "exit3", "Command1");
    save(f, out, "load2");
    f.time.advance(3000);
    save(f, out, "karname");
    // The review of a general and of a specialized subject, one scrolled to a question.
    QTest::mouseClick(f.child<QWidget>("karname", "Label3"), Qt::LeftButton);
    save(f, out, "maaref", "maaref-review");
    QTest::mouseClick(f.child<QWidget>("maaref", "Result12"), Qt::LeftButton);
    save(f, out, "maaref", "maaref-review-q12");
    click(f, "maaref", "Command10");
    QTest::mouseClick(f.child<QWidget>("karname", "Label5"), Qt::LeftButton);
    save(f, out, "riazi", "riazi-review");
    click(f, "riazi", "Command10");
    // The printed review, as a PDF beside the pictures.
    QList<SubjectReview> reviews;
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        reviews << f.sequencer->subjectWindow(subject.window)->review();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QDir(out).filePath("review.pdf"));
    printReview(reviews, printer);
    click(f, "karname", "Command2");
    save(f, out, "payan");
    return 0;
}
