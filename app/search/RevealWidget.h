#pragma once

// Brings a control into view: every tab page that holds it becomes the page
// shown, outermost first.

class QWidget;

namespace maplewick {

void RevealWidget(QWidget &aWidget);

} // namespace maplewick
