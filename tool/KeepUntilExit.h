#pragma once

// What the tool works on is not freed when it is done with it: the process
// ends right after, and the system takes its memory back at once, while
// freeing a large diary object by object costs a third of a conversion.
// Builds with AddressSanitizer free as usual, so their leak check sees every
// allocation freed; elsewhere what is kept stays reachable until the end (a
// leak checker lists it as still in use, not as lost).

#include <memory>

namespace maplewick::tool {

void KeepUntilExit(std::shared_ptr<const void> aObject);

// A new diary that is kept until exit when this goes out of scope.
template <class Diary> class TDiaryForExit {
public:
    TDiaryForExit() : fDiary(std::make_unique<Diary>()) {}
    ~TDiaryForExit() { KeepUntilExit(std::move(fDiary)); }
    TDiaryForExit(const TDiaryForExit &) = delete;
    TDiaryForExit &operator=(const TDiaryForExit &) = delete;

    Diary &operator*() const { return *fDiary; }
    Diary *operator->() const { return fDiary.get(); }

private:
    std::unique_ptr<Diary> fDiary;
};

} // namespace maplewick::tool
