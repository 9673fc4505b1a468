#pragma once

// Paints a result's snippet with its matches in bold, cut again around its
// first match when the column is too narrow for it. Plain text throughout:
// nothing in a diary's text is markup.

#include <QStyledItemDelegate>

namespace maplewick {

class TSnippetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
               const QModelIndex &aIndex) const override;
};

} // namespace maplewick
