// Writes booklets/<window>.questions.tsv, the text of each booklet, for the viewer's
// accessibility. Qt Core only, so it runs without fonts or a display.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "BookletText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

// Reads each booklet's source in the order bookletFormats gives and writes its text table
// atomically. The first failure ends the run with 1; tables written before it stay; missing
// options give 2.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the text of every booklet for screen readers."));
    parser.addHelpOption();
    const QCommandLineOption sourcesOption(QStringLiteral("sources"), QStringLiteral("Folder of <window>.txt."),
                                           QStringLiteral("dir"));
    const QCommandLineOption figuresOption(QStringLiteral("figures"), QStringLiteral("Folder of the SVG figures."),
                                           QStringLiteral("dir"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Write booklets/<window>.questions.tsv below this folder."),
                                       QStringLiteral("dir"));
    parser.addOptions({sourcesOption, figuresOption, outOption});
    parser.process(app);
    // The figures folder is optional; without it bookletTextTable is given an empty path.
    if (!parser.isSet(sourcesOption) || !parser.isSet(outOption)) {
        std::fputs("booklettext: give --sources and --out (see --help)\n", stderr);
        return 2;
    }

    const QDir out(parser.value(outOption));
    // Made once for every table; if it cannot be made, the first open below fails and reports it.
    out.mkpath(QStringLiteral("booklets"));
    for (const booklet::BookletFormat &format : booklet::bookletFormats()) {
        const QString window = QString::fromLatin1(format.window);
        const booklet::ParseResult parsed =
            booklet::readBooklet(QDir(parser.value(sourcesOption)).filePath(window + QStringLiteral(".txt")));
        if (!parsed.booklet) {
            std::fputs(qPrintable(parsed.error + u'\n'), stderr);
            return 1;
        }
        QSaveFile file(out.filePath(QStringLiteral("booklets/%1.questions.tsv").arg(window)));
        const QByteArray bytes = booklet::bookletTextTable(*parsed.booklet, parser.value(figuresOption)).toUtf8();
        // A short write counts as a failure; commit is only reached after a full write, and an
        // uncommitted QSaveFile leaves the old table in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            std::fputs(qPrintable(QStringLiteral("booklettext: %1: %2\n").arg(file.fileName(), file.errorString())),
                       stderr);
            return 1;
        }
    }
    return 0;
}
