#pragma once

// The back end of the Setup screen's "AMM" tab: what its page needs to host
// the screen's automatic mic mixer form (legacy widget 7) over the QML scene,
// the screen position and the form's id. Made on first read by the Audio tab's
// back end, its Qt child; GUI thread, no lock.
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cAMMPageBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int position READ GetScreenPosition CONSTANT)
    Q_PROPERTY(int formID READ GetFormID CONSTANT)
public:
    static constexpr int kFormID = 7;

    cAMMPageBackend(const cControlData& data, QObject* parent);

    int GetScreenPosition() const { return int(GetPosition()); }
    static int GetFormID() { return kFormID; }
};
