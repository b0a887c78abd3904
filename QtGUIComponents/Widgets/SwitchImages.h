#pragma once

// One switch image set: an up, a down and a disabled image for each state.
// Built by the switch image factories and shared through their cache, or
// built by a form from resource images and handed to its switch. GUI thread.
// The set owns its images; whoever built it (usually the cache) owns the set.
#include "JVNet/Core/Types.h"

#include <QImage>

#include <array>
#include <vector>

class QWidget;

class cSwitchImages
{
public:
    enum eDisplayState
    {
        UP = 0,
        DOWN = 1,
        DISABLED = 2,
    };

    explicit cSwitchImages(UBYTE numberOfStates);
    virtual ~cSwitchImages() = default;

    UBYTE GetNumberOfStates() const { return mNumberOfStates; }
    // Overwriting a stored image traces; the new image wins. A state out of range is traced and dropped.
    void SetPixmap(UBYTE state, eDisplayState look, QImage image);
    void SetPixmapFromFile(UBYTE state, eDisplayState look, const char* path);
    QImage GetUpPixmap(UBYTE state) const { return Image(state, UP); }
    QImage GetDownPixmap(UBYTE state) const { return Image(state, DOWN); }
    QImage GetDisabledPixmap(UBYTE state) const { return Image(state, DISABLED); }
    // Draws the image of (state, look) scaled into the widget less the margins.
    void Paint(QWidget* widget, UBYTE state, eDisplayState look, int top, int right, int bottom, int left,
               bool rotate) const;

private:
    QImage Image(UBYTE state, eDisplayState look) const;

    const UBYTE mNumberOfStates;
    std::vector<std::array<QImage, 3>> mImages;
};
