// Typesets the booklet pictures of the subject windows and draws the tea-cup picture.
#include "BookletFormats.h"
#include "BookletSource.h"
#include "BookletText.h"
#include "BookletTypesetter.h"
#include "JpegWriter.h"
#include "QuestionTops.h"
#include "Teacup.h"

#include "platform/PrivateFontconfig.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <vector>

using namespace booklet;

namespace {

// Both the positional name that asks for the tea cup and the base of its file names.
const QString teacupName = QStringLiteral("teacup");

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
}

// Registers the font file with Qt and returns the first family it adds, or an empty string after
// printing why.
QString loadFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        printLine(stderr, QStringLiteral("bookletgen: cannot load the font %1").arg(path));
        return {};
    }
    return families.first();
}

// Writes the whole byte array atomically; a short write counts as a failure and error names the
// path.
bool writeText(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// After main has taken "teacup" out of windows, windows holds only booklet windows and teacup says
// whether the tea cup is wanted.
struct Options {
    QString sources;
    QString figures;
    QString out;
    QString preview;
    bool check = false;
    QStringList windows;
    bool teacup = false;
};

// Kept on the heap through unique_ptr, so source keeps its address while the list of finished
// booklets grows; the typesetter is built from this source.
struct Typeset {
    const BookletFormat *format;
    BookletSource source;
    std::unique_ptr<BookletTypesetter> typesetter;
};

class Generator {
public:
    Generator(Options options, FontFamilies fonts) : m_options(std::move(options)), m_fonts(std::move(fonts)) {}

    // Typesets every window, writes previews, and writes outputs only when every window and the
    // tea-cup preview came through without errors; check mode never writes outputs. Returns the
    // exit code.
    int run()
    {
        bool ok = true;
        std::vector<std::unique_ptr<Typeset>> done;
        for (const QString &window : m_options.windows) {
            auto result = typeset(window);
            if (!result) {
                ok = false;
                continue;
            }
            // The preview is written even for a booklet with layout errors, so a failing page can
            // be looked at.
            if (!writePreview(m_options.preview, window + QStringLiteral(".png"),
                              result->typesetter->renderPreview()))
                ok = false;
            // Booklets with errors are left out of done; their errors were already printed in
            // typeset.
            if (!result->typesetter->errors().isEmpty())
                ok = false;
            else
                done.push_back(std::move(result));
        }
        if (m_options.teacup && !writePreview(m_options.preview, teacupName + QStringLiteral(".png"), paintTeacup()))
            ok = false;
        if (!ok) {
            if (!m_options.out.isEmpty())
                printLine(stderr, QStringLiteral("bookletgen: nothing written to %1 because of the errors above")
                                      .arg(m_options.out));
            return 1;
        }
        // Check mode writes nothing even when --out is given.
        if (!m_options.out.isEmpty() && !m_options.check)
            return writeOutputs(done) ? 0 : 1;
        return 0;
    }

private:
    // Null when the source cannot be parsed or its topics have gaps. A booklet that does not fit
    // is still returned, and run looks at its errors.
    std::unique_ptr<Typeset> typeset(const QString &window)
    {
        // Not null: main refuses unknown windows before any Generator is made.
        const BookletFormat *format = findBookletFormat(window);
        ParseResult parsed = readBooklet(QDir(m_options.sources).filePath(window + QStringLiteral(".txt")));
        if (!parsed.booklet) {
            printLine(stderr, parsed.error);
            if (m_options.check)
                printLine(stdout, QStringLiteral("%1: FAILED (cannot parse)").arg(window, -10));
            return nullptr;
        }
        // Every question's topic feeds the analysis of a run, so a gap stops the build here.
        const QStringList topicProblems = checkTopics(*parsed.booklet);
        if (!topicProblems.isEmpty()) {
            for (const QString &problem : topicProblems)
                printLine(stderr, problem);
            if (m_options.check)
                printLine(stdout, QStringLiteral("%1: FAILED (topics)").arg(window, -10));
            return nullptr;
        }
        // The Typeset exists before its typesetter, so the typesetter is given the source at its
        // final place.
        auto result = std::make_unique<Typeset>(Typeset{format, std::move(*parsed.booklet), nullptr});
        result->typesetter =
            std::make_unique<BookletTypesetter>(*format, result->source, m_fonts, m_options.figures);
        const bool fits = result->typesetter->typeset();
        for (const QString &error : result->typesetter->errors())
            printLine(stderr, error);
        if (m_options.check) {
            const int used = result->typesetter->naturalHeight();
            const int limit = result->typesetter->bottomLimit();
            // With a limit of 1750, 1720 used gives "ok, 30 px spare" and 1780 gives "FAILED, 30
            // px too tall"; a page that fails while within the limit just says FAILED.
            const QString verdict = fits ? QStringLiteral("ok, %1 px spare").arg(limit - used)
                                 : used > limit ? QStringLiteral("FAILED, %1 px too tall").arg(used - limit)
                                                : QStringLiteral("FAILED");
            // The window name is padded to 10 characters on the left, the heights to 5 on the
            // right, so the lines of several windows line up.
            printLine(stdout, QStringLiteral("%1: %2 of %3 px used, %4")
                                  .arg(window, -10)
                                  .arg(used, 5)
                                  .arg(limit, 5)
                                  .arg(verdict));
        }
        return result;
    }

    // An empty folder means no previews were asked for, which counts as success.
    bool writePreview(const QString &dir, const QString &name, const QImage &image)
    {
        if (dir.isEmpty())
            return true;
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(name);
        if (!image.save(path, "png")) {
            printLine(stderr, QStringLiteral("bookletgen: cannot write %1").arg(path));
            return false;
        }
        return true;
    }

    // Stops at the first failure; files already written stay.
    bool writeOutputs(const std::vector<std::unique_ptr<Typeset>> &done)
    {
        const QDir out(m_options.out);
        QString error;
        // All 1x pictures first, as they always were made: the text of an SVG figure comes out a
        // shade different when other pictures were drawn before it in the same run.
        for (const int scale : {1, doubleScale}) {
            // The dots per inch grow with the scale, so both sizes take the same printed size.
            const int dotsPerInch = pictureDotsPerInch * scale;
            for (const auto &item : done) {
                const QString window = QString::fromLatin1(item->format->window);
                const QString base = QStringLiteral("booklets/") + window;
                const QImage picture = item->typesetter->render(scale);
                // The table is made only at scale 1 from the 1x picture's height, and before its
                // JPEG, so a refused table stops the run before that window's picture is written.
                if (scale == 1 && !writeBookletTable(*item, picture.height(),
                                                     out.filePath(base + QStringLiteral(".questions.tsv"))))
                    return false;
                // The double-size pictures are all baseline: quicker to decode, and read whole anyway.
                const bool progressive = scale == 1 && item->format->progressive;
                // Thanks to the ||, the layout report is written only when the JPEG was, and only
                // at scale 1.
                if (!writeJpeg(picture, out.filePath(QStringLiteral("booklets/") + pictureFileName(window, scale)),
                               progressive, dotsPerInch, &error) ||
                    (scale == 1 && !writeText(out.filePath(base + QStringLiteral(".layout.json")),
                                              QJsonDocument(item->typesetter->layoutReport()).toJson(), &error))) {
                    printLine(stderr, QStringLiteral("bookletgen: %1").arg(error));
                    return false;
                }
            }
            // The tea cup comes after all booklets of the same scale, always baseline; writeJpeg
            // makes the pictures folder.
            if (m_options.teacup &&
                !writeJpeg(paintTeacup(scale),
                           out.filePath(QStringLiteral("pictures/") + pictureFileName(teacupName, scale)), false,
                           dotsPerInch, &error)) {
                printLine(stderr, QStringLiteral("bookletgen: %1").arg(error));
                return false;
            }
        }
        return true;
    }

    // The booklet's table: where each passage and question starts, its text and explanation.
    // Refused when its tops disagree with the picture.
    bool writeBookletTable(const Typeset &item, int pictureHeight, const QString &path)
    {
        const QList<QuestionPlacement> &entries = item.typesetter->entryPlacements();
        // Only sound tops lead to building and writing the table.
        QStringList problems = checkQuestionTops(entries, *item.format, pictureHeight);
        QString error;
        if (problems.isEmpty()) {
            const QString table = bookletTable(item.source, entries, m_options.figures, &error);
            // An empty table counts as a failure; error then holds what bookletTable or writeText
            // reported.
            if (!table.isEmpty() && writeText(path, table.toUtf8(), &error))
                return true;
            problems << error;
        }
        for (const QString &problem : std::as_const(problems))
            printLine(stderr, QStringLiteral("bookletgen: %1").arg(problem));
        return false;
    }

    Options m_options;
    FontFamilies m_fonts;
};

} // namespace

