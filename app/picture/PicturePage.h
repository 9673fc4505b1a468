#pragma once

// The content of the "Picture of the day" tab: the picture control at the top
// left and the buttons to load a picture from a file and to delete it at the
// bottom left. The page holds the shown picture; the window holds the day and
// the serialised bytes waiting for the next commit.

#include "app/DayPart.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QFileDialog;
class QPushButton;

namespace maplewick {

struct TDay;
class TImageOfTheDay;

// What the picture page needs from the window that holds it. The main window
// implements it with its members of the same names; tests use a small host.
class TPicturePageHost {
public:
    virtual ~TPicturePageHost() = default;

    // The open diary's file name with its full path; empty for a new diary.
    virtual QString DiaryFileName() const = 0;
    // The window's re-entrancy flag; both button handlers run under it.
    virtual bool &Busy() = 0;
    // The open dialog the window shares among its open commands.
    virtual QFileDialog &OpenDialog() = 0;
    // The window's fBytes: the shown picture serialised, waiting for SetData.
    virtual QByteArray &PictureBytes() = 0;
    // Compares the controls with the current day; marks the diary changed on a
    // difference.
    virtual void CheckForChanges() = 0;
};

class TPicturePage : public QWidget, public TDayPart {
public:
    explicit TPicturePage(TPicturePageHost &aHost, QWidget *aParent = nullptr);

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
    void loadPictureFromFile();

    TPicturePageHost &fHost;
    TImageOfTheDay *fImage;
    QPushButton *fLoadButton;
    QPushButton *fDeleteButton;
};

} // namespace maplewick
