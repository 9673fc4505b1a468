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

// Versions grow by one with each new layout, so a newer program's file holds
// a small number; the first four bytes of a text or some other file read as
// a number in the hundreds of millions.
constexpr int kLastPlausibleVersion = 999;

// What a reader of plain diaries takes for the version of an encrypted
// diary: the first four bytes of its container's magic, far above any
// version. Such a file is named for what it is and never read.
constexpr int kEncryptedDiaryMark = 1163349389;
static_assert(kEncryptedDiaryMark > kLastPlausibleVersion);

// A version above what a program reads can not be read: its layout is
// unknown, and guessing turns its bytes into garbage days that the next save
// would write back.
constexpr bool IsUnreadableVersion(int aStored, int aMax) {
    return aStored > aMax;
}

// Of those, the versions a newer Maplewick may have written: such a file is
// refused as newer; any other is no diary at all.
constexpr bool IsNewerVersion(int aStored, int aMax) {
    return IsUnreadableVersion(aStored, aMax) && aStored <= kLastPlausibleVersion;
}

} // namespace maplewick
