#pragma once

// The window that shows a user guide: the contents, or the pages a search
// found, beside the page shown, with the words searched for highlighted on
// it. It opens beside the main window, not over it, and stays open while the
// user works there.

#include "help/GuideBook.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace maplewick {

class TFormUserGuide : public QDialog {
    Q_OBJECT

public:
    // A window of aOwner's (object name FormUserGuide) that does not keep the
    // program running once the main window has closed.
    TFormUserGuide(TGuideBook aBook, TGuideLanguage aLanguage, QWidget &aOwner);

    TGuideLanguage Language() const { return fLanguage; }

    // Shows the page named aName, the start page when the book has none of
    // that name.
    void ShowPage(QStringView aName);

    // A hidden window is placed beside its owner and shown; a shown one is
    // raised where the user left it.
    void Present();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void PlaceBesideOwner();
    void FillList();
    void ListRowChanged(int aRow);
    void PageShown(const QUrl &aShown);
    void HighlightMatches(bool aScrollToFirst);

    TGuideBook fBook;
    TGuideLanguage fLanguage;
    QWidget &fOwner;
    QLineEdit *fSearch;
    QLabel *fListLabel;
    QListWidget *fPages;
    QTextBrowser *fBrowser;
    QPushButton *fBack;
    QPushButton *fForward;
    bool fFillingList = false;
    bool fScrollToMatch = false;
};

} // namespace maplewick
