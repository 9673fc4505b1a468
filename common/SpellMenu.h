#pragma once

// The spell check's part of a text edit's context menu: the suggestions for
// the misspelt word under the mouse (or at the text cursor, for the menu
// key), each replacing the word, and "Add to dictionary", above the edit's
// own items.

#include <QString>

#include <functional>

class QMenu;
class QPlainTextEdit;
class QTextCursor;

namespace maplewick {

class TSpelling;

struct TSpellMenuHooks {
    // After a suggestion replaced the word (an edit of the text, undone by
    // the edit's own undo).
    std::function<void()> replaced;
    // "Add to dictionary" for the word.
    std::function<void(const QString &aWord)> add;
};

// At most this many suggestions are offered.
constexpr int kMaxSuggestions = 8;

// Puts the items for the word at aAt at the top of aMenu; nothing when no
// misspelt word is there (or the edit is read-only).
void AddSpellingItems(QMenu &aMenu, QPlainTextEdit &aEdit, const QTextCursor &aAt, TSpelling &aSpelling,
                      const TSpellMenuHooks &aHooks);

// Gives aEdit's context menu these items, for the mouse and the menu key.
void InstallSpellingMenu(QPlainTextEdit &aEdit, TSpelling &aSpelling, TSpellMenuHooks aHooks);

} // namespace maplewick
