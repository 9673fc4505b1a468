#pragma once

// Takes the neutral list of an importer into a diary without overwriting
// anything: an entry's text goes into the Thoughts of its day (a day that
// holds text gets it appended after a separator line), readings into their
// fields when these hold none, the first JPEG picture of a day becomes the
// day's picture when it has none. An entry already contained in its day is
// skipped, so importing the same input twice adds nothing the second time.
//
// The import is planned first and the plan says what it does; the preview
// shows the plan, the import applies it. Both are one code path.

#include "exchange/ImportedEntries.h"
#include "model/UnitDiary.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace maplewick {

// The largest picture an import takes.
constexpr qint64 kMaxImportedPictureBytes = qint64{64} * 1024 * 1024;

struct TImportOptions {
    // A reading field that holds another value keeps it (a conflict) unless
    // this is set.
    bool replaceConflictingReadings = false;
    // The plan keeps the bytes of the pictures it takes, so applying it reads
    // nothing again. A preview that is only shown (a dry run) need not.
    bool keepPictures = true;
};

struct TReadingConflict {
    QDate date;
    const TDayField<TDay> *field = nullptr;
    double held = 0;
    double imported = 0;
    TSourcePlace place;
};

// A picture of the input that does not become a day's picture: a second
// photo of a day, a day with a picture of its own, or (with a reason) one left
// out.
struct TPictureNote {
    QDate date;
    QString name;
    QString reason; // empty for a JPEG photo that is only listed
};

struct TImportReport {
    qsizetype daysNew = 0;        // days that held nothing before
    qsizetype daysAddedTo = 0;    // days that held something
    qsizetype entries = 0;        // entries whose text goes in
    qsizetype entriesSkipped = 0; // entries their day already contains
    qsizetype pictures = 0;       // day pictures set
    qsizetype readings = 0;       // reading fields set
    std::vector<TReadingConflict> conflicts;
    std::vector<TPictureNote> otherPictures; // JPEG photos listed, not taken
    std::vector<TPictureNote> leftOut;       // pictures left out, with the reason
    std::vector<TImportProblem> problems;    // the importer's and the dates no diary can hold
    std::vector<QDate> changedDays;          // in date order

    bool Changes() const { return !changedDays.empty(); }
};

// What the import does to one day.
struct TDayImport {
    QDate date;
    bool setThoughts = false;
    QString thoughts; // the day's new Thoughts when setThoughts
    bool setPicture = false;
    QByteArray picture;                     // when the options keep pictures
    TPictureReader pictureReader;           // otherwise read again on applying
    std::vector<TImportedReading> readings; // fields to set
};

struct TImportPlan {
    TImportReport report;
    std::vector<TDayImport> days; // in date order
};

// Plans the import of aEntries into aDiary, which it does not change. Throws
// TImportError when a picture to be taken can not be read.
TImportPlan PlanImport(const TDiary &aDiary, const TImportedEntries &aEntries,
                       const TImportOptions &aOptions = {});

// Applies a plan made for aDiary as it still is. Pictures not kept are read
// first, so a failure (TImportError) leaves the diary as it was.
void ApplyImport(TDiary &aDiary, const TImportPlan &aPlan);

enum class TImportMode { DryRun, Apply };

// Plans and, unless a dry run, applies; returns what it did or would do.
TImportReport ImportEntries(TDiary &aDiary, const TImportedEntries &aEntries, TImportMode aMode,
                            TImportOptions aOptions = {});

// The text an entry adds to its day's Thoughts: a first line of its time
// ("14:05") and title, the text, and its tags as #tag words (the tags the
// text does not hold already). Line ends are LF. Empty when the entry holds
// no title, text or tag.
QString EntryText(const TImportedEntry &aEntry);

// The line between a day's own text and what an import appends to it.
QString ImportSeparator(const QString &aSourceName);

} // namespace maplewick
