// The spell check in the window: the Edit menu's items (on or off, the
// diary's language), the underlining of every free text with its context
// menu, and the language of the diary open. The dictionary is read once the
// window's event loop runs, so neither start-up nor Open waits for it.

#include "app/main/UnitMainForm.h"

#include "common/BusyGuard.h"
#include "common/SpellMenu.h"
#include "spelling/SpellHighlighter.h"
#include "spelling/Spelling.h"
#include "spelling/SpellingLanguages.h"
#include "spelling/SpellingSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace maplewick {

void TmainForm::BuildSpelling() {
    fSpelling = new TSpelling(fEnvironment.dictionaryFolders.isEmpty() ? SystemDictionaryFolders()
                                                                       : fEnvironment.dictionaryFolders,
                              this);
    fSpellingLoad = new QTimer(this);
    fSpellingLoad->setSingleShot(true);
    fSpellingLoad->setInterval(0);
    connect(fSpellingLoad, &QTimer::timeout, this, [this] { Guarded([&] { LoadSpelling(); }); });

    auto *edit = findChild<QMenu *>(QStringLiteral("MenuEdit"));
    edit->addSeparator();
    MenuItemCheckSpelling = edit->addAction(QStringLiteral("Check &Spelling"));
    MenuItemCheckSpelling->setObjectName(QStringLiteral("MenuItemCheckSpelling"));
    MenuItemCheckSpelling->setCheckable(true);
    MenuItemCheckSpelling->setChecked(SpellCheckOn());
    connect(MenuItemCheckSpelling, &QAction::triggered, this, [this](bool aOn) {
        Guarded([&] {
            StoreSpellCheckOn(aOn);
            LoadSpelling();
        });
    });
    QMenu *languages = edit->addMenu(QStringLiteral("Spelling &Language"));
    languages->setObjectName(QStringLiteral("MenuSpellingLanguage"));
    auto *group = new QActionGroup(languages);
    for (const TSpellingLanguage &language : SpellingLanguages()) {
        QAction *item = languages->addAction(QString::fromLatin1(language.caption));
        item->setObjectName(QStringLiteral("MenuItemSpelling") + QString::fromLatin1(language.caption));
        item->setData(QString::fromLatin1(language.code));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] {
            Guarded([&] {
                fSpellingLanguage = item->data().toString();
                StoreDiarySpellingLanguage(FileName(), fSpellingLanguage);
                LoadSpelling();
            });
        });
    }

    // Every free text: the day's, and each list's entry text.
    const TSpellMenuHooks hooks{
        .replaced = [this] { RichEditKeyUp(nullptr); },
        .add =
            [this](const QString &aWord) {
                Guarded([&] {
                    QString error;
                    if (!fSpelling->AddWord(aWord, &error))
                        throw TFileError(error);
                });
            },
    };
    for (QPlainTextEdit *text : PageControlAll->findChildren<QPlainTextEdit *>()) {
        new TSpellHighlighter(*fSpelling, text->document());
        InstallSpellingMenu(*text, *fSpelling, hooks);
    }
}

void TmainForm::UseDiarySpelling() {
    fSpellingLanguage = DiarySpellingLanguage(FileName());
    if (fSpelling->Language() != fSpellingLanguage ||
        fSpelling->Active() != MenuItemCheckSpelling->isChecked())
        fSpellingLoad->start();
    ShowSpellingChoice();
}

void TmainForm::LoadSpelling() {
    fSpellingLoad->stop();
    const TWaitCursor cursor;
    const QString note = fSpelling->Use(MenuItemCheckSpelling->isChecked(), fSpellingLanguage);
    ShowSpellingChoice();
    if (!note.isEmpty())
        ShowDone(note);
}

void TmainForm::ShowSpellingChoice() {
    for (QAction *item : findChild<QMenu *>(QStringLiteral("MenuSpellingLanguage"))->actions())
        item->setChecked(item->data().toString() == fSpellingLanguage);
}

} // namespace maplewick
