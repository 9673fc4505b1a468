// The task import on arbitrary file contents: reading the records, sorting
// them both ways and adding them to a diary. A conversion error is the
// documented answer to a bad date or time; anything else escaping is a
// finding. Checked besides: every record becomes one task on the day of its
// start, and the diary it lands in survives a write and a read unchanged.

#include "exchange/TaskImport.h"
#include "fuzz/FuzzCheck.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"

#include <QBuffer>

using namespace maplewick;
using maplewick::fuzz::Require;

namespace {

QByteArray written(const TDiary &aDiary) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDiary(buffer, aDiary);
    return buffer.data();
}

size_t taskCount(const TDiary &aDiary) {
    size_t count = 0;
    for (const auto &day : aDiary.fDB)
        count += day->fTasks.size();
    return count;
}

void importInto(TTaskRecords aRecords, bool aIgnoreStartDateTime) {
    SortTaskRecords(aRecords, aIgnoreStartDateTime);
    TDiary diary;
    const qsizetype added = AddTaskRecords(diary, aRecords, aIgnoreStartDateTime);
    Require(added == static_cast<qsizetype>(aRecords.size()), "every record is added");
    Require(taskCount(diary) == aRecords.size(), "every record becomes one task");
    for (const auto &record : aRecords)
        Require(SameDay(diary.GetDay(record.fStartDateTime).fDate, record.fStartDateTime),
                "a task's day is its start date");
    Require(taskCount(diary) == aRecords.size(), "looking days up adds none");

    const QByteArray bytes = written(diary);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TDiary again;
    Require(ReadDiary(buffer, again), "the diary reads back");
    Require(written(again) == bytes, "the diary reads back unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    TTaskRecords records;
    try {
        records = ReadTaskRecords(fuzz::InputBytes(aData, aSize));
    } catch (const TConvertError &) {
        return 0;
    }
    importInto(records, false);
    importInto(std::move(records), true);
    return 0;
}
