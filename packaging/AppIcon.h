#pragma once

#include <QIcon>

// The Maplewick application icon, from resources compiled into this library: every hicolor PNG size, plus the
// SVG when Qt's SVG image support is installed. Both programs hand it to QApplication::setWindowIcon.
QIcon MaplewickIcon();
