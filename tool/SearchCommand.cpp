// search FILE WORDS... [--classic]: the days that hold every word, as the
// window's search finds them: one line per text found, newest day first,
// "YYYY-MM-DD<TAB>where<TAB>snippet". Exit codes as grep's: 0 found, 1
// nothing found, 2 an error (after printing what a damaged file's readable
// part held).

#include "search/DiarySearch.h"
#include "search/FoldedDiary.h"
#include "search/Snippet.h"
#include "tool/InputFiles.h"
#include "tool/KeepUntilExit.h"
#include "tool/ToolCommand.h"
#include "utils/mwDateUtils.h"

namespace maplewick::tool {
namespace {

constexpr int kFound = 0;
constexpr int kNothingFound = 1;
constexpr int kError = 2;

// The words as one query: a word with blanks in it (quoted on the command
// line) is a phrase; quotes inside the words keep their meaning.
QString queryText(const QStringList &aWords) {
    QStringList parts;
    for (const QString &word : aWords) {
        const bool phrase =
            !word.contains(QLatin1Char('"')) &&
            std::any_of(word.begin(), word.end(), [](QChar aChar) { return aChar.isSpace(); });
        parts << (phrase ? QLatin1Char('"') + word + QLatin1Char('"') : word);
    }
    return parts.join(QLatin1Char(' '));
}

template <class Diary>
int search(const QString &aFileName, const QStringList &aWords, const TPassphraseOptions &aOptions) {
    const TDiaryForExit<Diary> diary;
    const TInputRead read = ReadInputDiary(aFileName, *diary, aOptions);
    TFoldedDiary folded;
    const TSearchQuery query = ParseSearchQuery(queryText(aWords), folded.Folder());
    const TSearchResults results = SearchDays(folded.Update(diary->fDB), query);
    for (const TSearchHit &hit : results.hits) {
        const TFoldedDay &day = results.DayOf(hit);
        const TSnippet snippet = MakeSnippet(results.TextOf(hit).text, query, folded.Folder());
        Print(TMWDateUtils::ToYearMonthDayStr(day.date) + QLatin1Char('\t') + day.Where(hit.text) +
              QLatin1Char('\t') + snippet.text);
    }
    if (!read.complete)
        return Fail(read.line, kError);
    return results.hits.empty() ? kNothingFound : kFound;
}

} // namespace

int RunSearch(const QStringList &aArgs, const TPassphraseOptions &aOptions) {
    QStringList args = aArgs;
    const bool classicDiary = TakeFlag(args, QStringLiteral("--classic"));
    if (args.size() < 2)
        return kWrongUsage;
    const QString fileName = args.takeFirst();
    return classicDiary ? search<classic::TDiary>(fileName, args, aOptions)
                        : search<TDiary>(fileName, args, aOptions);
}

} // namespace maplewick::tool
