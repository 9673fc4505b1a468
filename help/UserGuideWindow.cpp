#include "help/UserGuideWindow.h"

#include "help/GuidePlacement.h"
#include "help/GuideSearch.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace maplewick {
namespace {

// The client sizes the window asks for and shrinks to at most.
constexpr QSize kGuideSize(760, 620);
constexpr QSize kSmallestGuideSize(460, 360);
constexpr int kListWidth = 210;

constexpr int kPageRole = Qt::UserRole;

// The window's own words in the guide's language.
struct TGuideWords {
    const char *search;
    const char *searchHint;
    const char *contents;
    const char *foundOnOne;
    const char *foundOnMany; // %1: the number of pages
    const char *foundNowhere;
    const char *back;
    const char *forward;
    const char *close;
};

constexpr TGuideWords kEnglish = {"&Search the guide:",
                                  "Words to find",
                                  "&Contents",
                                  "&Found on 1 page:",
                                  "&Found on %1 pages:",
                                  "No page holds these words.",
                                  "Back",
                                  "Forward",
                                  "Close"};
constexpr TGuideWords kGerman = {"Im Handbuch &suchen:",
                                 "Gesuchte Wörter",
                                 "&Inhalt",
                                 "&Gefunden auf 1 Seite:",
                                 "&Gefunden auf %1 Seiten:",
                                 "Keine Seite enthält diese Wörter.",
                                 "Zurück",
                                 "Vor",
                                 "Schließen"};

const TGuideWords &wordsOf(TGuideLanguage aLanguage) {
    return aLanguage == TGuideLanguage::German ? kGerman : kEnglish;
}

QString text(const char *aText) {
    return QString::fromUtf8(aText);
}

QPushButton *newButton(const char *aName, const char *aCaption, QWidget *aParent) {
    auto *button = new QPushButton(text(aCaption), aParent);
    button->setObjectName(text(aName));
    // Enter in the search field or the list must never press a button.
    button->setAutoDefault(false);
    return button;
}

QRect availableAreaAt(const QRect &aFrame) {
    const QScreen *screen = QGuiApplication::screenAt(aFrame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool isEnter(const QKeyEvent &aKey) {
    return aKey.key() == Qt::Key_Return || aKey.key() == Qt::Key_Enter;
}

} // namespace

TFormUserGuide::TFormUserGuide(TGuideBook aBook, TGuideLanguage aLanguage, QWidget &aOwner)
    : QDialog(&aOwner, Qt::Window), fBook(aBook), fLanguage(aLanguage), fOwner(aOwner) {
    const TGuideWords &words = wordsOf(aLanguage);
    setObjectName(QStringLiteral("FormUserGuide"));
    setWindowTitle(GuideTitle(aBook, aLanguage));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    fSearch = new QLineEdit(side);
    fSearch->setObjectName(QStringLiteral("EditGuideSearch"));
    fSearch->setPlaceholderText(text(words.searchHint));
    fSearch->setClearButtonEnabled(true);
    fSearch->installEventFilter(this);
    auto *searchLabel = new QLabel(text(words.search), side);
    searchLabel->setBuddy(fSearch);
    fPages = new QListWidget(side);
    fPages->setObjectName(QStringLiteral("ListGuidePages"));
    // Long titles wrap in a narrow list rather than scroll sideways.
    fPages->setWordWrap(true);
    fPages->setResizeMode(QListView::Adjust);
    fPages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fPages->installEventFilter(this);
    fListLabel = new QLabel(side);
    fListLabel->setObjectName(QStringLiteral("LabelGuidePages"));
    fListLabel->setWordWrap(true);
    fListLabel->setBuddy(fPages);
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(fSearch);
    sideLayout->addWidget(fListLabel);
    sideLayout->addWidget(fPages, 1);

    fBrowser = new QTextBrowser(this);
    fBrowser->setObjectName(QStringLiteral("TextBrowserUserGuide"));
    fBrowser->setOpenExternalLinks(true);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(side);
    splitter->addWidget(fBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kListWidth, kGuideSize.width() - kListWidth});

    fBack = newButton("ButtonGuideBack", words.back, this);
    fForward = newButton("ButtonGuideForward", words.forward, this);
    fBack->setEnabled(false);
    fForward->setEnabled(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(text(words.close));
    close->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fBack);
    bottom->addWidget(fForward);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(fBack, &QPushButton::clicked, fBrowser, &QTextBrowser::backward);
    connect(fForward, &QPushButton::clicked, fBrowser, &QTextBrowser::forward);
    connect(fBrowser, &QTextBrowser::backwardAvailable, fBack, &QPushButton::setEnabled);
    connect(fBrowser, &QTextBrowser::forwardAvailable, fForward, &QPushButton::setEnabled);
    // Back and forward from anywhere in the window, as in a web browser.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, fBrowser,
            &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, fBrowser,
            &QTextBrowser::forward);
    connect(fSearch, &QLineEdit::textChanged, this, [this] { FillList(); });
    connect(fPages, &QListWidget::currentRowChanged, this, [this](int aRow) { ListRowChanged(aRow); });
    // The signal comes before source() tells the new page.
    connect(fBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl &aShown) { PageShown(aShown); });

    resize(kGuideSize);
    FillList();
}

