/*
 * Keeps one info object in step with how an insert is patched. The channel's insert signals and
 * the assigned switch all lead to Update, which inspects the audio points, picks the matching info
 * class and passes the new object to setInsertInfo to be swapped in and announced. The switches
 * get their values only after Link has been called.
 */
#include "QtGUIComponents/qml/InsertSummaryDriver.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/DynamicsInsertInfo.h"
#include "QtGUIComponents/qml/FXUnitInsertInfo.h"
#include "QtGUIComponents/qml/PlainInsertInfos.h"
#include "QtGUIComponents/qml/SocketInsertInfo.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;

// A null name counts as empty, since building a std::string from a null pointer is undefined.
std::string DriverName(const char* name, const char* suffix)
{
    return std::string(name != nullptr ? name : "") + suffix;
}

// The send feeds a point that goes somewhere.
bool FeedsTarget(const cAudioSendPoint* send)
{
    const cAudioReceivePoint* const fed = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return fed != nullptr && fed->GetTarget().mTargetType != 0;
}
} // namespace

cInsertSummaryDriver::cInsertSummaryDriver(const char* name, cChannel* channel, cChannel::eInsertPoint point,
                                           QObject* parent)
    : QObject(parent)
    , mInsertPoint(point)
    , mChannel(channel)
    , mBypassDriver(new cQtBooleanSwitchDriver(this, DriverName(name, " In").c_str(), kReadDivider, true))
    , mAssignedDriver(new cQtBooleanSwitchDriver(this, DriverName(name, " Assigned").c_str(), kReadDivider, true))
{
    connect(mAssignedDriver, &cQtBooleanSwitchDriver::valueChanged, this, &cInsertSummaryDriver::Update);
    // Run once by hand so that a channel with inserts starts out with an info object, before any
    // signal has arrived.
    Update();
    if (channel != nullptr && channel->HasInserts())
    {
        connect(channel, &cChannel::InsertReturnReceivePointUpdated, this, &cInsertSummaryDriver::InsertPointsUpdated);
        connect(channel, &cChannel::InsertSendPointUpdated, this, &cInsertSummaryDriver::InsertPointsUpdated);
    }
}

void cInsertSummaryDriver::Link(const char* objectName, bool remove)
{
    if (objectName == nullptr || objectName[0] == '\0')
    {
        DEBUG_ERR_TRACE("Insert summary link without an intermediate name");
        return;
    }
    mBypassDriver->Link(objectName, kBypassParameter, remove, true, true);
    mAssignedDriver->Link(objectName, kAssignedParameter, remove, true, true);
}

void cInsertSummaryDriver::DestroyDrivers()
{
    mBypassDriver->DestroyDriver();
    mAssignedDriver->DestroyDriver();
}

bool cInsertSummaryDriver::GetAssigned() const
{
    return mAssignedDriver->GetValue();
}

// The linked switch holds the bypass state, hence the negation; an unassigned insert is never in,
// whatever that switch says.
bool cInsertSummaryDriver::GetIn() const
{
    return GetAssigned() && !mBypassDriver->GetValue();
}

// Follows the patching itself and not the assigned switch, so the two can differ; Update relies on
// that to tell a partial assignment from a full one.
bool cInsertSummaryDriver::CheckFullAssignment() const
{
    if (mChannel == nullptr || !mChannel->HasInserts(mInsertPoint))
    {
        return false;
    }
    if (!FeedsTarget(mChannel->GetInsertSendPoint(mInsertPoint)))
    {
        return false;
    }
    // A stereo channel without a partner counts as not fully assigned. The return is looked up on
    // this channel alone.
    if (mChannel->IsStereo())
    {
        const cChannel* const paired = mChannel->GetPairedChannel();
        if (paired == nullptr || !FeedsTarget(paired->GetInsertSendPoint(mInsertPoint)))
        {
            return false;
        }
    }
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    return source != nullptr && source->GetSource().mSourceType != kNoSource;
}

void cInsertSummaryDriver::Update()
{
    // Once the channel is gone the guarded pointer reads null, and the last info object stays in
    // place.
    if (mChannel == nullptr || !mChannel->HasInserts())
    {
        return;
    }
    cInsertInfo* info = nullptr;
    if (CheckFullAssignment())
    {
        // No null checks are needed along this chain: CheckFullAssignment has just followed the
        // same pointers.
        const cAudioSendPoint* const source = mChannel->GetInsertReturnPoint(mInsertPoint)->GetSendPoint();
        switch (source->GetParentType())
        {
        case AUDIO_POINT_PARENT_FX_UNIT:
            info = new cFXUnitInsertInfo(dynamic_cast<cFXUnit*>(source->GetParent()), this);
            break;
        case AUDIO_POINT_PARENT_DYNAMICS:
            info = new cDynamicsInsertInfo(mChannel, mInsertPoint, this);
            break;
        case AUDIO_POINT_PARENT_SOCKET:
            info = new cSocketInsertInfo(mChannel, mInsertPoint, this);
            break;
        default:
            // Patched to something no summary shows: the last one stands.
            return;
        }
    }
    else if (GetAssigned())
    {
        // The switch says assigned, but at least one of the ends checked above is not patched.
        info = new cPartiallyAssignedInsertInfo(this);
    }
    else
    {
        info = new cUnassignedInsertInfo(this);
    }
    setInsertInfo(info);
}

// The argument is not needed, as Update works from the stored channel.
void cInsertSummaryDriver::InsertPointsUpdated(cChannel*)
{
    Update();
}

void cInsertSummaryDriver::setInsertInfo(cInsertInfo* insertInfo)
{
    if (insertInfo == mInsertInfo)
    {
        return;
    }
    if (mInsertInfo != nullptr)
    {
        // Deleted later, not at once, because QML may still hold the old object until the signal
        // below has been handled.
        mInsertInfo->deleteLater();
    }
    mInsertInfo = insertInfo;
    emit insertInfoChanged(mInsertInfo);
}
