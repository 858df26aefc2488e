// The table of question tops written beside each booklet picture: its text, and the
// disagreements with the picture that stop the build.
#include "BookletFormats.h"
#include "QuestionTops.h"

#include <QTest>

using namespace booklet;

namespace {

// zabant holds questions 106 to 115 on a picture 654 rows tall.
QList<QuestionPlacement> soundZabant()
{
    QList<QuestionPlacement> placements;
    for (int i = 0; i < 10; ++i)
        placements.append({106 + i, 14 + 60 * i, 14 + 60 * i + 50});
    return placements;
}

} // namespace

class TestQuestionTops : public QObject
{
    Q_OBJECT

private slots:
    void writesOneLinePerQuestion()
    {
        QCOMPARE(questionTopsTable({{91, 14, 60}, {92, 71, 120}}), QByteArray("91 14\n92 71\n"));
    }

    void findsWhatDisagreesWithThePicture_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("complaint"); // empty: the table is sound

        QTest::newRow("sound") << 0 << 106 << 14 << false << "";
        QTest::newRow("missing question") << 9 << 115 << 554 << true << "holds 9 questions";
        QTest::newRow("wrong number") << 3 << 120 << 194 << false << "question 120 where 109";
        QTest::newRow("not increasing") << 5 << 111 << 194 << false << "not below";
        QTest::newRow("above the picture") << 0 << 106 << -1 << false << "outside";
        QTest::newRow("below the picture") << 9 << 115 << 654 << false << "outside";
    }
    void findsWhatDisagreesWithThePicture()
    {
        QFETCH(int, index);
        QFETCH(int, number);
        QFETCH(int, top);
        QFETCH(bool, drop);
        QFETCH(QString, complaint);

        QList<QuestionPlacement> placements = soundZabant();
        if (drop)
            placements.removeAt(index);
        else
            placements[index] = {number, top, top + 40};
        const QStringList errors = checkQuestionTops(placements, *findBookletFormat("zabant"), 654);
        if (complaint.isEmpty()) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        } else {
            QVERIFY(!errors.isEmpty());
            QVERIFY2(errors.join('\n').contains(complaint), qPrintable(errors.join('\n')));
        }
    }
};

QTEST_MAIN(TestQuestionTops)
#include "tst_questiontops.moc"
