// Walks exam runs on virtual time and saves a picture of every window as a run shows it,
// for people to read the layout against its tables. Two runs, since no run shows every
// window: one through the rest screen, one straight into the specialized section.
// Usage: exam-screenshots OUT_DIR
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "platform/Fonts.h"
#include "report/ReportCardWindow.h"
#include "report/ReviewPrint.h"
#include "sheets/SubjectWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>

namespace {

const Subject &firstSubject(Section section) { return ExamCatalogue::instance().subjects(section).front(); }

class Walk
{
public:
    explicit Walk(QString out)
        : m_out(std::move(out))
    {
    }

    // Only what the run has on screen is saved: a window the run never showed stays unmade.
    void save(const QString &name, const QString &file = {})
    {
        QWidget *w = f.sequencer->existing(windowNamed(name));
        if (!w || !w->isVisible()) {
            qWarning("%s is not on screen here; not saved", qPrintable(name));
            return;
        }
        w->grab().save(QDir(m_out).filePath((file.isEmpty() ? name : file) + ".png"));
    }

    void click(const QString &window, const QString &button)
    {
        QTest::mouseClick(f.child<QAbstractButton>(window, button), Qt::LeftButton);
    }

    // From the first subject of the section through each other one by its button, saving
    // each; returns the last.
    QString visitEach(Section section)
    {
        QString current = firstSubject(section).name();
        for (const Subject &s : ExamCatalogue::instance().subjects(section).subspan(1)) {
            click(current, QString::fromLatin1(s.layout.button));
            save(s.name());
            current = s.name();
        }
        return current;
    }

    void start()
    {
        click("Form1", "Check1");
        click("Form1", "Command1");
        f.time.advance(600);
        save("Form4");
        f.time.advance(2400);
    }

    ExamFixture f;

private:
    QString m_out;
};

void throughTheRest(const QString &out)
{
    const QString general = firstSubject(Section::General).name();
    const QString specialized = firstSubject(Section::Specialized).name();
    Walk w(out);
    w.save("Form1");
    w.start();
    w.save("Form3");
    w.save(general);
    w.click(w.visitEach(Section::General), QString::fromLatin1(firstSubject(Section::General).layout.button));
    w.click(general, "Command1");
    w.save("form20");
    w.click("form20", "Command3");
    w.click(general, "Command2");
    w.save("exit2");
    w.click("exit2", "Command3");

    // Marks for the review: right, wrong, blank, two marks with the key, all four.
    for (int box : {3, 5, 10, 11, 13, 14, 15, 16, 21, 29, 33})
        w.click(general, QStringLiteral("Check%1").arg(box));
    w.f.time.advance(55 * 60 * 1000); // 5 minutes left: the warning shows
    w.save("Form3", "Form3-warning");
    w.click(general, "Command2");
    w.click("exit2", "Command1");
    w.save("load1");
    w.f.time.advance(3000);
    w.save("recover");
    w.f.time.advance(1000);
    w.save("recover", "recover-ticking");
    w.click("recover", "Command1");
    w.save("timer");
    w.save(specialized);
    for (int box : {2, 7, 9, 10, 17, 18, 19, 20, 24})
        w.click(specialized, QStringLiteral("Check%1").arg(box));
    w.click(w.visitEach(Section::Specialized), "Command2");
    w.save("exit3");
    w.click("exit3", "Command1");
    w.save("load2");
    w.f.time.advance(3000);
    w.save("karname");
    // The review of the first subject of each section, the general one scrolled to a question;
    // Label3 and Label5 name their rows on the card.
    QTest::mouseClick(w.f.child<QWidget>("karname", "Label3"), Qt::LeftButton);
    w.save(general, general + "-review");
    QTest::mouseClick(w.f.child<QWidget>(general, "Result12"), Qt::LeftButton);
    w.save(general, general + "-review-q12");
    w.click(general, "Command10");
    QTest::mouseClick(w.f.child<QWidget>("karname", "Label5"), Qt::LeftButton);
    w.save(specialized, specialized + "-review");
    w.click(specialized, "Command10");
    w.click("karname", "Command3");
    w.save("tahlil");
    w.click("tahlil", "Command1");
    // The printed review, as a PDF beside the pictures.
    const ReviewPrintout printout = reviewPrintout(w.f.sequencer->run());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QDir(out).filePath("review.pdf"));
    printReview(printout, printer);
    w.click("karname", "Command2");
    w.save("payan");
}

void straightOn(const QString &out)
{
    Walk w(out);
    w.start();
    w.click(firstSubject(Section::General).name(), "Command2");
    w.click("exit2", "Command1"); // 59 minutes shown: no rest
    w.save("load5");
    w.f.time.advance(3000);
    w.save("timer", "timer-straight");
    w.f.time.advance(100 * 60 * 1000); // the specialized clock runs out
    w.save("load2", "load2-time-up");
    w.f.time.advance(3000);
    w.save("karname", "karname-straight");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Fonts::useOnlyCarriedFonts();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);
    throughTheRest(out);
    straightOn(out);
    return 0;
}
