/*
 * Finds the dynamics unit that feeds a channel's insert return and shows its bypass state. Update
 * looks up the unit's client, connects to its signal and takes the present state; later changes
 * come through that signal.
 */
#include "QtGUIComponents/qml/DynamicsInsertInfo.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "JVNet/Core/Trace.h"

cDynamicsInsertInfo::cDynamicsInsertInfo(cChannel* channel, cChannel::eInsertPoint point, QObject* parent)
    : cInsertInfo(parent), mChannel(channel), mInsertPoint(point)
{
    // In a constructor this virtual call runs this class's own version.
    Update();
}

cDynamicsUnitClient* cDynamicsInsertInfo::FeedingClient(const cChannel* channel, cChannel::eInsertPoint point)
{
    if (channel == nullptr || !channel->HasInserts(point))
    {
        return nullptr;
    }
    // The patch is followed backwards, from the return to the send point feeding it, then to that
    // point's parent.
    const cAudioReceivePoint* const ret = channel->GetInsertReturnPoint(point);
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    if (source == nullptr || source->GetParentType() != AUDIO_POINT_PARENT_DYNAMICS)
    {
        return nullptr;
    }
    return dynamic_cast<cDynamicsUnitClient*>(source->GetParent());
}

void cDynamicsInsertInfo::Update()
{
    cDynamicsUnitClient* const client = FeedingClient(mChannel, mInsertPoint);
    if (client == nullptr)
    {
        DEBUG_ERR_TRACE("Dynamics insert info without a dynamics unit on the insert return");
        return;
    }
    // Update can run again for the same client; a plain connection would then deliver each change
    // more than once.
    connect(client, &cDynamicsUnitClient::BypassedChanged, this, &cDynamicsInsertInfo::BypassedChanged,
            Qt::UniqueConnection);
    setImageSource(QStringLiteral("image://fximages/WISTRO_LOGO"));
    mBypassed = client->Bypassed();
    emit bypassedChanged();
}

void cDynamicsInsertInfo::BypassedChanged(bool Bypassed)
{
    mBypassed = Bypassed;
    emit bypassedChanged();
}
