#pragma once

#include "BookletSource.h"

#include <QString>
#include <QStringList>

// Builds every @code block of a booklet as a C++17 program, runs it and compares what it
// prints with the block's @prints line (runs of whitespace compare as one blank).
class SnippetRunner {
public:
    explicit SnippetRunner(QString compiler) : m_compiler(std::move(compiler)) {}

    // One message per block that lacks @prints, fails to build or run, or prints otherwise.
    QStringList check(const booklet::BookletSource &source) const;
    int blocksChecked() const { return m_checked; }

private:
    QString checkBlock(const booklet::CodeBlock &code) const;

    QString m_compiler;
    mutable int m_checked = 0;
};
