#pragma once

// A fader's images for a named skin (the names of FaderStyleNames.h): the
// painted skins take knob and slot from the graphics factory's fader painters;
// the graphic EQ skins take their knob from the image manager's fader caps,
// scaled for the screen, with an amber stripe across it for most of them.
// Owned by its fader, which asks it for new pixmaps; GUI thread, except
// GetFaderImage, which any thread may call.
#include "QtGUIComponents/Widgets/FaderImageData.h"

#include <QImage>
#include <QString>

class cFaderWidget;

class cFaderStyles : public cFaderImageData
{
public:
    // Changes the skin of a fader that already has one; otherwise gives it a new cFaderStyles.
    static void SetFaderStyle(cFaderWidget* fader, QString style);
    // The cap of a graphic EQ skin at the screen's scale; an empty image for any other name.
    static QImage GetFaderImage(QString style);

    // Installs itself as the fader's image data; the fader owns it from then on.
    cFaderStyles(cFaderWidget* fader, QString style);

    void ChangeStyle(QString style);
    void SetStyle(QString style);
    QString GetStyle() const { return mStyle; }

    void CreateFader() override;
    void CreateBackground() override;

private:
    QString mStyle;
};
