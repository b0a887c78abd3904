#pragma once

// A clock that can be read and set: the event logger stamps its events with
// whatever clock it is given, so that the touch screen shows the time of the
// unit it is connected to. Implementations say which threads may call them;
// GetDateTime must be safe from the event logger's threads.
#include <QDateTime>

class cDateTimeInterface
{
public:
    virtual ~cDateTimeInterface() = default;

    // Seconds since 1970-01-01 00:00 UTC.
    virtual void SetDateTime(unsigned int seconds) = 0;
    virtual QDateTime GetDateTime() = 0;
};
