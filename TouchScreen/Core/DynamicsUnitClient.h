#pragma once

// A dynamics unit of the touch screen, as far as the channels need it yet: a
// parent of patch points (kind dynamics) whose inputs (target type 34) and
// outputs (source type 35) carry its number. The unit's controls come with the
// dynamics pages. GUI thread; no lock.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"

#include <QList>

class cDynamicsUnitClient : public cAudioSendPointParent, public cAudioReceivePointParent
{
public:
    cDynamicsUnitClient()
        : cAudioSendPointParent(AUDIO_POINT_PARENT_DYNAMICS), cAudioReceivePointParent(AUDIO_POINT_PARENT_DYNAMICS)
    {
    }
    ~cDynamicsUnitClient() override = default;

    // The tasks that cut every receive point fed by the unit's claimed outputs (its insert returns).
    QList<sAudioPatchTask> CreateUnassignInsertReturnTasks() const
    {
        QList<sAudioPatchTask> tasks;
        for (cAudioSendPoint* const output : GetClaimedSendPoints())
        {
            sAudioPatchTask task;
            task.mKind = sAudioPatchTask::UNASSIGN_SEND_POINT;
            task.mSendPoint = output;
            tasks.append(task);
        }
        return tasks;
    }
    // Back to its defaults once it is inserted somewhere new.
    virtual void ResetUnit() {}

    void UpdateReceivePoint() override {}
    void UpdateSendPoint() override {}
};
