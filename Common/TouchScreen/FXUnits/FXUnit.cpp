#include "Common/TouchScreen/FXUnits/FXUnit.h"

cFXUnit::cFXUnit(UBYTE index, QObject* parent)
    : QObject(parent)
    , cAudioSendPointParent(AUDIO_POINT_PARENT_FX_UNIT)
    , cAudioReceivePointParent(AUDIO_POINT_PARENT_FX_UNIT)
    , mIndex(index)
{
}

cFXUnit::~cFXUnit() = default;

void cFXUnit::SetFXSendIsShort(bool isShort)
{
    if (isShort != mSendIsShort)
    {
        mSendIsShort = isShort;
        emit FXSendIsShort(isShort);
    }
}

void cFXUnit::SetFXReturnIsShort(bool isShort)
{
    if (isShort != mReturnIsShort)
    {
        mReturnIsShort = isShort;
        emit FXReturnIsShort(isShort);
    }
}

void cFXUnit::SetProgramType(ULONG type)
{
    if (type != mProgramType)
    {
        mProgramType = type;
        emit JVFXDSPProgTypeChanged(this);
    }
}

void cFXUnit::SetProgramName(const QString& name)
{
    if (name != mProgramName)
    {
        mProgramName = name;
        emit ProgramNameChanged(name);
    }
}

QList<sAudioPatchTask> cFXUnit::CreateUnassignInsertReturnTasks() const
{
    QList<sAudioPatchTask> tasks;
    for (cAudioSendPoint* const output : GetClaimedSendPoints())
    {
        if (output == nullptr)
        {
            continue;
        }
        sAudioPatchTask task;
        task.mKind = sAudioPatchTask::UNASSIGN_SEND_POINT;
        task.mSendPoint = output;
        tasks.append(task);
    }
    return tasks;
}
