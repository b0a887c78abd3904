/*
 * Turns a channel into two meter parameters and keeps both meters linked to match. Follow works
 * out the pair, Update passes each side to Repoint, and Repoint compares it with the stored
 * parameter before it touches a link.
 */
#include "TouchScreen/Forms/Processing/Preamp/PreampMeterLinks.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"

cQtSignalSlotMeterDriver* cPreampMeterLinks::MakeMeter(QObject* parent, const char* name)
{
    return new cQtSignalSlotMeterDriver(parent, name, kBottom, kTop, kAttackStep, kDecayStep, false,
                                        BALLISTICS_NONE);
}

std::string cPreampMeterLinks::RepeaterName()
{
    return nDiscoveryPrefixes::StageBox() + "Metering Repeater";
}

void cPreampMeterLinks::Follow(cChannel* channel)
{
    // Both start at 0, so a null channel, a channel that is not an input or a point without a
    // right-hand side unlinks the sides left unfilled.
    UWORD left = 0;
    UWORD right = 0;
    if (channel != nullptr && channel->GetChannelType() == cChannel::INPUT_CHANNEL)
    {
        const sMeterPoint point = channel->GetPostPreampModelMeterPoint();
        left = cMeteringUtility::GetParamPoint(point);
        if (point.HasRHSMeterPoint())
        {
            right = cMeteringUtility::GetParamPoint(point.GetRHSMeterPoint());
        }
    }
    Update(left, right);
}

void cPreampMeterLinks::Update(UWORD left, UWORD right)
{
    if (mDestroyed)
    {
        return;
    }
    Repoint(mLeft, mLeftParameter, left);
    Repoint(mRight, mRightParameter, right);
}

void cPreampMeterLinks::Repoint(cQtSignalSlotMeterDriver* meter, UWORD& stored, UWORD parameter)
{
    if (parameter == stored)
    {
        return;
    }
    const std::string repeater = RepeaterName();
    // The old link is removed by the parameter it was made with, so this must come before stored
    // is overwritten.
    if (stored != 0)
    {
        meter->Link(repeater.c_str(), stored, true);
    }
    stored = parameter;
    if (stored != 0)
    {
        meter->Link(repeater.c_str(), stored, false);
    }
}

void cPreampMeterLinks::DestroyDrivers()
{
    // Set before the drivers go, so that a later Follow or Update cannot link them again.
    mDestroyed = true;
    mLeft->DestroyDriver();
    mRight->DestroyDriver();
}
