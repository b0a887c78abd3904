/*
 * Feeds the console's row at the top of the status tree from engine messages. Construction makes
 * the rows, takes the jumpers from the discovery object and queues the links to the engine's
 * reporters. From then on EntrypointMessage decodes each report and posts the change with a queued
 * call, so it alters no row on the delivering thread. The fan rows exist from the start, but one
 * is listed only after a report says its fan has stalled.
 */
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UnitTypeStrings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The warning row of each jumper of the engine board, read once.
const char* const kJumperTexts[] = {"Reset Jumper1 Set", "User Jumper2 Set", "Jumper3 Set"};

bool EditorOffline()
{
    // A missing holder counts as online, so the fan link is queued in that case too.
    const cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr && holder->IsOfflineEditor();
}
} // namespace

cConsoleSystemNode::cConsoleSystemNode(const char* netObjectName, eUnitType unitType, QObject* parent)
    : cNonKQSystemNode(QStringLiteral("Console"), UnitTypeStrings::GetUnitTypeString(unitType), netObjectName,
                       parent),
      mAudioSync(new cStatus(QStringLiteral("Audio Sync Lock"), cStatus::DEVICE_YET_TO_SYNC,
                             cScreen::PENDRIX_AUDIO_SYNC_STATE, this, QStringLiteral("lost"),
                             QStringLiteral("recovered"), false))
{
    AddStatus(mAudioSync);
    setObjectName(QStringLiteral("Pendrix Status"));
    const cDiscovery* const discovery = cDiscovery::Instance();
    // The cast gives null for a missing object as well as for one of another type; the loop below
    // then does not run and no jumper row is made.
    const auto* const stageBox = discovery != nullptr
                                     ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                                           discovery->GetStageBoxDiscoveryObject())
                                     : nullptr;
    for (int jumper = 0; jumper < 3 && stageBox != nullptr; ++jumper)
    {
        if (stageBox->GetJumperValue(jumper))
        {
            AddStatus(new cStatus(QString::fromLatin1(kJumperTexts[jumper]), cStatus::DEVICE_WARNING,
                                  cScreen::HOME_SCREEN_STATE, this));
        }
    }
    for (int fan = 0; fan < kNumberOfFans; ++fan)
    {
        // Made here but not listed: only a stall report adds the row. Names count from 1, so index
        // 0 is "Fan 1".
        mFans[fan] = new cStatus(QStringLiteral("Fan %1").arg(fan + 1), cStatus::DEVICE_OK, cScreen::HOME_SCREEN_STATE,
                                 this, QStringLiteral("stalled"), QStringLiteral("recovered"), false);
    }
    // Queued last, when the audio-sync row and the fan rows that a report can address are in
    // place.
    CreateStatusAssignments(0);
}

void cConsoleSystemNode::CreateStatusAssignments(UBYTE remove)
{
    QueueStatusLink("PLL Locked Source", PARAMETER_BASE, PARAM_AUDIO_SYNC_LOCKED, remove != 0);
    if (!EditorOffline())
    {
        QueueStatusLink("Fan Manager", PARAMETER_BASE, PARAM_FAN_STALLED, remove != 0);
    }
}

void cConsoleSystemNode::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAM_AUDIO_SYNC_LOCKED:
        if (HasPayload(message, 1))
        {
            // The slot is looked up by its name at run time, so renaming it breaks this call
            // without a compile error.
            QMetaObject::invokeMethod(mAudioSync, "setStatusAFromBool", Qt::QueuedConnection,
                                      Q_ARG(bool, message.GetDataBufferUBYTE(0) != 0));
        }
        return;
    case PARAM_FAN_STALLED:
    {
        if (!HasPayload(message, 2))
        {
            return;
        }
        // Byte 0 is the fan, counted from 0, and byte 1 its stall flag. The bytes 1, 1 mean that
        // "Fan 2" has stalled: its side A gets false and the row is added. The bytes 1, 0 set it
        // good again and remove it.
        const UBYTE index = message.GetDataBufferUBYTE(0);
        if (index >= kNumberOfFans)
        {
            // There are three fans: another index names none of them.
            DEBUG_ERR_TRACE("%s: fan %d out of range: ignored", GetNetObjectName(), index);
            return;
        }
        cStatus* const fan = mFans[index];
        const bool stalled = message.GetDataBufferUBYTE(1) != 0;
        QMetaObject::invokeMethod(fan, "setStatusAFromBool", Qt::QueuedConnection, Q_ARG(bool, !stalled));
        QMetaObject::invokeMethod(this, stalled ? "AddStatus" : "RemoveStatus", Qt::QueuedConnection,
                                  Q_ARG(cStatus*, fan));
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cConsoleSystemNode::SetEditorOffline(bool offline)
{
    // The console fills neither slot of its base: only its messages go on a change of mode.
    for (cStatus* slot : {mStatus1, mStatus2})
    {
        if (slot == nullptr)
        {
            continue;
        }
        if (offline)
        {
            RemoveStatus(slot);
        }
        else
        {
            AddStatus(slot);
            slot->ResetSideA();
            slot->ResetSideB();
        }
    }
    clearMessages();
    cSystemNode::SetEditorOffline(offline);
}
