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

// What a screen reader makes of a line beyond reading it: a rule joins the description read
// as the window opens; the agree sentence names the agree box beside it.
enum class Spoken { AsLabel, Rule, AgreeBox };

struct TextLine
{
    const char *name;
    int left, top, width, height;
    double points;
    bool bold;
    bool darkShadow; // system colour 21
    Qt::Alignment alignment; // horizontal; every line is top-aligned
    QString text;
    bool wrap = false;
    Spoken spoken = Spoken::AsLabel;
};

constexpr Qt::Alignment right = Qt::AlignRight;
constexpr Qt::Alignment centre = Qt::AlignHCenter;

// The rule lines keep their leading and trailing blanks exactly.
const QList<TextLine> &textLines()
{
    static const QList<TextLine> lines{
        {"Label1", 2280, 120, 5535, 495, 12, true, false, centre,
         QStringLiteral("آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار")},
        {"Label10", 120, 600, 9735, 975, 8.25, false, true, right,
         QStringLiteral("اين نرم افزار محيطي براي شبيه سازي آزمون کارداني به کارشناسي ناپيوسته کامپيوتر "
                        "است و تا حد امکان مانند آزمون واقعي طراحي شده است. در اين آزمون زمان اهميت "
                        "زيادي دارد و مانند آزمون واقعي محدود است؛ پس زمان باقيمانده را که بالاي صفحه "
                        "نمايش داده ميشود در نظر داشته باشيد. با پايان وقت، پاسخنامه بسته شده و از "
                        "دسترس شما خارج ميشود. لطفا پيش از شروع، نکات زير را به دقت بخوانيد."),
         true, Spoken::Rule},
        {"Label2", 2040, 1680, 7815, 375, 9.75, false, false, right,
         QStringLiteral(" شما ابتدا 60 دقيقه زمان داريد تا به 90 سوال دروس عمومي ادبيات - زبان و معارف پاسخ دهيد «"), false, Spoken::Rule},
        {"Label3", 1560, 2160, 8295, 375, 9.75, false, false, right,
         QStringLiteral(" سپس پنج دقيقه زمان استراحت به شما داده ميشود تا خودتان را براي سوالات تخصصي آماده کنيد «"), false, Spoken::Rule},
        {"Label4", 1560, 2640, 8295, 375, 9.75, false, false, right,
         QStringLiteral("  مدت زمان پاسخگويي به سوالات تخصصي صد دقيقه ميباشد  «"), false, Spoken::Rule},
        {"Label5", 1560, 3120, 8295, 375, 9.75, false, false, right,
         QStringLiteral("  فقط مجاز به استفاده از ماشين حساب ساده هستيد  «"), false, Spoken::Rule},
        {"Label6", 1560, 3600, 8295, 375, 9.75, false, false, right,
         QStringLiteral(" پس از اتمام آزمون، کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد «"), false, Spoken::Rule},
        {"Label9", 1080, 4680, 8295, 375, 8.25, false, true, right,
         QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم"), false, Spoken::AgreeBox},
        {"Label7", 1320, 6240, 7455, 375, 8.25, false, false, right,
         QStringLiteral("کليه حقوق اين نرم افزار براي ناشر محفوظ است و هرگونه کپي برداري از آن ممنوع است.")},
        {"Label8", 3240, 6600, 3375, 375, 15.75, false, false, right, publisherAddress()},
        {"Label11", 8760, 6840, 975, 255, 8.25, false, false, Qt::AlignLeft, QStringLiteral("ver  1.0.0.0")},
    };
    return lines;
}

} // namespace

StartWindow::StartWindow(TimeSource &time)
    : ExamWindow(WindowId::Form1, 10065, 7140, time)
{
    setWindowTitle(textLines().front().text);
    setBackground(SystemColors::color(SystemColors::infoBackground));

    QStringList rules;
    QString agreeSentence;
    for (const TextLine &line : textLines()) {
        Controls::Look look{line.points, line.bold, line.alignment | Qt::AlignTop};
        if (line.darkShadow)
            look.color = SystemColors::color(SystemColors::darkShadow3d);
        QLabel *label = Controls::label(this, line.name, line.left, line.top, line.width, line.height,
                                        line.text, look);
        label->setWordWrap(line.wrap);
        switch (line.spoken) {
        case Spoken::AsLabel: break;
        case Spoken::Rule: rules << AccessibleText::sentence(QString(line.text).remove(QChar(0x00AB))); break; // the bullet is drawn, not said
        case Spoken::AgreeBox: agreeSentence = line.text; break;
        }
    }

    // The agree box stands at the right-hand end of Label9, on the window's background.
    m_agree = new Controls::SquareCheckBox(this);
    m_agree->setObjectName("Check1");
    m_agree->setGeometry(Twips::rect(9480, 4680, 255, 195));
    // The box has no caption of its own: it speaks the sentence it stands beside.
    m_agree->setAccessibleName(agreeSentence);

    // A screen reader names the window by its heading and reads the rules as it opens.
    setAccessibleName(textLines().front().text);
    setAccessibleDescription(rules.join(QLatin1Char(' ')));

    m_start = Controls::button(this, "Command1", 1800, 5280, 6615, 855,
                               QStringLiteral("شروع آزمون عمومي"), {12});
    m_start->setEnabled(false);

    // Only a change made by the user counts: a click or the space key.
    connect(m_agree, &QCheckBox::clicked, this, [this](bool ticked) { m_start->setEnabled(ticked); });
    connect(m_start, &QPushButton::clicked, this, &StartWindow::startPressed);
}
