// A process for the tests to kill with SIGKILL at a moment of their choice:
//
//   crypto_crash_child save DIARY        reads the encrypted diary DIARY with
//                                        the passphrase "one" and saves two
//                                        large diaries over it in turn, as the
//                                        window saves, until it is killed
//   crypto_crash_child passphrase DIARY  changes the passphrase of DIARY from
//                                        "one" to "two" and back, until it is
//                                        killed
//
// Each prints "ready" once it has begun.

#include "crypto/EncryptedDiary.h"
#include "tests/crypto/EncryptedFixtures.h"

#include <cstdio>

using namespace maplewick;

int main(int argc, char *argv[]) {
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString diary = QString::fromLocal8Bit(argv[2]);
    const TPassphrase one = TPassphrase::FromText(QStringLiteral("one"));
    const TPassphrase two = TPassphrase::FromText(QStringLiteral("two"));
    if (mode == QLatin1String("save")) {
        TDiary read;
        const TEncryptedRead opened = ReadEncryptedDiaryFile(diary, one, read);
        if (!opened.Opened())
            return 1;
        const TDiary variants[] = {test::SmallDiary(2000, 400), test::SmallDiary(2500, 300)};
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned i = 0;; ++i)
            WriteEncryptedDiaryFile(diary, *opened.key, variants[i % 2]);
    }
    if (mode == QLatin1String("passphrase")) {
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned i = 0;; ++i) {
            const bool fromOne = i % 2 == 0;
            if (!ChangePassphraseOfFile(diary, fromOne ? one : two, fromOne ? two : one, MinimumKdfLimits())
                     .Opened())
                return 1;
        }
    }
    return 2;
}
