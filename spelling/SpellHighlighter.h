#pragma once

// Underlines the misspelt words of a text document with a red wave. Only
// the blocks Qt hands over (those changed, or all of a text just set) are
// looked at; a word not checked before waits for a later turn of the event
// loop when this turn's time for checking is spent, so setting a long text
// or typing in it never waits for the dictionary.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;
class QTimer;

namespace maplewick {

class TSpelling;

class TSpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    TSpellHighlighter(TSpelling &aSpelling, QTextDocument *aDocument);

    // Blocks still holding words not checked for lack of time.
    bool Unfinished() const { return fUnfinished; }

protected:
    void highlightBlock(const QString &aText) override;

private:
    // Underlines the blocks left unfinished, as far as this turn's time goes.
    void Continue();

    TSpelling &fSpelling;
    QTextCharFormat fMisspelt;
    QTimer *fContinue;
    bool fUnfinished = false;
};

} // namespace maplewick
