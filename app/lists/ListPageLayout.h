#pragma once

// The controls of one activity list page: object names, captions and the
// list's columns. The shopping page adds the amount edit and the total.

#include <span>

namespace maplewick {

struct TListColumn {
    const char *caption;
    int width; // in pixels, also the column's minimum width
};

struct TListPageLayout {
    const char *list;
    std::span<const TListColumn> columns;
    const char *fromPicker;
    const char *toPicker;
    const char *titleEdit;
    const char *titleCaption;
    const char *textEdit;
    const char *textCaption;
    const char *addButton;
    const char *deleteButton;
    // Shopping only; nullptr on the other pages.
    const char *amountEdit = nullptr;
    const char *amountCaption = nullptr;
    const char *totalLabel = nullptr;
    const char *totalCaption = nullptr;
};

} // namespace maplewick
