#include "flow/StartWindow.h"

#include "platform/AccessibleText.h"
#include "platform/Controls.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

struct TextLine
{
    const char *name;
    int left, top, width, height;
    double points;
    bool bold;
    bool darkShadow; // system colour 21
    bool rightAligned;
    QString text;
};

// The rule lines keep their leading and trailing blanks exactly.
const QList<TextLine> &textLines()
{
    static const QList<TextLine> lines{
        {"Label1", 2280, 120, 5535, 495, 12, true, false, false,
         QStringLiteral("آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار")},
        {"Label10", 120, 600, 9735, 975, 8.25, false, true, true,
         QStringLiteral("اين نرم افزار محيطي براي شبيه سازي آزمون کارداني به کارشناسي ناپيوسته کامپيوتر "
                        "است و تا حد امکان مانند آزمون واقعي طراحي شده است. در اين آزمون زمان اهميت "
                        "زيادي دارد و مانند آزمون واقعي محدود است؛ پس زمان باقيمانده را که بالاي صفحه "
                        "نمايش داده ميشود در نظر داشته باشيد. با پايان وقت، پاسخنامه بسته شده و از "
                        "دسترس شما خارج ميشود. لطفا پيش از شروع، نکات زير را به دقت بخوانيد.")},
        {"Label2", 2040, 1680, 7815, 375, 9.75, false, false, true,
         QStringLiteral(" شما ابتدا 60 دقيقه زمان داريد تا به 90 سوال دروس عمومي ادبيات - زبان و معارف پاسخ دهيد «")},
        {"Label3", 1560, 2160, 8295, 375, 9.75, false, false, true,
         QStringLiteral(" سپس پنج دقيقه زمان استراحت به شما داده ميشود تا خودتان را براي سوالات تخصصي آماده کنيد «")},
        {"Label4", 1560, 2640, 8295, 375, 9.75, false, false, true,
         QStringLiteral("  مدت زمان پاسخگويي به سوالات تخصصي صد دقيقه ميباشد  «")},
        {"Label5", 1560, 3120, 8295, 375, 9.75, false, false, true,
         QStringLiteral("  فقط مجاز به استفاده از ماشين حساب ساده هستيد  «")},
        {"Label6", 1560, 3600, 8295, 375, 9.75, false, false, true,
         QStringLiteral(" پس از اتمام آزمون، کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد «")},
        {"Label9", 1080, 4680, 8295, 375, 8.25, false, true, true,
         QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم")},
        {"Label7", 1320, 6240, 7455, 375, 8.25, false, false, true,
         QStringLiteral("کليه حقوق اين نرم افزار براي ناشر محفوظ است و هرگونه کپي برداري از آن ممنوع است.")},
        {"Label8", 3240, 6600, 3375, 375, 15.75, false, false, true, publisherAddress()},
        {"Label11", 8760, 6840, 975, 255, 8.25, false, false, false, QStringLiteral("ver  1.0.0.0")},
    };
    return lines;
}

} // namespace

StartWindow::StartWindow()
    : ExamWindow("Form1", Placement::Centred, 10065, 7140)
{
    setWindowTitle(textLines().front().text);
    setBackground(SystemColors::color(SystemColors::infoBackground));

    for (const TextLine &line : textLines()) {
        Controls::Look look{line.points, line.bold,
                            (line.rightAligned ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop};
        if (line.darkShadow)
            look.color = SystemColors::color(SystemColors::darkShadow3d);
        if (QString(line.name) == "Label11")
            look.alignment = Qt::AlignLeft | Qt::AlignTop;
        QLabel *label = Controls::label(this, line.name, line.left, line.top, line.width, line.height,
                                        line.text, look);
        label->setWordWrap(QString(line.name) == "Label10");
    }

    // The agree box stands at the right-hand end of Label9, on the window's background.
    m_agree = new Controls::SquareCheckBox(this);
    m_agree->setObjectName("Check1");
    m_agree->setGeometry(Twips::rect(9480, 4680, 255, 195));
    // The box has no caption of its own: it speaks the sentence it stands beside.
    if (const QLabel *sentence = findChild<QLabel *>("Label9"))
        m_agree->setAccessibleName(sentence->text());

    // A screen reader names the window by its heading and reads the rules as it opens.
    setAccessibleName(textLines().front().text);
    QStringList rules;
    for (const char *name : {"Label10", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
        if (const QLabel *rule = findChild<QLabel *>(name))
            rules << AccessibleText::sentence(rule->text().remove(QChar(0x00AB))); // the bullet is drawn, not said
    }
    setAccessibleDescription(rules.join(QLatin1Char(' ')));

    m_start = Controls::button(this, "Command1", 1800, 5280, 6615, 855,
                               QStringLiteral("شروع آزمون عمومي"), {12});
    m_start->setEnabled(false);

    // Only a change made by the user counts: a click or the space key.
    connect(m_agree, &QCheckBox::clicked, this, [this](bool ticked) { m_start->setEnabled(ticked); });
    connect(m_start, &QPushButton::clicked, this, &StartWindow::startPressed);
}
