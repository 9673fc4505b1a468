// The diary readers, full and classic, on arbitrary bytes. Besides the
// sanitizers and the memory limits this checks two properties:
// - whatever reads successfully, written and read again, is the same diary
//   (compared through the bytes the writer makes of each);
// - a sequential device (no size to bound lengths by) gives the same result
//   and the same partly read diary as a random-access one.

#include "fuzz/FuzzCheck.h"
#include "model/DiaryVersions.h"
#include "tests/support/DiaryBytes.h"

using namespace maplewick;
using maplewick::fuzz::Require;
using maplewick::test::ReadFromBytes;
using maplewick::test::WriteToBytes;

namespace {

template <class Diary> void check(const QByteArray &aBytes, int aWrittenVersion) {
    Diary diary;
    const bool ok = ReadFromBytes(aBytes, diary);
    const QByteArray bytes = WriteToBytes(diary);

    Diary fromPipe;
    Require(ReadFromBytes(aBytes, fromPipe, true) == ok, "a sequential device reads with the same result");
    Require(WriteToBytes(fromPipe) == bytes, "a sequential device reads the same diary");
    if (!ok)
        return;

    Require(diary.fVersion == aWrittenVersion, "a read diary has the version it is written with");
    Diary again;
    Require(ReadFromBytes(bytes, again), "a written diary reads back");
    Require(WriteToBytes(again) == bytes, "a written diary reads back unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    const QByteArray bytes = fuzz::InputBytes(aData, aSize);
    check<TDiary>(bytes, kCurrentVersion);
    check<classic::TDiary>(bytes, kClassicVersion);
    return 0;
}
