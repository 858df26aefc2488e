/*
 * Checks the C++ snippets a booklet quotes. check walks every question's stem, hands each code
 * block to checkBlock, and tags each failure with the source file, the block's line and the
 * question number. checkBlock writes the block into a fresh temporary folder, builds it with the
 * configured compiler as C++17, runs the program and compares its standard output with the block's
 * prints line. An empty string from checkBlock means the block passed, and m_checked counts every
 * block tried, pass or fail.
 */
#include "SnippetRunner.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace booklet;

namespace {

// A build may take up to two minutes and a run up to ten seconds; passing either limit ends the
// check of that block with a message.
constexpr int buildTimeoutMs = 120'000;
constexpr int runTimeoutMs = 10'000;

} // namespace

QStringList SnippetRunner::check(const BookletSource &source) const
{
    QStringList failures;
    for (const Question *question : source.questions()) {
        for (const ContentBlock &block : question->stem) {
            const auto *code = std::get_if<CodeBlock>(&block);
            if (!code)
                continue;
            // The count goes up before the check, so blocksChecked also counts blocks that fail;
            // the member is mutable so that check can stay const.
            ++m_checked;
            const QString failure = checkBlock(*code);
            if (!failure.isEmpty())
                failures.append(QStringLiteral("%1:%2: question %3: %4")
                                    .arg(source.fileName)
                                    .arg(code->line)
                                    .arg(question->number)
                                    .arg(failure));
        }
    }
    return failures;
}

QString SnippetRunner::checkBlock(const CodeBlock &code) const
{
    if (!code.prints)
        return QStringLiteral("the @code block has no @prints line");
    // QTemporaryDir removes the folder and both files when dir goes out of scope, on every return
    // path below.
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("cannot make a temporary folder");
    const QString sourcePath = dir.filePath(QStringLiteral("snippet.cpp"));
    const QString programPath = dir.filePath(QStringLiteral("snippet"));
    QFile file(sourcePath);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(sourcePath);
    // The lines are joined with newlines and given a final one, so the file always ends in a
    // newline.
    file.write(code.lines.join(u'\n').toUtf8() + '\n');
    file.close();

    QProcess build;
    // Compiler diagnostics on stderr go into the same channel that readAll reads, so the failure
    // message carries them.
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(m_compiler, {QStringLiteral("-std=c++17"), QStringLiteral("-o"), programPath, sourcePath});
    // A timeout, a crash of the compiler and a non-zero exit all count as not compiling.
    if (!build.waitForFinished(buildTimeoutMs) || build.exitStatus() != QProcess::NormalExit || build.exitCode() != 0)
        return QStringLiteral("does not compile:\n%1").arg(QString::fromUtf8(build.readAll()));

    QProcess run;
    run.start(programPath, {});
    if (!run.waitForFinished(runTimeoutMs)) {
        // A program still running at the limit is killed and then waited for, so it is reaped
        // before the message returns.
        run.kill();
        run.waitForFinished();
        return QStringLiteral("did not finish within %1 s").arg(runTimeoutMs / 1000);
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QStringLiteral("exits with status %1").arg(run.exitCode());
    // simplified trims both ends and turns every run of whitespace, newlines included, into one
    // space, so a program printing "6\n3\n" matches @prints 6 3.
    const QString printed = QString::fromUtf8(run.readAllStandardOutput()).simplified();
    const QString expected = code.prints->simplified();
    if (printed != expected)
        return QStringLiteral("prints \"%1\" but @prints says \"%2\"").arg(printed, expected);
    return {};
}
