// Times a whole run of the exam on virtual time: start, the general section to its end,
// the rest, the specialized section to its end, the report card and the end screen.
// Usage: exam-bench-virtual [RUNS]; prints "virtual_run_ms MEDIAN".
#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Outside a test function, so without the fixture's checks.
void click(ExamFixture &f, const QString &window, const QString &button)
{
    QTest::mouseClick(f.child<QAbstractButton>(window, button), Qt::LeftButton);
}

// Every subject window of the section once, each from the one before by its button.
void visitEach(ExamFixture &f, Section section)
{
    const std::span<const Subject> subjects = ExamCatalogue::instance().subjects(section);
    for (std::size_t i = 1; i < subjects.size(); ++i)
        click(f, subjects[i - 1].name(), QString::fromLatin1(subjects[i].layout.button));
}

bool wholeRun()
{
    ExamFixture f;
    click(f, "Form1", "Check1");
    click(f, "Form1", "Command1");
    f.time.advance(3000);
    visitEach(f, Section::General);
    f.time.advance(60 * 60 * 1000); // the general clock runs out: load1, then the rest
    f.time.advance(3000);
    click(f, "recover", "Command1");
    visitEach(f, Section::Specialized);
    f.time.advance(100 * 60 * 1000); // the specialized clock runs out: load2, then the card
    f.time.advance(3000);
    click(f, "karname", "Command2");
    f.time.advance(3000);
    return f.programEnd.ended();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!wholeRun()) {
            std::fprintf(stderr, "exam-bench-virtual: the run did not end\n");
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("virtual_run_ms %.1f\n", ms[ms.size() / 2]);
    return 0;
}
