#pragma once

// What a screen's controls are made with: the screen they are on and the
// flags that say how they behave on touch. A value type, copied by every
// control that keeps it; any thread.
#include "Common/Misc/TouchScreenPosition.h"

#include <QFlags>

class cControlData
{
public:
    enum ControlFlags
    {
        // Touching the control toggles its link to the external controller.
        TOUCH_TOGGLES_EXTERNAL_LINK = 1,
        // The control shows itself as linked while it is touched (only without the flag above).
        SHOW_LINKED_WHILE_TOUCHED = 2,
    };
    Q_DECLARE_FLAGS(tControlFlags, ControlFlags)

    cControlData(nTouchScreen::ePosition position, QFlags<ControlFlags> flags)
        : mPosition(position), mFlags(flags)
    {
    }

    nTouchScreen::ePosition GetPosition() const { return mPosition; }
    QFlags<ControlFlags> GetFlags() const { return mFlags; }

private:
    nTouchScreen::ePosition mPosition;
    QFlags<ControlFlags> mFlags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(cControlData::tControlFlags)
