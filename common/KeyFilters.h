#pragma once

// The key filters of the number edits. Every character typed into a filtered
// edit reaches a key-press handler before the edit inserts it; the handler may
// discard it by turning it into the Escape character. Shortcuts (Ctrl, Alt,
// Meta), focus keys (Tab), Enter and Escape and keys without a character
// (arrows, Delete) are not typed characters and pass untouched.

#include "model/DayFields.h"

#include <QChar>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace maplewick {

// What a handler sets the key to when it refuses it.
inline constexpr QChar kDiscardedKey = QChar(27);

inline const QString kOnlyFloatingPointNumbers = QStringLiteral("Only floating point numbers are allowed!");
inline const QString kOnlyIntegers = QStringLiteral("Only integers are allowed!");

// Whether aKey may be typed into an edit whose whole text is aText:
// Decimal: backspace, digits and the default locale's decimal separator while
//          aText does not hold one yet;
// Integer: backspace and digits; SignedInteger: also "-", anywhere and often.
bool KeyAccepted(TKeyFilter aFilter, QChar aKey, const QString &aText);

// The message for a key the filter refuses (empty for TKeyFilter::None).
QString KeyRefusedMessage(TKeyFilter aFilter);

// Applies aFilter to one typed character. A refused key is reported in a
// modal error box titled aTitle, then becomes kDiscardedKey.
void FilterKey(QWidget *aParent, const QString &aTitle, TKeyFilter aFilter, const QString &aText,
               QChar &aKey);

// A key-press handler: aSender is the edit, aKey the typed character.
using TKeyPressHandler = std::function<void(QLineEdit *aSender, QChar &aKey)>;

// Runs aHandler on every character typed into aEdit before it is inserted;
// a character the handler turns into kDiscardedKey is not inserted. The
// filter object is a child of aEdit.
void InstallKeyPressHandler(QLineEdit *aEdit, TKeyPressHandler aHandler);

// InstallKeyPressHandler with FilterKey of aFilter, its box titled aTitle.
void InstallKeyFilter(QLineEdit *aEdit, TKeyFilter aFilter, const QString &aTitle);

} // namespace maplewick
