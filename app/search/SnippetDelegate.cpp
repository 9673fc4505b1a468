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

    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(2, 0, -2, 0);
    QFont bold = option.font;
    bold.setBold(true);
    // A snippet wider than the column is cut again around its match, so
    // that the match shows whole with words on both sides.
    const QFontMetrics plainMetrics(option.font);
    const QFontMetrics boldMetrics(bold);
    const auto width = [&](const TSnippet &aSnippet) {
        int sum = 0;
        qsizetype at = 0;
        for (const TTextRange &mark : aSnippet.marks) {
            sum += plainMetrics.horizontalAdvance(aSnippet.text.mid(at, mark.start - at)) +
                   boldMetrics.horizontalAdvance(aSnippet.text.mid(mark.start, mark.length));
            at = mark.End();
        }
        return sum + plainMetrics.horizontalAdvance(aSnippet.text.mid(at));
    };
    const TSnippet snippet = FittedSnippet(model->SnippetAt(aIndex.row()), area.width(), width);
    const bool selected = option.state & QStyle::State_Selected;
    aPainter->save();
    aPainter->setClipRect(area);
    aPainter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    int x = area.left();
    qsizetype at = 0;
    // Plain and marked pieces in turn; the last one that does not fit (in a
    // column too narrow for the match alone) ends in "…".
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
