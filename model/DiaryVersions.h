#pragma once

// Every version number of the diary file in one place.

namespace maplewick {

constexpr int kFirstVersion = 1;
constexpr int kCurrentVersion = 10; // what Maplewick writes and reads up to
constexpr int kClassicVersion = 2;  // what Maplewick Classic writes and reads up to

// The versions that changed the layout.
constexpr int kVersionArrhythmiaAndGlucose = 2;
constexpr int kVersionWeatherReadings = 3;
constexpr int kVersionPicture = 4;
constexpr int kVersionMoonPhase = 5;
constexpr int kVersionConversations = 6; // also: the day count becomes Int64
constexpr int kVersionTeeCoffeeTime = 7;
constexpr int kVersionBrunch = 8;
constexpr int kVersionShopping = 9;     // also: the last conversation ID becomes Int64
constexpr int kVersionTaskEntries = 10; // the old task text is replaced by task entries

// A stored version below the first is read like the first.
constexpr int EffectiveVersion(int aStored) {
    return aStored < kFirstVersion ? kFirstVersion : aStored;
}

// A version above what a program reads was written by a newer program whose
// layout it cannot know: such a file is refused, never guessed at (guessing
// turns its bytes into garbage days that the next save would write back).
constexpr bool IsNewerVersion(int aStored, int aMax) {
    return aStored > aMax;
}

} // namespace maplewick
