#pragma once

// How a long export reports its progress and learns that the user wants it
// stopped. The renderers call the progress after each step; when it answers
// false they throw TExportCancelled, which every writer treats like a
// failure: nothing of the file is kept.

#include <QtGlobal>

#include <exception>
#include <functional>

namespace maplewick {

// aDone of aTotal steps are done; false: stop.
using TExportProgress = std::function<bool(qsizetype aDone, qsizetype aTotal)>;

class TExportCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "the export was cancelled"; }
};

inline void ReportProgress(const TExportProgress &aProgress, qsizetype aDone, qsizetype aTotal) {
    if (aProgress && !aProgress(aDone, aTotal))
        throw TExportCancelled();
}

} // namespace maplewick
