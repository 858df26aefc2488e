// The yardstick for start-up: a bare Qt window of the start window's size, centred,
// with nothing in it. Usage: exam-bench-bare WIDTH HEIGHT
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int width = argc > 2 ? QString::fromLatin1(argv[1]).toInt() : 671;
    const int height = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 476;
    QWidget window;
    window.setFixedSize(width, height);
    QRect r = window.rect();
    r.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    window.move(r.topLeft());
    window.show();
    return app.exec();
}
