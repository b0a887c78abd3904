#include "Common/TouchScreen/FXUnits/FXUnit.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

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
        emit EFXUnitTypeChanged();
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

std::string cFXUnit::GetFXCCNameToLinkTo(UWORD index) const
{
    if (index >= kNumberOfFXParameters)
    {
        DEBUG_ERR_TRACE("FX parameter %d of unit %d out of range", int(index), int(mIndex) + 1);
        return std::string();
    }
    char name[32];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(mIndex) + 1);
    return cUIManagerHolder::GetStageBoxPrefix() + name;
}

UWORD cFXUnit::GetFXCCRangeParamToLinkTo(UWORD index) const
{
    return index < kNumberOfFXParameters ? UWORD(kFirstRangeParameter + index) : UWORD(0);
}

UWORD cFXUnit::GetFXCCValueParamToLinkTo(UWORD index) const
{
    return index < kNumberOfFXParameters ? UWORD(kFirstValueParameter + index) : UWORD(0);
}

cAudioSendPoint* cFXUnit::GetAudioSendPoint(UBYTE output) const
{
    return GetClaimedSendPoints().value(output, nullptr);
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
