#include "app/search/SnippetDelegate.h"

#include "app/search/SearchResultsModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace maplewick {

void TSnippetDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                             const QModelIndex &aIndex) const {
    const auto *model = qobject_cast<const TSearchResultsModel *>(aIndex.model());
    if (!model) {
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        return;
    }
    QStyleOptionViewItem option = aOption;
    initStyleOption(&option, aIndex);
    option.text.clear(); // the background and the selection only
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, aPainter, widget);

    const TSnippet &snippet = model->SnippetAt(aIndex.row());
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(2, 0, -2, 0);
    const bool selected = option.state & QStyle::State_Selected;
    aPainter->save();
    aPainter->setClipRect(area);
    aPainter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QFont bold = option.font;
    bold.setBold(true);
    int x = area.left();
    qsizetype at = 0;
    // Plain and marked pieces in turn; the last one that does not fit ends
    // in "…".
    const auto draw = [&](qsizetype aEnd, const QFont &aFont) {
        if (aEnd <= at || x >= area.right())
            return;
        const QString piece = snippet.text.mid(at, aEnd - at);
        at = aEnd;
        const QFontMetrics metrics(aFont);
        const int room = area.right() - x;
        const QString shown =
            metrics.horizontalAdvance(piece) > room ? metrics.elidedText(piece, Qt::ElideRight, room) : piece;
        aPainter->setFont(aFont);
        aPainter->drawText(QRect(x, area.top(), room, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           shown);
        x += metrics.horizontalAdvance(shown);
    };
    for (const TTextRange &mark : snippet.marks) {
        draw(mark.start, option.font);
        draw(mark.End(), bold);
    }
    draw(snippet.text.size(), option.font);
    aPainter->restore();
}

} // namespace maplewick
