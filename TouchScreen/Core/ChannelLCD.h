#pragma once

// What the strip LCDs show. Only the view enumeration lives here yet; the
// LCD widget comes with the strip pages. Plain values; any thread.
#include <QObject>

class cChannelLCD
{
    Q_GADGET
public:
    enum eLCDView : int
    {
        VIEW_NAME = 0,
        VIEW_FADER_LEVEL = 1,
        VIEW_SOCKET = 2,
    };
    Q_ENUM(eLCDView)
};

Q_DECLARE_METATYPE(cChannelLCD::eLCDView)
