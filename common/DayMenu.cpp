#include "common/DayMenu.h"

#include "common/CommandKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace maplewick {

QMenu *AddDayMenu(QMenuBar &aBar, QAction *aBefore, const TDayCommands &aCommands) {
    auto *menu = new QMenu(QStringLiteral("Da&y"), &aBar);
    menu->setObjectName(QStringLiteral("MenuDay"));
    aBar.insertMenu(aBefore, menu);

    struct TItem {
        const char *name;
        const char *caption;
        const QKeySequence &key;
        const std::function<void()> &command;
    };
    const TItem days[] = {
        {"MenuItemPreviousDay", "&Previous day", kPreviousDayKey, aCommands.previousDay},
        {"MenuItemNextDay", "&Next day", kNextDayKey, aCommands.nextDay},
        {"MenuItemToday", "&Today", kTodayKey, aCommands.today},
    };
    const TItem filledDays[] = {
        {"MenuItemPreviousFilledDay", "P&revious filled day", kPreviousFilledDayKey,
         aCommands.previousFilledDay},
        {"MenuItemNextFilledDay", "N&ext filled day", kNextFilledDayKey, aCommands.nextFilledDay},
        {"MenuItemFirstFilledDay", "&First filled day", kFirstFilledDayKey, aCommands.firstFilledDay},
        {"MenuItemLastFilledDay", "&Last filled day", kLastFilledDayKey, aCommands.lastFilledDay},
    };
    const auto add = [menu](const TItem &aItem) {
        if (!aItem.command)
            return;
        QAction *action = menu->addAction(QString::fromLatin1(aItem.caption));
        action->setObjectName(QString::fromLatin1(aItem.name));
        action->setShortcut(aItem.key);
        QObject::connect(action, &QAction::triggered, menu, aItem.command);
    };
    for (const TItem &item : days)
        add(item);
    if (aCommands.previousFilledDay || aCommands.nextFilledDay || aCommands.firstFilledDay ||
        aCommands.lastFilledDay)
        menu->addSeparator();
    for (const TItem &item : filledDays)
        add(item);
    return menu;
}

} // namespace maplewick
