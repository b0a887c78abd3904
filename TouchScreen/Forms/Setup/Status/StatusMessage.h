#pragma once

// A message row of a status node: raised by a change of its parent status
// (or posted as a notification, with no parent), listed in the node's
// messages until the user acknowledges it. Acknowledging a dismissable fault
// takes its side out of the roll-up. GUI thread only; owned by its parent
// status, or by the message list it was put in when it has none.
#include "TouchScreen/Forms/Setup/Status/Status.h"

class cStatusMessage : public cStatus
{
    Q_OBJECT
public:
    cStatusMessage(const QString& text, eDeviceStatus level, cScreen::eScreenState screenState, cStatus* parentStatus,
                   bool isB, bool dismissable);

    cStatus* GetParentStatus() const { return mParentStatus; }
    bool IsB() const { return mIsB; }
    bool IsDismissable() const { return mDismissable; }

    void dismiss() override;

private:
    cStatus* const mParentStatus;
    const bool mIsB;
    const bool mDismissable;
};
