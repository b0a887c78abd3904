#pragma once

// A plain text row naming a clock source. GUI thread; owned by its list
// (QObject parent).
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "StageBox/Core/ClockSourceSelector.h"

class cClockSourcesListItem : public cTextListItem
{
    Q_OBJECT
public:
    cClockSourcesListItem(eClockSource source, QObject* parent);

    // "Internal (96kHz)", "I/O Port 1", ...; empty for an unknown value.
    static QString CreateDescription(eClockSource source);
    eClockSource GetSource() const { return mSource; }

private:
    eClockSource mSource;
};
