#include "common/SpellMenu.h"

#include "spelling/Spelling.h"
#include "spelling/TextWords.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>
#include <optional>

namespace maplewick {

namespace {

// The word of the spell check at aAt's position (its end counts).
std::optional<TWordSpan> wordAt(const QTextCursor &aAt) {
    const QString text = aAt.block().text();
    const qsizetype position = aAt.positionInBlock();
    for (const TWordSpan &span : SpellingWords(text)) {
        if (span.start <= position && position <= span.End())
            return span;
    }
    return std::nullopt;
}

class TSpellMenuFilter : public QObject {
public:
    TSpellMenuFilter(QPlainTextEdit &aEdit, TSpelling &aSpelling, TSpellMenuHooks aHooks)
        : QObject(&aEdit), fEdit(aEdit), fSpelling(aSpelling), fHooks(std::move(aHooks)) {}

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aEvent->type() != QEvent::ContextMenu)
            return false;
        const auto *event = static_cast<QContextMenuEvent *>(aEvent);
        // The mouse's menu comes to the viewport, the menu key's to the edit.
        const QTextCursor at = aWatched == fEdit.viewport() && event->reason() == QContextMenuEvent::Mouse
                                   ? fEdit.cursorForPosition(event->pos())
                                   : fEdit.textCursor();
        const std::unique_ptr<QMenu> menu(fEdit.createStandardContextMenu());
        AddSpellingItems(*menu, fEdit, at, fSpelling, fHooks);
        menu->exec(event->globalPos());
        return true;
    }

private:
    QPlainTextEdit &fEdit;
    TSpelling &fSpelling;
    TSpellMenuHooks fHooks;
};

} // namespace

void AddSpellingItems(QMenu &aMenu, QPlainTextEdit &aEdit, const QTextCursor &aAt, TSpelling &aSpelling,
                      const TSpellMenuHooks &aHooks) {
    if (aEdit.isReadOnly() || !aSpelling.Active())
        return;
    const std::optional<TWordSpan> span = wordAt(aAt);
    if (!span)
        return;
    const QTextBlock block = aAt.block();
    const QString word = block.text().sliced(span->start, span->length);
    if (!aSpelling.IsMisspeltNow(word))
        return;
    QAction *first = aMenu.actions().value(0);
    const auto insert = [&](QAction *aItem) { aMenu.insertAction(first, aItem); };
    QStringList suggestions = aSpelling.Suggestions(word);
    suggestions = suggestions.mid(0, kMaxSuggestions);
    const int start = block.position() + int(span->start);
    const int end = start + int(span->length);
    QPlainTextEdit *edit = &aEdit;
    for (const QString &suggestion : suggestions) {
        auto *item = new QAction(suggestion, &aMenu);
        QObject::connect(item, &QAction::triggered, edit, [edit, start, end, suggestion, aHooks] {
            QTextCursor cursor(edit->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.insertText(suggestion);
            edit->setTextCursor(cursor);
            if (aHooks.replaced)
                aHooks.replaced();
        });
        insert(item);
    }
    if (suggestions.isEmpty()) {
        auto *none = new QAction(QStringLiteral("(no suggestions)"), &aMenu);
        none->setEnabled(false);
        insert(none);
    }
    auto *add = new QAction(QStringLiteral("Add to dictionary"), &aMenu);
    add->setObjectName(QStringLiteral("MenuItemAddToDictionary"));
    QObject::connect(add, &QAction::triggered, edit, [word, aHooks] {
        if (aHooks.add)
            aHooks.add(word);
    });
    insert(add);
    if (first)
        aMenu.insertSeparator(first);
}

void InstallSpellingMenu(QPlainTextEdit &aEdit, TSpelling &aSpelling, TSpellMenuHooks aHooks) {
    auto *filter = new TSpellMenuFilter(aEdit, aSpelling, std::move(aHooks));
    aEdit.installEventFilter(filter);
    aEdit.viewport()->installEventFilter(filter);
}

} // namespace maplewick
