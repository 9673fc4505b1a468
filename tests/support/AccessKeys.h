#pragma once

// The access keys a window offers at one time: its menu bar's menus, the tabs
// of its visible tab bars, its visible buttons, group boxes and the labels
// that lead to a control; and, in a scope of their own, the items of each
// menu. A letter two of them share is a clash, unless every caption holding
// it is one the program keeps as it is (aKept).

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QTabBar>

#include <functional>

#include <algorithm>
#include <map>

namespace maplewick::test {

// The access key of a caption in lower case ("E&xit": 'x'), a null QChar
// when it has none ("&&" is a plain "&").
inline QChar AccessKey(const QString &aCaption) {
    for (qsizetype i = 0; i + 1 < aCaption.size(); ++i) {
        if (aCaption[i] != QLatin1Char('&'))
            continue;
        if (aCaption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return aCaption[i + 1].toLower();
    }
    return {};
}

// The clashes among captions reachable at once, each as "d: E&dit | &Delete jpg".
inline QStringList AccessKeyClashes(const QStringList &aCaptions, const QSet<QString> &aKept) {
    std::map<QChar, QStringList> byKey;
    for (const QString &caption : aCaptions)
        if (const QChar key = AccessKey(caption); !key.isNull())
            byKey[key] << caption;
    QStringList clashes;
    for (const auto &[key, captions] : byKey) {
        if (captions.size() > 1 &&
            !std::all_of(captions.begin(), captions.end(),
                         [&](const QString &aCaption) { return aKept.contains(aCaption); }))
            clashes << QString(key) + QStringLiteral(": ") + captions.join(QStringLiteral(" | "));
    }
    return clashes;
}

// The captions of aWindow that take an access key as it shows now.
inline QStringList ReachableCaptions(QMainWindow &aWindow) {
    QStringList captions;
    for (const QAction *menu : aWindow.menuBar()->actions())
        if (menu->isVisible())
            captions << menu->text();
    for (QWidget *widget : aWindow.findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != &aWindow)
            continue;
        if (const auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    captions << tabs->tabText(i);
        } else if (const auto *button = qobject_cast<QAbstractButton *>(widget)) {
            captions << button->text();
        } else if (const auto *box = qobject_cast<QGroupBox *>(widget)) {
            captions << box->title();
        } else if (const auto *label = qobject_cast<QLabel *>(widget); label && label->buddy()) {
            captions << label->text();
        }
    }
    return captions;
}

// The clashes inside each menu of aWindow's menu bar and their submenus.
inline QStringList MenuAccessKeyClashes(QMainWindow &aWindow, const QSet<QString> &aKept) {
    QStringList clashes;
    std::function<void(const QMenu &)> walk = [&](const QMenu &aMenu) {
        QStringList items;
        for (const QAction *item : aMenu.actions()) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            items << item->text();
            if (const QMenu *sub = item->menu())
                walk(*sub);
        }
        for (const QString &clash : AccessKeyClashes(items, aKept))
            clashes << aMenu.title() + QStringLiteral(" > ") + clash;
    };
    for (const QAction *menu : aWindow.menuBar()->actions())
        if (menu->menu())
            walk(*menu->menu());
    return clashes;
}

} // namespace maplewick::test
