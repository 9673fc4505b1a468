#pragma once

// What one main-window test stands in: clean settings, a temporary folder
// that is also the current one, and the dialog answerer. Check, run from the
// test's cleanup(), fails the test when a queued answer went unused, when a
// dialog appeared that nobody expected, or when the wait cursor was left on.

#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace maplewick::test {

class TWindowTestBench {
public:
    TWindowTestBench() : fPreviousCurrent(QDir::currentPath()) {
        ClearSettings();
        QDir::setCurrent(fDir.path());
    }
    ~TWindowTestBench() { QDir::setCurrent(fPreviousCurrent); }
    TWindowTestBench(const TWindowTestBench &) = delete;
    TWindowTestBench &operator=(const TWindowTestBench &) = delete;

    QString Path(const QString &aName) const { return fDir.filePath(aName); }
    QString Folder() const { return fDir.path(); }
    TDialogAnswerer &Answerer() { return fAnswerer; }

    void Check() const {
        QVERIFY2(fAnswerer.Unexpected().isEmpty(), qPrintable(fAnswerer.Unexpected().join(" | ")));
        QVERIFY2(fAnswerer.WrongKinds().isEmpty(), qPrintable(fAnswerer.WrongKinds().join(" | ")));
        QVERIFY(fAnswerer.Idle());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private:
    QString fPreviousCurrent;
    QTemporaryDir fDir;
    TDialogAnswerer fAnswerer;
};

} // namespace maplewick::test
