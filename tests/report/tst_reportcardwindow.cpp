/*
 * Checks the report card window and the end screen against their set look and behaviour. It covers
 * geometry given in twips and converted through Twips, fonts, colours, read-only value boxes and
 * printing to PDF. It also drives one whole exam through ExamFixture on virtual time. Most tests
 * build a ReportCardWindow on one shared, blank, marked run and on the class's own time source,
 * which none of them advances. The last test follows the sequencer from the sections through the
 * card to the end screen and the end of the program.
 */
#include "ExamFixture.h"
#include "platform/AppIcon.h"
#include "platform/Fonts.h"
#include "platform/Printing.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "report/EndScreen.h"
#include "exam/ExamRun.h"
#include "report/ReportCardWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

// The leader drawn between each row's label and its value box: 35 hyphens, compared against the
// labels' text.
const QString leader(35, QLatin1Char('-'));

// A run with every sheet blank, marked.
const ExamRun &blankRun()
{
    // Built once on first use and shared by every test; being const, no test can mark it again or
    // change its tallies.
    static const ExamRun run = [] {
        ExamRun r;
        // Marked with no box set, so every tally is zero and each value box shows "0".
        r.mark();
        return r;
    }();
    return run;
}

// Whether the box shows its whole text: it fits in the area a line edit draws text in.
bool showsWhole(QLineEdit *box, const QString &text)
{
    // Finds the text area the way a line edit does: the style's contents rectangle, for a frame
    // option set up like the box's own.
    QStyleOptionFrame option;
    option.initFrom(box);
    // Without a frame the style gets a zero line width, so no frame margin is taken off.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect area = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins());
    constexpr int lineEditMargin = 2; // QLineEdit keeps 2 px clear on each side
    // Text exactly as wide as the room that is left still counts as shown whole.
    return box->fontMetrics().horizontalAdvance(text) <= area.width() - 2 * lineEditMargin;
}

QStringList boxTexts(QWidget *card)
{
    QStringList texts;
    // Text1..Text8 are the percentage rows and Text9 the level, in that order.
    for (int i = 1; i <= 9; ++i)
        texts << card->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i))->text();
    return texts;
}

void clickBox(ExamFixture &f, const QString &window, int number)
{
    // Boxes are found by name in the fixture's window, with four per question, so Check1 is choice
    // 1 of the window's first question.
    auto *box = f.child<QCheckBox>(window, QStringLiteral("Check%1").arg(number));
    QVERIFY2(box && box->isVisible(),
             qPrintable(QStringLiteral("%1.Check%2 not clickable").arg(window).arg(number)));
    // A real mouse click needs the box on screen; the check above names the box that is not.
    QTest::mouseClick(box, Qt::LeftButton);
}

} // namespace

class TestReportCardWindow : public QObject
{
    Q_OBJECT

    VirtualTimeSource m_time; // the cards' own: none of these tests moves it

private slots:
    // The C locale makes the figures keep '.' as their decimal separator.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void cardLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text"); // checked when not empty

