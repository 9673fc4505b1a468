#pragma once

// The large diaries the benchmarks share: 36,500 text-heavy days (texts,
// tasks, a conversation and a shopping trip each) and 200 days with a 5 MB
// picture each.

#include "model/UnitDiary.h"

#include <memory>

namespace maplewick::bench {

constexpr int kTextHeavyDays = 36500;

std::unique_ptr<TDiary> textHeavyDiary();
std::unique_ptr<TDiary> pictureHeavyDiary();

} // namespace maplewick::bench