void TFormUserGuide::ShowPage(QStringView aName) {
    const TGuidePage *page = FindGuidePage(fBook, fLanguage, aName);
    if (!page)
        page = &GuideContents(fBook, fLanguage).front();
    if (fBrowser->source().adjusted(QUrl::RemoveFragment) != page->url)
        fBrowser->setSource(page->url);
}

void TFormUserGuide::Present() {
    if (!isVisible()) {
        PlaceBesideOwner();
        show();
        fSearch->setFocus(Qt::OtherFocusReason);
    }
    raise();
    activateWindow();
}

bool TFormUserGuide::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(aWatched, aEvent);
    const auto *key = static_cast<QKeyEvent *>(aEvent);
    if (aWatched == fSearch && (key->key() == Qt::Key_Down || isEnter(*key))) {
        // Down goes into the list; Enter reads the page shown.
        if (isEnter(*key))
            fBrowser->setFocus(Qt::OtherFocusReason);
        else if (fPages->count() > 0)
            fPages->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (aWatched == fPages && isEnter(*key)) {
        fBrowser->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFormUserGuide::PlaceBesideOwner() {
    const QWidget &owner = *fOwner.window();
    const QRect ownerFrame = owner.frameGeometry();
    const QRect area = availableAreaAt(ownerFrame);
    if (area.isEmpty())
        return;
    // The guide's frame is not known before it is shown; the main window's
    // tells what the window manager adds.
    const QRect ownerInner = owner.geometry();
    const QMargins margins(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                           ownerFrame.right() - ownerInner.right(),
                           ownerFrame.bottom() - ownerInner.bottom());
    const QSize frameAdded(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect frame = GuideFrameBeside(ownerFrame, area, kGuideSize + frameAdded,
                                         kSmallestGuideSize.expandedTo(minimumSizeHint()) + frameAdded);
    setGeometry(frame.marginsRemoved(margins));
}

void TFormUserGuide::FillList() {
    const TGuideWords &words = wordsOf(fLanguage);
    const QString typed = fSearch->text();
    fFillingList = true;
    fPages->clear();
    std::vector<const TGuidePage *> listed;
    if (typed.trimmed().isEmpty()) {
        fListLabel->setText(text(words.contents));
        for (const TGuidePage &page : GuideContents(fBook, fLanguage))
            listed.push_back(&page);
    } else {
        const std::vector<TGuideHit> hits = SearchGuide(fBook, fLanguage, typed);
        fListLabel->setText(hits.empty()       ? text(words.foundNowhere)
                            : hits.size() == 1 ? text(words.foundOnOne)
                                               : text(words.foundOnMany).arg(hits.size()));
        for (const TGuideHit &hit : hits)
            listed.push_back(hit.page);
    }
    for (const TGuidePage *page : listed) {
        auto *item = new QListWidgetItem(page->title, fPages);
        item->setData(kPageRole, page->name);
    }
    fFillingList = false;

    if (typed.trimmed().isEmpty() || listed.empty()) {
        // The contents follow the page shown; the page stays.
        PageShown(fBrowser->source());
        return;
    }
    // A page that holds the words stays, the first of them brought into view;
    // else the page that holds them most often is shown.
    fScrollToMatch = true;
    const TGuidePage *shown = GuidePageAt(fBook, fLanguage, fBrowser->source());
    if (std::find(listed.begin(), listed.end(), shown) != listed.end())
        PageShown(fBrowser->source());
    else
        fPages->setCurrentRow(0);
}

void TFormUserGuide::ListRowChanged(int aRow) {
    if (fFillingList || aRow < 0)
        return;
    fScrollToMatch = !fSearch->text().trimmed().isEmpty();
    ShowPage(fPages->item(aRow)->data(kPageRole).toString());
    if (fScrollToMatch)
        PageShown(fBrowser->source()); // the same page again: no new source to announce it
}

void TFormUserGuide::PageShown(const QUrl &aShown) {
    const TGuidePage *page = GuidePageAt(fBook, fLanguage, aShown);
    fFillingList = true;
    fPages->setCurrentRow(-1);
    for (int row = 0; page && row < fPages->count(); ++row)
        if (fPages->item(row)->data(kPageRole).toString() == page->name)
            fPages->setCurrentRow(row);
    fFillingList = false;
    HighlightMatches(fScrollToMatch);
    fScrollToMatch = false;
}

void TFormUserGuide::HighlightMatches(bool aScrollToFirst) {
    QList<QTextEdit::ExtraSelection> selections;
    const QTextDocument *document = fBrowser->document();
    const std::vector<TTextRange> matches = GuideMatches(document->toPlainText(), fSearch->text());
    // Fixed colours, so that the words stand out in a dark palette as well.
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 214, 0));
    marked.setForeground(Qt::black);
    for (const TTextRange &match : matches) {
        QTextCursor cursor(fBrowser->document());
        cursor.setPosition(int(match.start));
        cursor.setPosition(int(match.start + match.length), QTextCursor::KeepAnchor);
        selections.append({cursor, marked});
    }
    fBrowser->setExtraSelections(selections);
    if (aScrollToFirst && !matches.empty()) {
        QTextCursor first(fBrowser->document());
        first.setPosition(int(matches.front().start));
        fBrowser->setTextCursor(first);
        // A third down the view, with the text before it to read it by.
        QScrollBar *bar = fBrowser->verticalScrollBar();
        bar->setValue(bar->value() + fBrowser->cursorRect(first).top() - fBrowser->viewport()->height() / 3);
    }
}

} // namespace maplewick
