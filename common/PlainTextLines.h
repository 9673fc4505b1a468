#pragma once

// Texts of plain-text edits and the line breaks the diary stores. An edit
// keeps line breaks as its own separators and hands them back as line feeds,
// while a stored text may carry CR LF (written on Windows); comparing through
// these two keeps such a text unchanged until the user edits it.

#include <QString>

class QPlainTextEdit;

namespace maplewick {

// The text a plain-text edit holds. Paragraph and line separators read back
// as line feeds; no-break spaces stay as they are.
QString PlainText(const QPlainTextEdit &aEdit);

// A stored text as a plain-text edit shows it: CR LF and lone CR line breaks
// become line feeds. A text whose shown form equals the edit's content is
// unchanged, so a text written with CR LF keeps its line breaks.
QString ShownPlainText(const QString &aText);

// Takes the edit's text into aStored unless it only shows aStored's line
// breaks differently.
void TakePlainText(const QPlainTextEdit &aEdit, QString &aStored);

} // namespace maplewick
