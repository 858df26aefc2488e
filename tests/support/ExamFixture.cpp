#include "ExamFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

void ExamFixture::click(const QString &window, const QString &button)
{
    auto *b = child<QAbstractButton>(window, button);
    QVERIFY2(b, qPrintable(window + "." + button + " not found"));
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(window + "." + button + " not clickable"));
    QTest::mouseClick(b, Qt::LeftButton);
}

void ExamFixture::enterGeneralSection()
{
    click("Form1", "Check1");
    click("Form1", "Command1");
    time.advance(3000);
}

void ExamFixture::enterSpecializedSection()
{
    enterGeneralSection();
    endGeneralAfter(0);
    time.advance(3000);
}

void ExamFixture::endGeneralAfter(qint64 elapsedMs)
{
    time.advance(elapsedMs);
    click("maaref", "Command2");
    click("exit2", "Command1");
}

QWidget *ExamFixture::activeWindow() const
{
    QCoreApplication::processEvents();
    return QApplication::activeWindow();
}

void ExamFixture::activate(const QString &name)
{
    sequencer->window(name)->activateWindow();
    QCoreApplication::processEvents();
}
