#include "spelling/SpellHighlighter.h"

#include "spelling/Spelling.h"
#include "spelling/TextWords.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace maplewick {

namespace {

// Marks a block whose words were not all checked.
class TUnchecked : public QTextBlockUserData {};

} // namespace

TSpellHighlighter::TSpellHighlighter(TSpelling &aSpelling, QTextDocument *aDocument)
    : QSyntaxHighlighter(aDocument), fSpelling(aSpelling), fContinue(new QTimer(this)) {
    fMisspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    fMisspelt.setUnderlineColor(Qt::red);
    fContinue->setSingleShot(true);
    fContinue->setInterval(0);
    connect(fContinue, &QTimer::timeout, this, &TSpellHighlighter::Continue);
    connect(&fSpelling, &TSpelling::Changed, this, &QSyntaxHighlighter::rehighlight);
}

void TSpellHighlighter::highlightBlock(const QString &aText) {
    bool unchecked = false;
    if (fSpelling.Active()) {
        for (const TWordSpan &span : SpellingWords(aText)) {
            const std::optional<bool> misspelt = fSpelling.IsMisspelt(aText.sliced(span.start, span.length));
            if (!misspelt)
                unchecked = true;
            else if (*misspelt)
                setFormat(int(span.start), int(span.length), fMisspelt);
        }
    }
    // The document owns the block's data and frees it with the block.
    setCurrentBlockUserData(unchecked ? new TUnchecked : nullptr);
    if (unchecked) {
        fUnfinished = true;
        fContinue->start();
    }
}

void TSpellHighlighter::Continue() {
    fUnfinished = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!dynamic_cast<TUnchecked *>(block.userData()))
            continue;
        rehighlightBlock(block);
        if (fUnfinished)
            return; // this turn's time ran out again: the timer comes back
    }
}

} // namespace maplewick
