#pragma once

// The content of the "Picture of the day" tab: the picture control at the top
// left and the buttons to load a picture from a file and to delete it at the
// bottom left. The page holds the shown picture; the window holds the day and
// the serialised bytes waiting for the next commit (its fBytes).

#include "app/DayPart.h"
#include "app/PageHost.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QFileDialog;
class QPushButton;

namespace maplewick {

struct TDay;
class TImageOfTheDay;

class TPicturePage : public QWidget, public TDayPart {
public:
    // aDiaryFileName is the open diary's name with its full path (empty for a
    // new diary), aOpenDialog the open dialog the window shares among its
    // open commands, aBytes the window's fBytes; all belong to the host.
    TPicturePage(TPageHost &aHost, const QString &aDiaryFileName, QFileDialog &aOpenDialog,
                 QByteArray &aBytes, QWidget *aParent = nullptr);

    TImageOfTheDay &ImageOfTheDay() const { return *fImage; }
    QPushButton &ButtonLoadPictureFromFile() const { return *fLoadButton; }
    QPushButton &ButtonDeleteJpg() const { return *fDeleteButton; }

    // Showing a day: its picture into the control; a day without one clears
    // the control and empties the host's bytes. A picture the control holds
    // already (the very same shared bytes, as when a day is shown again) is
    // not decoded again.
    void ShowDay(TDay &aDay) override;
    // Taking the form into the day: the host's bytes become the day's picture
    // (none when empty), then they are emptied.
    void TakeIntoDay(TDay &aDay) override;
    // Whether the host's bytes differ from the day's picture; the change check
    // runs PictureToBytes first.
    bool Differs(const TDay &aDay) const override;

    // The shown picture into the host's bytes (the same shared array, no
    // copy); with no picture shown the bytes stay as they are.
    void PictureToBytes();

    // The button handlers, also callable by the host.
    void ButtonLoadPictureFromFileClick();
    void ButtonDeleteJpgClick();

private:
    void LoadPictureFromFile();

    TPageHost &fHost;
    const QString &fDiaryFileName;
    QFileDialog &fOpenDialog;
    QByteArray &fBytes;
    TImageOfTheDay *fImage;
    QPushButton *fLoadButton;
    QPushButton *fDeleteButton;
};

} // namespace maplewick