        // The heading over the column of percentage rows.
        QTest::newRow("Label10") << "Label10" << QRect(3120, 720, 1815, 375) << "نمره خام دروس به درصد";
        // Each row: its label on the right, its leader, its value box on the left.
        const QList<std::tuple<int, QRect, QString>> rows{
            {1, {5400, 1200, 1575, 375}, "زبان و ادبيات فارسي"},
            {2, {5640, 1800, 1215, 375}, "معارف اسلامي"},
            {3, {5760, 2400, 1095, 375}, "زبان انگليسي"},
            {4, {5880, 3000, 1095, 375}, "رياضي و آمار"},
            {5, {5880, 3600, 1095, 375}, "زبان تخصصي"},
            {6, {5880, 4200, 975, 375}, "مدار منطقي"},
            {7, {5280, 4800, 1575, 375}, "برنامه سازي کامپيوتر"},
            {8, {5040, 5400, 1815, 375}, "دروس تخصصي نرم افزار "},
        };
        for (const auto &[row, label, text] : rows) {
            // Row labels are Label2..Label9, one above the row number.
            const QString name = QString("Label%1").arg(row + 1);
            QTest::newRow(qPrintable(name)) << name << label << text;
            // Leaders are Label18..Label25, seventeen above the row number; all start at x 2520
            // and are 2175 twips wide.
            const QString leaderName = QString("Label%1").arg(row + 17);
            QTest::newRow(qPrintable(leaderName)) << leaderName << QRect(2520, label.y(), 2175, 255) << leader;
            const QString box = QString("Text%1").arg(row);
            // Value boxes share the left edge 1440 and the size 615 x 285; an empty text means
            // only the geometry is checked.
            QTest::newRow(qPrintable(box)) << box << QRect(1440, label.y(), 615, 285) << "";
        }
        // The level's label and its leader, on one line with Text9.
        QTest::newRow("Label11") << "Label11" << QRect(5640, 6240, 1215, 375) << "تراز نهايي آزمون ";
        QTest::newRow("Label12") << "Label12" << QRect(2520, 6240, 2175, 255) << leader;
        // Widened for the whole level; its left and top stay.
        QTest::newRow("Text9") << "Text9" << QRect(1440, 6240, 645, 285) << "";
        QTest::newRow("Command1") << "Command1" << QRect(4560, 6960, 1815, 495) << "چاپ کارنامه";
        QTest::newRow("Command2") << "Command2" << QRect(1560, 6960, 1815, 495) << "خروج";
    }
    void cardLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);

        ReportCardWindow card(blankRun(), m_time);
        auto *w = card.findChild<QWidget *>(name);
        QVERIFY2(w, "control not found");
        // Twips::rect turns the expected twips into pixels, so geometry is compared in pixels.
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        if (text.isEmpty())
            return;
        // Controls with a text to check are labels or push buttons; any control that is not a
        // label is taken as a button.
        if (auto *label = qobject_cast<QLabel *>(w))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QPushButton *>(w)->text(), text);
    }

    // Every hyphen of a leader shows: the text fits its label at the label's font size.
    void leadersShowWhole()
    {
        ReportCardWindow card(blankRun(), m_time);
        // The eight row leaders, then the level's leader.
        for (const char *name : {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23",
                                 "Label24", "Label25", "Label12"}) {
            auto *label = card.findChild<QLabel *>(name);
            QCOMPARE(label->text(), leader);
            QCOMPARE(label->font().pixelSize(), 11);
            // QFontMetricsF keeps fractional advances, so a leader even a fraction wider than its
            // label fails.
            const qreal advance = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            QVERIFY2(advance <= label->width(),
                     qPrintable(QString("%1: %2 > %3").arg(name).arg(advance).arg(label->width())));
        }
    }

    void cardLook()
    {
        ReportCardWindow card(blankRun(), m_time);
        card.load();
        QCOMPARE(card.windowTitle(), QStringLiteral("نمرات خام به دست آمده"));
        QCOMPARE(card.size(), Twips::size(7950, 7800));
        // The window background and every value box's base take the same system colour.
        const QColor background = SystemColors::color(SystemColors::inactiveCaptionText);
        QCOMPARE(card.palette().color(QPalette::Window), background);
        // QIcon has no equality, so both icons are compared as 32 px images.
        QCOMPARE(card.windowIcon().pixmap(32).toImage(), AppIcon::icon().pixmap(32).toImage());

        auto *heading = card.findChild<QLabel *>("Label1");
        QVERIFY(heading->text().contains(QStringLiteral("کارنامه")));
        QCOMPARE(heading->geometry(), Twips::rect(1800, 120, 4335, 375));
        // Every label, the heading and the leaders included, uses 8.25 pt turned into pixels; all
        // but the heading are grey 64, 64, 64.
        for (QLabel *label : card.findChildren<QLabel *>()) {
            QCOMPARE(label->font().pixelSize(), Fonts::pixelsForPoints(8.25));
            if (label != heading)
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        }
        for (const char *name : {"Command1", "Command2"})
            QCOMPARE(card.findChild<QPushButton *>(name)->palette().color(QPalette::Button),
                     QColor(192, 192, 255));

        for (int i = 1; i <= 9; ++i) {
            auto *box = card.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i));
            QVERIFY(box->isReadOnly());
            // A maximum length of 4 is what cuts the percentages to four characters; the level's
            // box allows 6.
            QCOMPARE(box->maxLength(), i == 9 ? 6 : 4);
            QCOMPARE(box->palette().color(QPalette::Base), background);
        }
        // The levels at both ends of the range, and six characters, show whole in Text9.
        auto *level = card.findChild<QLineEdit *>("Text9");
        // -4450 and 13350 are the lowest and highest levels, and "888888" fills all six
        // characters; setText must keep each one uncut.
        for (const QString &text : QStringList{"-4450", "13350", "888888"}) {
            level->setText(text);
            QCOMPARE(level->text(), text);
            QVERIFY2(showsWhole(level, text), qPrintable(text));
        }
    }

    void candidateCannotTypeIntoTheBoxes()
    {
        ReportCardWindow card(blankRun(), m_time);
        card.load();
        // Shown so that the box can take focus and key events.
        card.show();
        auto *box = card.findChild<QLineEdit *>("Text3");
        box->setFocus();
        // Typing and Backspace in a read-only box must leave the blank run's "0".
        QTest::keyClicks(box, "99");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("0"));
    }

    void printsOnePageHoldingTheCard()
    {
        ReportCardWindow card(blankRun(), m_time);
        card.load();
        card.show();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("card.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // printWidget reports whether the card was printed.
        QVERIFY(printWidget(&card, printer));

        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Each "/Type /Pages" also contains "/Type /Page", so taking away the page-tree count
        // leaves the number of page objects: exactly one.
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
        // The card goes onto the page as an image.
        QVERIFY(bytes.contains("/Subtype /Image"));
    }

    void printerThatCannotOpenFailsQuietly()
    {
        ReportCardWindow card(blankRun(), m_time);
        // Shown without load(), so the boxes are printed as the constructor left them.
        card.show();
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A path through folders that do not exist inside a fresh temporary directory, so the
        // printer cannot open its file.
        printer.setOutputFileName(dir.filePath("no/such/folder/card.pdf"));
        // The failure comes back as false, and no file is left behind.
        QVERIFY(!printWidget(&card, printer));
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }

    void printButtonWithoutPrinterDoesNothingVisible()
    {
        // With a default printer the click would send a real job, so the test runs only where no
        // default printer is set.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is configured here; pressing print would really print");
        ReportCardWindow card(blankRun(), m_time);
        card.load();
        card.show();
        const QStringList texts = boxTexts(&card);
        // Any dialog or message box would show up as a new top-level widget.
        const QWidgetList before = QApplication::topLevelWidgets();
        auto *print = card.findChild<QPushButton *>("Command1");
        // Two presses show that the first leaves the button usable and nothing builds up.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(print, Qt::LeftButton);
            QVERIFY(print->isEnabled());
        }
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QVERIFY(card.isVisible());
        QCOMPARE(boxTexts(&card), texts);
    }

    void endScreenLook()
    {
        ExamFixture f;
        // The fixture's sequencer holds the end screen, looked up by its window id.
        auto *end = static_cast<EndScreen *>(f.sequencer->window(WindowId::payan));
        QCOMPARE(end->size(), Twips::size(7770, 4860));
        QCOMPARE(end->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(end->windowTitle(), QStringLiteral("پايان آزمون"));
        QCOMPARE(end->font().pixelSize(), Fonts::pixelsForPoints(9));
        // Two bands span the screen's width: one at the top and one at 3360 twips, each 1575 twips
        // high.
        const QList<std::pair<const char *, int>> bands{{"Text2", 0}, {"Text1", 3360}};
        for (const auto &[name, top] : bands) {
            auto *band = end->findChild<QLineEdit *>(name);
            QVERIFY(band);
            QCOMPARE(band->geometry(), Twips::rect(0, top, 7815, 1575));
            QVERIFY(band->text().isEmpty());
            QVERIFY(band->isReadOnly());
            QCOMPARE(band->palette().color(QPalette::Base),
                     SystemColors::color(SystemColors::windowFrame));
        }
        auto *address = end->findChild<QLabel *>("Label1");
        // The address label shows publisherAddress() at 36 pt.
        QCOMPARE(address->text(), publisherAddress());
        QCOMPARE(address->geometry(), Twips::rect(240, 1920, 7095, 1215));
        QCOMPARE(address->font().pixelSize(), Fonts::pixelsForPoints(36));
    }

    // A whole run: marks in both sections, the end of the exam, the card's figures,
    // leaving it, and the end of the program three seconds after the end screen.
    void wholeRunEndsOnTheCard()
    {
        ExamFixture f;
        f.enterGeneralSection();
        clickBox(f, "maaref", 3);     // question 1, its key: ma = 3
        f.click("maaref", "Command3"); // to Form2
        clickBox(f, "Form2", 1);      // question 31, its key ...
        clickBox(f, "Form2", 2);      // ... and a wrong choice: ad = -1
        f.click("Form2", "Command4"); // to zaban, left blank
        f.click("zaban", "Command2");
        f.click("exit2", "Command1"); // 59 minutes left: straight on
        // The 3000 ms hand-off between the sections passes before riazi shows.
        f.time.advance(3000);
        QVERIFY(f.visible("riazi"));
        clickBox(f, "riazi", 2);      // question 91, its key: ri = 3
        f.click("riazi", "Command8"); // to sys
        clickBox(f, "sys", 1);        // question 146, its key: sy = 3
        f.click("sys", "Command9");   // to sakhteman
        clickBox(f, "sakhteman", 1);  // question 176, not its key: sa = -1
        f.click("sakhteman", "Command2");
        f.click("exit3", "Command1");
        // After the last exit the loading window shows, and the card does not exist yet.
        QVERIFY(f.visible("load2"));
        QVERIFY(!f.sequencer->existing(WindowId::karname));

        // At 2999 ms there is still no card; at the full 3000 ms it is created, and the loading
        // and exit windows are hidden.
        f.time.advance(2999);
        QVERIFY(!f.sequencer->existing(WindowId::karname));
        f.time.advance(1);
        QVERIFY(f.visible("karname"));
        QVERIFY(!f.visible("load2"));
        QVERIFY(!f.visible("exit3"));
        QWidget *card = f.sequencer->existing(WindowId::karname);
        // Focus starts on the print button. In the figures below, ad's -1 of 90 is -1.111...% cut
        // to "-1.1", and sum's 2 of 135 is 1.481...% cut to "1.48".
        QCOMPARE(card->focusWidget(), card->findChild<QWidget *>("Command1"));
        // sum = 3 - 1 + 0 = 2; level = 10 * (-1 + 3 + 0 + 3*3 + 5*2) = 210.
        QCOMPARE(boxTexts(card),
                 (QStringList{"-1.1", "3.33", "0", "6.66", "0", "0", "0", "1.48", "210"}));

        // Command2 leaves the card for the end screen.
        f.click("karname", "Command2");
        QVERIFY(!f.visible("karname"));
        QVERIFY(f.visible("payan"));
        QCOMPARE(f.sequencer->stage(), ExamStage::EndScreen);
        // Virtual time moves only when advanced, so the time now is when the end screen was
        // created.
        const qint64 endScreenCreated = f.time.now();
        f.time.advance(2999);
        QVERIFY(!f.programEnd.ended());
        f.time.advance(1);
        QVERIFY(f.programEnd.ended());
        // The program ends exactly 3000 ms later, and only once.
        QCOMPARE(f.programEnd.endedAt(), endScreenCreated + 3000);
        QCOMPARE(f.programEnd.count(), 1);
        QVERIFY(!f.visible("payan"));
    }
};

QTEST_MAIN(TestReportCardWindow)
#include "tst_reportcardwindow.moc"
