#pragma once

// The five pages of the classic window. Each day field's control is made from
// its row of the classic day-field table: objectName and label caption as the
// row gives them, value edits starting at "0".

class QTabWidget;

namespace maplewick::classic {

void BuildClassicPages(QTabWidget &aPageControl);

} // namespace maplewick::classic
