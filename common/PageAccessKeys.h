#pragma once

// A page chosen by its tab's access key (Alt+M for "&Meals") gives the focus
// to its first control, so that typing goes on there; a click on a tab and
// the program's own page changes leave the focus where it is.

class QTabWidget;

namespace maplewick {

void FocusPageChosenByKey(QTabWidget &aPages);

} // namespace maplewick
