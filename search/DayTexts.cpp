#include "search/DayTexts.h"

#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "search/Snippet.h"
#include "utils/mwNumberTexts.h"

#include <QLocale>

#include <type_traits>
#include <variant>

namespace maplewick {

namespace {

template <class Field, class Day> std::vector<Field> textFieldsOf(std::span<const TDayField<Day>> aTable) {
    std::vector<Field> fields;
    for (qsizetype row = 0; row < qsizetype(aTable.size()); ++row) {
        const TDayField<Day> &field = aTable[row];
        if (const auto *member = std::get_if<QString Day::*>(&field.member)) {
            TTextPlace place;
            place.dayField = qint16(row);
            place.words = field.page ? field.page : field.caption;
            fields.push_back({*member, place});
        }
    }
    return fields;
}

// A caption without its colon and trailing blanks.
QString wordsOf(const char *aCaption) {
    QString words = QString::fromUtf8(aCaption ? aCaption : "");
    while (!words.isEmpty() && (words.back() == QLatin1Char(':') || words.back().isSpace()))
        words.chop(1);
    return words;
}

} // namespace

const std::vector<TTextField> &TextFields() {
    static const std::vector<TTextField> fields = textFieldsOf<TTextField>(DayFields());
    return fields;
}

const std::vector<TClassicTextField> &ClassicTextFields() {
    static const std::vector<TClassicTextField> fields = textFieldsOf<TClassicTextField>(ClassicDayFields());
    return fields;
}

QString WhereText(const TTextPlace &aPlace, const QString &aEntryTitle) {
    if (aPlace.entry == TEntryKind::None)
        return wordsOf(aPlace.words);
    QString where = QString::fromUtf8(aPlace.entryName) + QLatin1Char(' ') +
                    QLocale().toString(ToQTime(aPlace.entryFrom), ShortTimeFormat());
    const QString title = OneLineText(aEntryTitle);
    if (!title.isEmpty())
        where += QLatin1Char(' ') + title;
    if (aPlace.entryText)
        where += QStringLiteral(": ") + wordsOf(aPlace.words);
    return where;
}

} // namespace maplewick
