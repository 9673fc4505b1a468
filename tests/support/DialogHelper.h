#pragma once

// Answers modal dialogs in GUI tests the way a user would, in the style of
// Qt's own ExecCloseHelper: a timer looks for the active modal widget while
// the code under test sits in exec(), and hands it to the next queued answer.
// A dialog nobody expected is recorded and rejected, so a test never hangs.
// A question asked from within an answer (a button clicked in the dialog
// answered) is answered in turn by the next queued answer.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace maplewick::test {

class TDialogAnswerer : public QObject {
public:
    using TAnswer = std::function<void(QWidget *aDialog)>;

    TDialogAnswerer() {
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { Poll(); });
        fTimer.start();
    }

    // Queues the answer for the next modal dialog that appears.
    void Push(TAnswer aAnswer) { fAnswers.push_back(std::move(aAnswer)); }

    // Queues: expect a message box, record it, click aButton.
    void PushMessageBox(QMessageBox::StandardButton aButton) {
        Push([this, aButton](QWidget *aDialog) {
            QMessageBox *box = RecordMessageBox(aDialog);
            if (!box)
                return;
            if (QAbstractButton *button = box->button(aButton))
                button->click();
            else
                Reject(aDialog);
        });
    }

    // Queues: expect a message box, record it, click the button that shows
    // aText (for buttons of the program's own, which are no standard ones).
    void PushMessageBoxButton(const QString &aText) {
        Push([this, aText](QWidget *aDialog) {
            QMessageBox *box = RecordMessageBox(aDialog);
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == aText) {
                    button->click();
                    return;
                }
            }
            fWrongKinds << QStringLiteral("no button ") + aText;
            Reject(aDialog);
        });
    }

    // How a user turns a question down without answering it.
    enum class TDismissal { CancelButton, EscapeKey, CloseBox };

    // Queues: expect a message box, record it (its buttons too), and turn
    // it down aWay.
    void PushMessageBoxDismissed(TDismissal aWay) {
        Push([this, aWay](QWidget *aDialog) {
            QMessageBox *box = RecordMessageBox(aDialog);
            if (!box)
                return;
            fButtons << box->standardButtons();
            if (aWay == TDismissal::CancelButton && box->button(QMessageBox::Cancel))
                box->button(QMessageBox::Cancel)->click();
            else if (aWay == TDismissal::EscapeKey)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
    }

    // Queues: expect a file dialog, record it, then choose aFileName (an
    // empty name cancels).
    void PushFileDialog(const QString &aFileName) {
        Push([this, aFileName](QWidget *aDialog) {
            auto *dialog = qobject_cast<QFileDialog *>(aDialog);
            if (!dialog) {
                fWrongKinds << QString::fromLatin1(aDialog->metaObject()->className());
                Reject(aDialog);
                return;
            }
            fFileDialogs.push_back(dialog);
            fLastFileDialog = {dialog->objectName(),    dialog->nameFilters(),
                               dialog->defaultSuffix(), dialog->directory().absolutePath(),
                               dialog->selectedFiles(), dialog->options(),
                               dialog->acceptMode(),    dialog->selectedNameFilter()};
            if (aFileName.isEmpty()) {
                dialog->reject();
                return;
            }
            TypeFileName(*dialog, aFileName);
        });
    }

    // Types aFileName into the file dialog's name edit and accepts the dialog
    // a moment later, as a user pressing Enter would. (selectFile() does not
    // do it: while the name edit has the focus it leaves the edit as it is,
    // and accept() then takes the old name or opens a folder.) The file
    // list's selection would win over the typed name, and what the dialog
    // selects on a changed name depends on the focus and the folder it shows,
    // so the selection is cleared and the edit told nothing: the name typed is
    // the name accepted. Accepting later leaves the answerer free to answer a
    // question the dialog's accept asks (replace an existing file?).
    static void TypeFileName(QFileDialog &aDialog, const QString &aFileName) {
        auto *edit = aDialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *files = aDialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
        if (!edit || !files) {
            aDialog.reject();
            return;
        }
        files->clearSelection(); // the tree view shares this selection
        {
            const QSignalBlocker quiet(edit);
            edit->setText(aFileName);
        }
        QTimer::singleShot(0, &aDialog, [dialog = &aDialog] {
            static_cast<QDialog *>(dialog)->accept(); // virtual: QFileDialog's own, which checks the name
        });
    }

    // True when every queued answer was used.
    bool Idle() const { return fAnswers.empty(); }
    // Dialogs that appeared with no answer queued (their texts or class names).
    const QStringList &Unexpected() const { return fUnexpected; }
    const QStringList &WrongKinds() const { return fWrongKinds; }
    const QStringList &Texts() const { return fTexts; }
    const QStringList &Titles() const { return fTitles; }
    const QList<QMessageBox::Icon> &Icons() const { return fIcons; }
    // The standard buttons of the message boxes turned down.
    const QList<QMessageBox::StandardButtons> &Buttons() const { return fButtons; }

    struct TFileDialogState {
        QString objectName;
        QStringList nameFilters;
        QString defaultSuffix;
        QString directory;
        QStringList selectedFiles;
        QFileDialog::Options options;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QString selectedNameFilter;
    };
    const TFileDialogState &LastFileDialog() const { return fLastFileDialog; }
    // How many file dialogs were answered, and the last one as an object.
    int FileDialogCount() const { return static_cast<int>(fFileDialogs.size()); }

private:
    // The message box aDialog, its text, icon and title recorded; nullptr
    // (and the dialog rejected) when it is another kind of dialog.
    QMessageBox *RecordMessageBox(QWidget *aDialog) {
        auto *box = qobject_cast<QMessageBox *>(aDialog);
        if (!box) {
            fWrongKinds << QString::fromLatin1(aDialog->metaObject()->className());
            Reject(aDialog);
            return nullptr;
        }
        fTexts << box->text();
        fIcons << box->icon();
        fTitles << box->windowTitle();
        return box;
    }

    static void Reject(QWidget *aDialog) {
        if (auto *dialog = qobject_cast<QDialog *>(aDialog))
            dialog->reject();
        else
            aDialog->close();
    }

    void Poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Its answer still runs, and waits for a question of its own.
        if (std::any_of(fAnswering.begin(), fAnswering.end(),
                        [modal](const QPointer<QWidget> &aDialog) { return aDialog == modal; }))
            return;
        if (modal == fLastAnswered) {
            // An answer that did not close its dialog (a file dialog refusing
            // the name) would leave the test hanging.
            if (fAnsweredAt.elapsed() > kAnswerTimeoutMs) {
                fUnexpected << QStringLiteral("still open after its answer: ") +
                                   QString::fromLatin1(modal->metaObject()->className());
                fLastAnswered = nullptr;
                Reject(modal);
            }
            return;
        }
        fAnsweredAt.start();
        // A dialog object may be shown again later (a shared file dialog):
        // it counts as new once it has closed.
        fLastAnswered = modal;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QObject::connect(
                dialog, &QDialog::finished, this, [this] { fLastAnswered = nullptr; },
                Qt::SingleShotConnection);
        if (fAnswers.empty()) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            fUnexpected << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
            Reject(modal);
            return;
        }
        TAnswer answer = std::move(fAnswers.front());
        fAnswers.pop_front();
        fAnswering.emplace_back(modal);
        {
            // A timer does not fire again while its own timeout runs: a
            // question asked within this answer is looked for by another.
            QTimer nested;
            nested.setInterval(fTimer.interval());
            QObject::connect(&nested, &QTimer::timeout, this, [this] { Poll(); });
            nested.start();
            answer(modal);
        }
        fAnswering.pop_back();
        // A question it asked has closed meanwhile: the time an answer may
        // take to close its dialog starts again.
        if (modal == QApplication::activeModalWidget() && modal->isVisible()) {
            fLastAnswered = modal;
            fAnsweredAt.start();
        }
    }

    static constexpr int kAnswerTimeoutMs = 3000;

    QTimer fTimer;
    QElapsedTimer fAnsweredAt;
    std::deque<TAnswer> fAnswers;
    QPointer<QWidget> fLastAnswered;
    std::vector<QPointer<QWidget>> fAnswering; // dialogs whose answers run, outermost first
    QStringList fUnexpected;
    QStringList fWrongKinds;
    QStringList fTexts;
    QStringList fTitles;
    QList<QMessageBox::Icon> fIcons;
    QList<QMessageBox::StandardButtons> fButtons;
    std::vector<QPointer<QFileDialog>> fFileDialogs;
    TFileDialogState fLastFileDialog;
};

} // namespace maplewick::test
