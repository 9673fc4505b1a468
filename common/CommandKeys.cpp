#include "common/CommandKeys.h"

namespace maplewick {

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey aKey, const QKeySequence &aFallback) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(aKey);
    if (keys.isEmpty() && !aFallback.isEmpty())
        keys << aFallback;
    return keys;
}

QList<QKeySequence> NewKeys() {
    return StandardKeys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
}

QList<QKeySequence> OpenKeys() {
    return StandardKeys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
}

QList<QKeySequence> SaveKeys() {
    return StandardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
}

QList<QKeySequence> SaveAsKeys() {
    return StandardKeys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

QList<QKeySequence> ExitKeys() {
    return StandardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QList<QKeySequence> UserGuideKeys() {
    return StandardKeys(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
}

QString WithKey(const QString &aCommand, const QList<QKeySequence> &aKeys) {
    if (aKeys.isEmpty())
        return aCommand;
    return QStringLiteral("%1 (%2)").arg(aCommand, aKeys.constFirst().toString(QKeySequence::NativeText));
}

} // namespace maplewick