int main(int argc, char *argv[])
{
    // Before the application: Qt's font database must never see the machine's fonts.
    if (!installPrivateFontconfig()) {
        printLine(stderr, QStringLiteral("bookletgen: fontconfig refused the generator's own configuration"));
        return 2;
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Typesets assets/booklets/<window>.txt into the booklet pictures and draws the tea-cup picture."));
    parser.addHelpOption();
    const QCommandLineOption sourcesOption(QStringLiteral("sources"), QStringLiteral("Folder of <window>.txt."),
                                           QStringLiteral("dir"), QStringLiteral(BOOKLETGEN_SOURCES_DIR));
    const QCommandLineOption figuresOption(QStringLiteral("figures"), QStringLiteral("Folder of the SVG figures."),
                                           QStringLiteral("dir"), QStringLiteral(BOOKLETGEN_FIGURES_DIR));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Write booklets/<window>.jpg, <window>@2x.jpg, "
                                                      ".questions.tsv, .layout.json and pictures/teacup.jpg, "
                                                      "teacup@2x.jpg below this folder."),
                                       QStringLiteral("dir"));
    const QCommandLineOption previewOption(QStringLiteral("preview"),
                                           QStringLiteral("Write <window>.png previews (limits marked in red)."),
                                           QStringLiteral("dir"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Typeset and report the height used; write no JPEGs."));
    const QCommandLineOption regularOption(QStringLiteral("font-regular"), QStringLiteral("Text font."),
                                           QStringLiteral("ttf"), QStringLiteral(BOOKLETGEN_FONT_REGULAR));
    const QCommandLineOption boldOption(QStringLiteral("font-bold"), QStringLiteral("Bold text font."),
                                        QStringLiteral("ttf"), QStringLiteral(BOOKLETGEN_FONT_BOLD));
    const QCommandLineOption monoOption(QStringLiteral("font-mono"), QStringLiteral("Code font."),
                                        QStringLiteral("ttf"), QStringLiteral(BOOKLETGEN_FONT_MONO));
    const QCommandLineOption symbolsOption(QStringLiteral("font-symbols"),
                                           QStringLiteral("Font of the symbols and letters the text font lacks."),
                                           QStringLiteral("ttf"), QStringLiteral(BOOKLETGEN_FONT_SYMBOLS));
    const QCommandLineOption symbolsBoldOption(QStringLiteral("font-symbols-bold"),
                                               QStringLiteral("Bold font of the symbols."), QStringLiteral("ttf"),
                                               QStringLiteral(BOOKLETGEN_FONT_SYMBOLS_BOLD));
    parser.addOptions({sourcesOption, figuresOption, outOption, previewOption, checkOption, regularOption,
                       boldOption, monoOption, symbolsOption, symbolsBoldOption});
    parser.addPositionalArgument(QStringLiteral("window"),
                                 QStringLiteral("Booklets to make (default: all ten and the tea cup)."),
                                 QStringLiteral("[window...]"));
    parser.process(app);

    // The tea cup starts off unwanted and is decided below.
    Options options{parser.value(sourcesOption), parser.value(figuresOption), parser.value(outOption),
                    parser.value(previewOption), parser.isSet(checkOption), parser.positionalArguments(), false};
    // At least one of writing, previewing or checking must be asked for.
    if (options.out.isEmpty() && options.preview.isEmpty() && !options.check) {
        printLine(stderr, QStringLiteral("bookletgen: give --out, --preview or --check (see --help)"));
        return 2;
    }
    // No names means every booklet window and the tea cup.
    if (options.windows.isEmpty()) {
        for (const BookletFormat &format : bookletFormats())
            options.windows.append(QString::fromLatin1(format.window));
        options.teacup = true;
    }
    // "teacup" is taken out so it is not looked up as a window; "bookletgen --check teacup" leaves
    // no windows and makes only the tea cup.
    if (options.windows.removeAll(teacupName) > 0)
        options.teacup = true;
    // Names are checked before any font is loaded, so a typo fails fast.
    for (const QString &window : std::as_const(options.windows)) {
        if (!findBookletFormat(window)) {
            printLine(stderr, QStringLiteral("bookletgen: no window called \"%1\"").arg(window));
            return 2;
        }
    }

    // All five are loaded before any is checked, so every font that fails is reported; only the
    // text and code families go into FontFamilies, the others are just registered with the font
    // database.
    const QString text = loadFont(parser.value(regularOption));
    const QString bold = loadFont(parser.value(boldOption));
    const QString mono = loadFont(parser.value(monoOption));
    const QString symbols = loadFont(parser.value(symbolsOption));
    const QString symbolsBold = loadFont(parser.value(symbolsBoldOption));
    if (text.isEmpty() || bold.isEmpty() || mono.isEmpty() || symbols.isEmpty() || symbolsBold.isEmpty())
        return 2;
    return Generator(std::move(options), FontFamilies{text, mono}).run();
}
