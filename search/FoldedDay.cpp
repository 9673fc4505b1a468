#include "search/FoldedDay.h"

namespace maplewick {

QString TFoldedDay::Where(qsizetype aText) const {
    const TFoldedText &found = texts[aText];
    // An entry's title comes right before its text.
    const bool hasTitleBefore = found.place.entryText && aText > 0;
    return WhereText(found.place, hasTitleBefore ? texts[aText - 1].text : found.text);
}

std::shared_ptr<const TFoldedDay> FoldTexts(const void *aKey, TDateTime aDate,
                                            std::vector<TFoldedText> aTexts, TTextFolder &aFolder) {
    auto day = std::make_shared<TFoldedDay>();
    day->key = aKey;
    day->date = aDate;
    day->texts = std::move(aTexts);
    day->ends.reserve(day->texts.size());
    qsizetype length = 0;
    for (const TFoldedText &text : day->texts)
        length += text.text.size() + 1;
    day->folded.reserve(size_t(length));
    for (const TFoldedText &text : day->texts) {
        aFolder.Fold(text.text, day->folded);
        day->ends.push_back(quint32(day->folded.size()));
        day->folded += kTextEnd;
    }
    return day;
}

} // namespace maplewick
