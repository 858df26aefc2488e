// The layout of the flow's windows, control by control: start window, preparing screens,
// clock strips, dialogs, rest screen and end screen.
#include "ExamFixture.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A colour of the layout: a system colour index, or an RGB triple.
QColor system(int index) { return SystemColors::color(index); }

// The rows that use this constant are compared against publisherAddress(), not against this
// literal.
const QString address = QStringLiteral("<address>"); // the publisher's web address
// Indexed in the same order as the dialogs list in controls_data (form20, exit2, exit3), so
// dialogQuestions[i] pairs with dialogs[i].
const QString dialogQuestions[] = {QStringLiteral("آيا شما واقعا قصد خروج از آزمون را داريد؟"),
                                   QStringLiteral("آيا آزمون عمومي شما به پايان رسيد؟"),
                                   QStringLiteral("آيا آزمون تخصصي شما به پايان رسيد؟")};
// load1 and load5 both show this message; Form4 and load2 each have their own.
const QString specializedMessage = QStringLiteral("سوالات آزمون تخصصي در حال آماده سازي است");

} // namespace

// Each row of a _data slot names a window or control by object name. The matching test slot builds
// a fresh ExamFixture and compares size, geometry, text, font and colours against figures given in
// twips.
class TestFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    // One row per window, tagged by its object name, so no window may appear twice; sizes stay in
    // twips until they are compared.
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("frameless");

        // Titles are in tst_desktop, with every window's place on the desktop.
        const auto row = [](const char *w, QSize size, QColor background, bool frameless) {
            QTest::newRow(w) << QString(w) << size << background << frameless;
        };
        row("Form1", {10065, 7140}, system(24), false);
        // The four preparing screens share one size and one background.
        for (const char *w : {"Form4", "load1", "load5", "load2"})
            row(w, {7890, 5010}, system(20), false);
        // The two clock strips are the only rows with frameless set.
        row("Form3", {15360, 975}, system(17), true);
        row("timer", {15360, 975}, system(17), true);
        // The three yes/no dialogs share one size and a fixed light grey.
        for (const char *w : {"form20", "exit2", "exit3"})
            row(w, {4710, 2475}, QColor(224, 224, 224), false);
        row("recover", {8085, 5970}, QColor(255, 255, 202), false);
        row("payan", {7770, 4860}, QColor(255, 255, 255), false);
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QSize, twips);
        QFETCH(QColor, background);
        QFETCH(bool, frameless);

        ExamFixture f;
        // window() also returns windows that are not shown yet, such as the dialogs, so every row
        // can be checked on a fresh fixture.
        QWidget *w = f.sequencer->window(windowNamed(window));
        // Both sides go through Twips, so the test fixes the twips figures and not a pixel
        // density.
        QCOMPARE(w->size(), Twips::size(twips.width(), twips.height()));
        QCOMPARE(w->palette().color(QPalette::Window), background);
        // The Window colour is painted only when autoFillBackground is set, so the palette check
        // alone would not prove the background.
        QVERIFY(w->autoFillBackground());
        QCOMPARE(w->windowFlags().testFlag(Qt::FramelessWindowHint), frameless);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text");   // null: left to the implementer
        QTest::addColumn<int>("pixels");     // font size; 0: none of its own
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");  // text, or a text box's fill; invalid: not given

        const auto row = [](const QString &w, const QString &c, QRect r, const QString &text, int pixels,
                            bool bold = false, QColor colour = {}) {
            // Tags read as window.control, for example Form1.Label1; addRow formats them
            // printf-style.
            QTest::addRow("%s.%s", qPrintable(w), qPrintable(c)) << w << c << r << text << pixels << bold << colour;
        };

        // Start window. Font sizes are points * 96 / 72 pixels.
        row("Form1", "Label1", {2280, 120, 5535, 495}, {}, 16, true);
        // Most figures are point sizes scaled by 96/72, for example 12 pt gives 16 px.
        row("Form1", "Label10", {120, 600, 9735, 975}, {}, 11, false, system(21));
        row("Form1", "Label2", {2040, 1680, 7815, 375},
            QStringLiteral(" شما ابتدا 60 دقيقه زمان داريد تا به 90 سوال دروس عمومي ادبيات - زبان و معارف پاسخ دهيد «"), 13);
        row("Form1", "Label3", {1560, 2160, 8295, 375},
            QStringLiteral(" سپس پنج دقيقه زمان استراحت به شما داده ميشود تا خودتان را براي سوالات تخصصي آماده کنيد «"), 13);
        row("Form1", "Label4", {1560, 2640, 8295, 375},
            QStringLiteral("  مدت زمان پاسخگويي به سوالات تخصصي صد دقيقه ميباشد  «"), 13);
        row("Form1", "Label5", {1560, 3120, 8295, 375},
            QStringLiteral("  فقط مجاز به استفاده از ماشين حساب ساده هستيد  «"), 13);
        row("Form1", "Label6", {1560, 3600, 8295, 375},
            QStringLiteral(" پس از اتمام آزمون، کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد «"), 13);
        row("Form1", "Label9", {1080, 4680, 8295, 375},
            QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم"), 11, false, system(21));
        // The text is empty rather than null, so it is still compared; pixels 0 skips the font
        // check.
        row("Form1", "Check1", {9480, 4680, 255, 195}, "", 0);
        row("Form1", "Command1", {1800, 5280, 6615, 855}, QStringLiteral("شروع آزمون عمومي"), 16);
        // A {} text stays null, so only this label's place and font are fixed.
        row("Form1", "Label7", {1320, 6240, 7455, 375}, {}, 11);
        row("Form1", "Label8", {3240, 6600, 3375, 375}, address, 21);
        row("Form1", "Label11", {8760, 6840, 975, 255}, "ver  1.0.0.0", 11);

        // Preparing screens.
        const QList<std::pair<QString, QString>> messages{
            {"Form4", QStringLiteral("سوالات آزمون عمومي در حال آماده سازي است")},
            {"load1", specializedMessage},
            {"load5", specializedMessage},
            {"load2", QStringLiteral("منتظر نسخه هاي بعدي اين نرم افزار باشيد")}};
        for (const auto &[w, message] : messages) {
            // load5's banner is 120 twips narrower than the others' (6135 against 6255).
            row(w, "Label7", {960, 0, w == "load5" ? 6135 : 6255, 735}, address, 37, true, system(19));
            row(w, "Label1", {2640, 2040, 2295, 975}, "Loading ", 37, true);
            // The dots are Label2 to Label5, each 240 twips apart: dot 0 at 5040 up to dot 3 at
            // 5760. tst_screens numbers them 1 to 4 in the same order.
            for (int dot = 0; dot < 4; ++dot)
                row(w, QString("Label%1").arg(dot + 2), {5040 + 240 * dot, 2040, 375, 855}, ".", 37, true);
            // load2's label is 240 twips narrower and starts 120 twips further right, keeping the
            // same centre: 2400 + 3375/2 = 2520 + 3135/2 = 4087.5.
            row(w, "Label6", w == "load2" ? QRect(2520, 3960, 3135, 255) : QRect(2400, 3960, 3375, 255), message,
                11, false, QColor(128, 128, 128));
        }

        // Clock strips.
        for (const QString w : {"Form3", "timer"}) {
            // Label22, Label26 and Label28 carry the figures and Label27 and Label1 the colons, so
            // both strips start at 0:59:0.
            row(w, "Label22", {6000, 240, 255, 375}, "0", 19, true);
            row(w, "Label27", {6360, 240, 255, 375}, ":", 19, true);
            row(w, "Label26", {6720, 240, 375, 375}, "59", 19, true);
            row(w, "Label1", {7320, 240, 255, 375}, ":", 19, true);
            row(w, "Label28", {7680, 240, 375, 375}, "0", 19, true);
            // The warning sits well right of the clock and is drawn in red.
            row(w, "hoshdar", {9000, 240, 6015, 495},
                QStringLiteral("وقت شما در حال اتمام است. بهتر است در اين زمان باقيمانده جوابهاي خود را مرور کنيد"), 11,
                false, QColor(255, 0, 0));
        }

        // Dialogs: No on the left, Yes on the right.
        const QStringList dialogs{"form20", "exit2", "exit3"};
        // i indexes both dialogs and dialogQuestions, so the two orders must match.
        for (int i = 0; i < 3; ++i) {
            const QString &w = dialogs[i];
            // form20's question starts 240 twips further left than the other two.
            row(w, "Label1", {w == "form20" ? 840 : 1080, 720, 3015, 615}, dialogQuestions[i], 11, false,
                QColor(64, 64, 64));
            // Command1 is Yes and Command3 is No; tst_screens expects Command3 to hold the focus
            // when a dialog opens.
            row(w, "Command1", {2640, 1440, 1095, 375}, QStringLiteral("بله"), 11);
            row(w, "Command3", {960, 1440, 1095, 375}, QStringLiteral("خير"), 11);
        }

        // Rest screen.
        row("recover", "Label26", {3600, 240, 375, 375}, "59", 19, true);
        // The rest clock has no hour figure and starts at 59:0, the same caption tst_screens reads
        // before the first tick.
        row("recover", "Label27", {4200, 240, 255, 375}, ":", 19, true);
        row("recover", "Label28", {4560, 240, 375, 375}, "0", 19, true);
        row("recover", "Label1", {1680, 1080, 4935, 615},
            QStringLiteral("آزمون عمومي شما به پايان رسيد. حال به شما 5 دقيقه زمان استراحت داده ميشود تا خود را "
                           "براي آزمون دروس تخصصي آماده کنيد"),
            11);
        // The empty text is still compared, so Picture1 must be a label, button or line edit with
        // no text of its own.
        row("recover", "Picture1", {1920, 1920, 4335, 2535}, "", 0);
        row("recover", "Label2", {2520, 4680, 3735, 495}, address, 24);
        row("recover", "Command1", {2880, 5280, 2535, 495}, QStringLiteral("شروع آزمون تخصصي"), 11);

        // End screen: two bands in the window-frame colour and the address.
        row("payan", "Text2", {0, 0, 7815, 1575}, "", 12, false, system(6));
        // Text2 ends at 1575 and Text1 starts at 3360, leaving the address label (1920 to 3135)
        // between the two bands.
        row("payan", "Text1", {0, 3360, 7815, 1575}, "", 12, false, system(6));
        row("payan", "Label1", {240, 1920, 7095, 1215}, address, 48);
    }
    void controls()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);

        ExamFixture f;
        // child resolves the window and control by object name; a null result ends the row at the
        // QVERIFY2 before anything dereferences it.
        QWidget *w = f.child<QWidget>(window, control);
        QVERIFY2(w, "control not found");
        // The control must be a direct child of the window, because geometry() is measured from
        // the parent.
        QCOMPARE(w->parentWidget(), f.sequencer->window(windowNamed(window)));
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));

        // These classes are unrelated, so at most one of the three casts succeeds.
        auto *label = qobject_cast<QLabel *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        auto *box = qobject_cast<QLineEdit *>(w);
        if (!text.isNull()) {
            const QString expected = text == address ? publisherAddress() : text;
            // A row with non-null text must name a label, button or line edit; the line edit is
            // assumed when the first two casts fail.
            QCOMPARE(label ? label->text() : button ? button->text() : box->text(), expected);
        }
        // pixels 0 skips both font checks, so bold only counts when a size is given.
        if (pixels) {
            // pixelSize() is -1 for a font set in points, so the controls must set their sizes in
            // pixels.
            QCOMPARE(w->font().pixelSize(), pixels);
            QCOMPARE(w->font().bold(), bold);
        }
        if (colour.isValid()) {
            // The role follows the widget type: Base for a line edit's fill, ButtonText for a
            // button's caption, WindowText for any other widget's text.
            const QPalette::ColorRole role = box ? QPalette::Base : button ? QPalette::ButtonText : QPalette::WindowText;
            QCOMPARE(w->palette().color(role), colour);
        }
        // The agree box stands on the window's own background.
        if (control == "Check1")
            QCOMPARE(w->palette().color(QPalette::Window), w->window()->palette().color(QPalette::Window));
    }
};

// Generates a main that runs every private slot, with each _data slot feeding rows to its
// namesake.
QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
