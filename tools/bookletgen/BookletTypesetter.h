#pragma once

#include "BookletFormats.h"
#include "BookletSource.h"
#include "Box.h"
#include "ContentBoxes.h"

#include <QImage>
#include <QJsonObject>

namespace booklet {

struct FontFamilies {
    QString text;
    QString mono;
};

struct QuestionPlacement {
    int number = 0;
    int top = 0;
    int bottom = 0;
};

// Lays a booklet out on its picture: pages one below the other, spare height spread
// evenly between the items so that the last question ends just above the usable height.
class BookletTypesetter {
public:
    // Keeps references to format and source: both must outlive the typesetter.
    BookletTypesetter(const BookletFormat &format, const BookletSource &source, const FontFamilies &fonts,
                      const QString &figuresDir);

    // False when the source does not match its window or something does not fit; see errors().
    bool typeset();

    const QStringList &errors() const { return m_errors.messages(); }
    int naturalHeight() const { return m_naturalHeight; }
    int bottomLimit() const;
    const QList<QuestionPlacement> &placements() const { return m_placements; }
    // Every passage (number 0) and question in reading order; page rules are left out.
    const QList<QuestionPlacement> &entryPlacements() const { return m_entryPlacements; }

    // The picture at scale times its layout size. Every scale paints the one layout, so line
    // breaks and positions match the 1x picture; only the drawing gets finer.
    QImage render(int scale = 1) const;
    // The picture, made taller when the content overflows, with the viewer's limits marked.
    QImage renderPreview() const;
    QJsonObject layoutReport() const;

private:
    struct PlacedItem {
        Box box;
        int questionNumber = 0; // 0 for passages and page rules
        int line = 0;
        int top = 0;
        bool rule = false;
    };

    void checkQuestions();
    void checkGlyphs(const QList<ContentBlock> &blocks);
    void checkGlyphs(const QString &text, int line);
    Box questionBox(const Question &question);
    Box pageRule() const;
    void place();

    const BookletFormat &m_format;
    const BookletSource &m_source;
    TypeStyle m_style;
    Column m_page;
    LayoutErrors m_errors;
    QList<PlacedItem> m_items;
    QList<QuestionPlacement> m_placements;
    QList<QuestionPlacement> m_entryPlacements;
    int m_naturalHeight = 0;
};

} // namespace booklet
