/*
 * Carries one message's text and level as a status of its own, and passes an acknowledgement on to
 * the parent status.
 */
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"

cStatusMessage::cStatusMessage(const QString& text, eDeviceStatus level, cScreen::eScreenState screenState,
                               cStatus* parentStatus, bool isB, bool dismissable)
    : cStatus(text, level, screenState, parentStatus), mParentStatus(parentStatus), mIsB(isB),
      mDismissable(dismissable)
{
}

void cStatusMessage::dismiss()
{
    if (!mDismissable || mParentStatus == nullptr)
    {
        return;
    }
    if (mIsB && mParentStatus->GetStatusB() > DEVICE_OK)
    {
        mParentStatus->ResetSideB();
        return;
    }
    // A side A restored message acknowledged while that side is OK leaves the value as it is.
    if (mParentStatus->GetStatusA() > DEVICE_OK)
    {
        mParentStatus->ResetSideA();
    }
}
