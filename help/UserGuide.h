#pragma once

// Help > User guide of both programs: the guide window beside the main
// window, in the language of the user's locale.

#include "help/GuideBook.h"

#include <QStringView>

class QWidget;

namespace maplewick {

// Shows the page named aPage of aBook (the start page for an empty or
// unknown name) in the guide window of aOwner, made on first use and raised
// on later ones.
void ShowUserGuide(QWidget &aOwner, TGuideBook aBook, QStringView aPage = {});

} // namespace maplewick
