// Find: the Edit menu, the search bar above the pages, and showing a result.
// The search reads the diary as it is in memory, the day shown as its form
// stands; it never marks the diary changed and never creates a day. Showing
// a result is the usual date switch (the day shown is committed first, and
// stays when the commit fails), then the page, the entry and the match.

#include "app/main/UnitMainForm.h"

#include "app/lists/ListPage.h"
#include "app/search/RevealWidget.h"
#include "app/search/SearchBar.h"
#include "common/BusyGuard.h"
#include "common/PlainTextLines.h"
#include "model/DayFields.h"
#include "search/SearchSession.h"
#include "search/Snippet.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace maplewick {

namespace {

// Days folded or checked at a time while the window is idle.
constexpr qsizetype kDaysPerIdleSlice = 500;

// The text a control shows, as search reads it.
QString shownText(const QWidget &aControl) {
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(&aControl))
        return PlainText(*edit);
    if (const auto *combo = qobject_cast<const QComboBox *>(&aControl))
        return combo->currentText();
    if (const auto *line = qobject_cast<const QLineEdit *>(&aControl))
        return line->text();
    return {};
}

// Selects the first match of aQuery in the control and gives it the focus.
void selectMatch(QWidget &aControl, const TSearchQuery &aQuery, TTextFolder &aFolder) {
    const std::vector<TTextRange> found = FindTerms(shownText(aControl), aQuery, aFolder);
    const TTextRange match = found.empty() ? TTextRange() : found.front();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(&aControl)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(int(match.start));
        cursor.setPosition(int(match.End()), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    } else if (auto *combo = qobject_cast<QComboBox *>(&aControl)) {
        if (combo->lineEdit())
            combo->lineEdit()->setSelection(int(match.start), int(match.length));
    } else if (auto *line = qobject_cast<QLineEdit *>(&aControl)) {
        line->setSelection(int(match.start), int(match.length));
    }
    aControl.setFocus(Qt::OtherFocusReason);
}

} // namespace

QWidget *TmainForm::BuildSearchBar() {
    fSearch = std::make_unique<TSearchSession>();
    fSearchBar = new TSearchBar(
        [this](const QString &aText, size_t aFirstHits) { return SearchDiary(aText, aFirstHits); },
        [this](const TFoldedDay &aDay, qsizetype aText, const TSearchQuery &aQuery) {
            Guarded([&] { ShowSearchResult(aDay, aText, aQuery); });
        },
        this);
    fSearchBar->hide();
    fSearchIdle = new QTimer(this);
    fSearchIdle->setInterval(0);
    connect(fSearchIdle, &QTimer::timeout, this, [this] {
        if (!Diary() || !fSearch->Prepare(Diary()->fDB, kDaysPerIdleSlice))
            fSearchIdle->stop();
    });

    // "Edit", right after File. Every letter of it is another's access key
    // in this window (&Export, &Delete jpg, &Import, &Tasks): it has none.
    auto *edit = new QMenu(QStringLiteral("Edit"), menuBar());
    edit->setObjectName(QStringLiteral("MenuEdit"));
    const QList<QAction *> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);
    const auto add = [&](const char *aName, const char *aCaption, const QKeySequence &aKey, auto aCommand) {
        QAction *item = edit->addAction(QString::fromLatin1(aCaption));
        item->setObjectName(QString::fromLatin1(aName));
        item->setShortcut(aKey);
        connect(item, &QAction::triggered, this, [this, aCommand] { Guarded([&] { aCommand(); }); });
    };
    add("MenuItemFind", "&Find...", QKeySequence::Find, [this] { OpenSearchBar(); });
    add("MenuItemFindNext", "Find &Next", QKeySequence(Qt::Key_F3), [this] { FindAgain(true); });
    add("MenuItemFindPrevious", "Find &Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3),
        [this] { FindAgain(false); });
    return fSearchBar;
}

void TmainForm::OpenSearchBar() {
    // The bar takes its room from the pages: the window keeps its size.
    fSearchBar->Open();
}

void TmainForm::FindAgain(bool aForward) {
    if (fSearchBar->isHidden())
        OpenSearchBar();
    if (aForward)
        fSearchBar->ShowNext();
    else
        fSearchBar->ShowPrevious();
}

void TmainForm::SearchDaysMayHaveChanged() {
    if (!fSearch)
        return;
    fSearch->Recheck();
    fSearchIdle->start();
}

TSearchResults TmainForm::SearchDiary(const QString &aText, size_t aFirstHits) {
    if (!Diary())
        return {};
    return fSearch->Search(Diary()->fDB, static_cast<const TDay *>(fDay),
                           fDay ? ShownDayTexts() : std::vector<TFoldedText>(), aText, aFirstHits);
}

std::vector<TFoldedText> TmainForm::ShownDayTexts() {
    std::vector<TFoldedText> texts = TextsOf(*fDay);
    for (TFoldedText &text : texts) {
        if (const QWidget *control = SearchControl(text.place))
            text.text = shownText(*control);
    }
    return texts;
}

QWidget *TmainForm::SearchControl(const TTextPlace &aPlace) {
    if (aPlace.dayField >= 0) {
        if (fSearchFieldControls.empty())
            for (const TDayField<TDay> &field : DayFields())
                fSearchFieldControls.push_back(findChild<QWidget *>(QString::fromLatin1(field.control)));
        return fSearchFieldControls[size_t(aPlace.dayField)];
    }
    // An entry's controls show its texts only while it is its list's current one.
    const auto controlOf = [&](const auto &aPage) -> QWidget * {
        if (!aPage.Current() || aPage.Current()->fID != aPlace.entryID)
            return nullptr;
        return aPlace.entryText ? static_cast<QWidget *>(aPage.TextEdit()) : aPage.TitleEdit();
    };
    switch (aPlace.entry) {
    case TEntryKind::Task:
        return controlOf(*fTaskPage);
    case TEntryKind::Conversation:
        return controlOf(*fConversationPage);
    case TEntryKind::Shopping:
        return controlOf(*fShoppingPage);
    default:
        return nullptr;
    }
}

void TmainForm::ShowSearchResult(const TFoldedDay &aDay, qsizetype aText, const TSearchQuery &aQuery) {
    // The day itself, never a new one; one that went since is looked for anew.
    TDay *day = nullptr;
    for (const auto &candidate : Diary()->fDB)
        if (candidate.get() == aDay.key && SameDay(candidate->fDate, aDay.date))
            day = candidate.get();
    if (!day) {
        fSearchBar->Open();
        return;
    }
    {
        const TBusyGuard guard(fBusy, true);
        if (!guard.Entered())
            return;
        TakeFormIntoDay();
        if (day != fDay) {
            SetDayShown(*day);
        } else {
            UpdateHealthChart();
            UpdateWeatherChart();
        }
    }
    const TTextPlace &place = aDay.texts[size_t(aText)].place;
    // An entry becomes its list's current one as a click on its row makes it.
    switch (place.entry) {
    case TEntryKind::Task:
        fTaskPage->ShowEntry(place.entryID);
        break;
    case TEntryKind::Conversation:
        fConversationPage->ShowEntry(place.entryID);
        break;
    case TEntryKind::Shopping:
        fShoppingPage->ShowEntry(place.entryID);
        break;
    default:
        break;
    }
    if (QWidget *control = SearchControl(place)) {
        RevealWidget(*control);
        selectMatch(*control, aQuery, fSearch->Folder());
    }
}

} // namespace maplewick
