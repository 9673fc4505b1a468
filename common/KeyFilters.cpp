#include "common/KeyFilters.h"

#include "common/ErrorHandler.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QPointer>

namespace maplewick {
namespace {

constexpr QChar kBackspace = QChar(8);

bool isDigit(QChar aKey) {
    return aKey >= QLatin1Char('0') && aKey <= QLatin1Char('9');
}

// Whether the key event carries characters the user typed, as opposed to a
// shortcut, a focus move or a key without a character.
bool isTypedCharacter(const QKeyEvent &aEvent) {
    if (aEvent.text().isEmpty())
        return false;
    if (aEvent.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (aEvent.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    // Enter takes the field into the day as leaving it does; Escape does
    // nothing there. Neither is typed into the field.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        return true;
    }
}

class TKeyPressFilter : public QObject {
public:
    TKeyPressFilter(QLineEdit *aEdit, TKeyPressHandler aHandler)
        : QObject(aEdit), fHandler(std::move(aHandler)) {}

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        if (aEvent->type() != QEvent::KeyPress)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(aWatched);
        const auto &keyEvent = static_cast<const QKeyEvent &>(*aEvent);
        if (!edit || !isTypedCharacter(keyEvent))
            return false;
        // The handler may show a modal box; the edit can be gone afterwards.
        const QPointer<QLineEdit> guard(edit);
        for (QChar key : keyEvent.text()) {
            fHandler(edit, key);
            if (key == kDiscardedKey || guard.isNull())
                return true;
        }
        return false;
    }

private:
    TKeyPressHandler fHandler;
};

} // namespace

bool KeyAccepted(TKeyFilter aFilter, QChar aKey, const QString &aText) {
    if (aFilter == TKeyFilter::None)
        return true;
    if (aKey == kBackspace || isDigit(aKey))
        return true;
    switch (aFilter) {
    case TKeyFilter::Decimal: {
        const QString separator = QLocale().decimalPoint();
        return separator == QString(aKey) && !aText.contains(separator);
    }
    case TKeyFilter::SignedInteger:
        return aKey == QLatin1Char('-');
    default:
        return false;
    }
}

QString KeyRefusedMessage(TKeyFilter aFilter) {
    switch (aFilter) {
    case TKeyFilter::Decimal:
        return kOnlyFloatingPointNumbers;
    case TKeyFilter::Integer:
    case TKeyFilter::SignedInteger:
        return kOnlyIntegers;
    default:
        return {};
    }
}

void FilterKey(QWidget *aParent, const QString &aTitle, TKeyFilter aFilter, const QString &aText,
               QChar &aKey) {
    if (KeyAccepted(aFilter, aKey, aText))
        return;
    ShowErrorBox(aParent, aTitle, KeyRefusedMessage(aFilter));
    aKey = kDiscardedKey;
}

void InstallKeyPressHandler(QLineEdit *aEdit, TKeyPressHandler aHandler) {
    aEdit->installEventFilter(new TKeyPressFilter(aEdit, std::move(aHandler)));
}

void InstallKeyFilter(QLineEdit *aEdit, TKeyFilter aFilter, const QString &aTitle) {
    InstallKeyPressHandler(aEdit, [aFilter, aTitle](QLineEdit *aSender, QChar &aKey) {
        FilterKey(aSender->window(), aTitle, aFilter, aSender->text(), aKey);
    });
}

} // namespace maplewick
