#pragma once

// The large diaries the benchmarks share: 36,500 text-heavy days (texts,
// tasks, a conversation and a shopping trip each; other sizes for the
// benchmarks of growth), 200 days with a 5 MB picture each, and a year of
// full days with a 1 MB photo on every seventh.

#include "model/UnitDiary.h"

#include <memory>

namespace maplewick::bench {

constexpr int kTextHeavyDays = 36500;

std::unique_ptr<TDiary> textHeavyDiary(int aDays = kTextHeavyDays);
std::unique_ptr<TDiary> pictureHeavyDiary();
// 365 days from 2025-01-01, every text, list, reading and weather value
// filled, and on every seventh day a JPEG photo of about 1 MB (2400 x 1600).
std::unique_ptr<TDiary> yearOfFullDays();

} // namespace maplewick::bench
