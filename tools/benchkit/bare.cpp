// The yardstick for start-up: a plain Qt window that shows what the start window (Form1)
// shows, and nothing the program does besides. Same size, title, background and
// direction; the same texts in the bundled font, registered from resources as the program
// does, at the same rectangles, sizes, colours and alignments; a plain check box and a
// disabled push button where Form1 has its agree box and start button. So text costs what
// text costs, and the ratio measures only the program's own extra work.
//
// The texts and rectangles are copied from flow/StartWindow.cpp: keep them in step.
// Usage: exam-bench-bare
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QResource>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// Twips at 15 a pixel; edges are rounded, not extents, as the program does.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QRect rect(int left, int top, int width, int height)
{
    return {QPoint(px(left), px(top)), QPoint(px(left + width) - 1, px(top + height) - 1)};
}

QString family;

QFont font(double points, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

struct Text
{
    int left, top, width, height;
    double points;
    bool bold;
    bool dark;
    Qt::Alignment alignment;
    bool wrap;
    QString text;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    // As the program registers its fonts: from the resource's own bytes, not a copy.
    for (const char *file : {":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Bold.ttf"}) {
        const QResource resource(QString::fromLatin1(file));
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                              resource.size())
                                    : resource.uncompressedData();
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data));
        if (!families.isEmpty())
            family = families.first();
    }
    app.setFont(font(8.25));

    const QString publisher = QStringLiteral(EXAM_PUBLISHER_ADDRESS);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const Text texts[] = {
        {2280, 120, 5535, 495, 12, true, false, centre, false,
         QStringLiteral("آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار")},
        {120, 600, 9735, 975, 8.25, false, true, right, true,
         QStringLiteral("اين نرم افزار محيطي براي شبيه سازي آزمون کارداني به کارشناسي ناپيوسته کامپيوتر "
                        "است و تا حد امکان مانند آزمون واقعي طراحي شده است. در اين آزمون زمان اهميت "
                        "زيادي دارد و مانند آزمون واقعي محدود است؛ پس زمان باقيمانده را که بالاي صفحه "
                        "نمايش داده ميشود در نظر داشته باشيد. با پايان وقت، پاسخنامه بسته شده و از "
                        "دسترس شما خارج ميشود. لطفا پيش از شروع، نکات زير را به دقت بخوانيد.")},
        {2040, 1680, 7815, 375, 9.75, false, false, right, false,
         QStringLiteral(" شما ابتدا 60 دقيقه زمان داريد تا به 90 سوال دروس عمومي ادبيات - زبان و معارف پاسخ دهيد «")},
        {1560, 2160, 8295, 375, 9.75, false, false, right, false,
         QStringLiteral(" سپس پنج دقيقه زمان استراحت به شما داده ميشود تا خودتان را براي سوالات تخصصي آماده کنيد «")},
        {1560, 2640, 8295, 375, 9.75, false, false, right, false,
         QStringLiteral("  مدت زمان پاسخگويي به سوالات تخصصي صد دقيقه ميباشد  «")},
        {1560, 3120, 8295, 375, 9.75, false, false, right, false,
         QStringLiteral("  فقط مجاز به استفاده از ماشين حساب ساده هستيد  «")},
        {1560, 3600, 8295, 375, 9.75, false, false, right, false,
         QStringLiteral(" پس از اتمام آزمون، کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد «")},
        {1080, 4680, 8295, 375, 8.25, false, true, right, false,
         QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم")},
        {1320, 6240, 7455, 375, 8.25, false, false, right, false,
         QStringLiteral("کليه حقوق اين نرم افزار براي ناشر محفوظ است و هرگونه کپي برداري از آن ممنوع است.")},
        {3240, 6600, 3375, 375, 15.75, false, false, right, false, publisher},
        {8760, 6840, 975, 255, 8.25, false, false, Qt::AlignLeft | Qt::AlignTop, false,
         QStringLiteral("ver  1.0.0.0")},
    };

    QWidget window;
    window.setWindowTitle(publisher);
    window.setLayoutDirection(Qt::RightToLeft);
    window.setFixedSize(px(10065), px(7140));
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(255, 255, 225));
    window.setPalette(background);
    window.setAutoFillBackground(true);

    for (const Text &t : texts) {
        auto *label = new QLabel(t.text, &window);
        label->setGeometry(rect(t.left, t.top, t.width, t.height));
        label->setFont(font(t.points, t.bold));
        label->setAlignment(t.alignment | Qt::AlignAbsolute);
        label->setLayoutDirection(t.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        label->setWordWrap(t.wrap);
        if (t.dark) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, QColor(64, 64, 64));
            label->setPalette(p);
        }
    }
    auto *agree = new QCheckBox(&window);
    agree->setGeometry(rect(9480, 4680, 255, 195));
    auto *start = new QPushButton(QStringLiteral("شروع آزمون عمومي"), &window);
    start->setGeometry(rect(1800, 5280, 6615, 855));
    start->setFont(font(12));
    start->setAutoDefault(false);
    start->setEnabled(false);

    QRect r = window.rect();
    r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window.move(r.topLeft());
    window.show();
    return app.exec();
}
