/*
 * Builds the unit clients in pairs, hands them out by number and passes configuration changes on
 * to each. The constructor fills every slot, so the loops here use the pointers without a null
 * check. Free units are found by their present patch, not by a reservation: two searches with no
 * patching between them give the same answer.
 */
#include "Common/TouchScreen/DynamicsRack.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cDynamicsRack::cDynamicsRack(cAudioSendReceivePointManager* manager)
{
    char name[64];
    for (UBYTE pair = 0; pair < kNumberOfUnits / 2; ++pair)
    {
        const UBYTE left = UBYTE(2 * pair);
        const UBYTE right = UBYTE(left + 1);
        {
            cSyscallMessagesPollLocker pollLock;
            std::snprintf(name, sizeof(name), cDynamicsUnitClient::kNameFormat, int(left) + 1);
            mUnits[left] = new cDynamicsUnitClient(left, name, manager);
            std::snprintf(name, sizeof(name), cDynamicsUnitClient::kNameFormat, int(right) + 1);
            mUnits[right] = new cDynamicsUnitClient(right, name, manager);
            // Partners are joined before either is validated, because validation reads the
            // partner's patch.
            mUnits[left]->SetPairedUnit(mUnits[right]);
            mUnits[right]->SetPairedUnit(mUnits[left]);
        }
        // Outside the lock: a patch it undoes is announced to the points' listeners.
        if (manager != nullptr)
        {
            manager->PerformInitialSendPointValidation(mUnits[left]);
            manager->PerformInitialSendPointValidation(mUnits[right]);
        }
    }
}

cDynamicsRack::~cDynamicsRack()
{
    cSyscallMessagesPollLocker pollLock;
    for (cDynamicsUnitClient*& unit : mUnits)
    {
        delete unit;
        unit = nullptr;
    }
}

void cDynamicsRack::DestroyDrivers()
{
    for (cDynamicsUnitClient* const unit : mUnits)
    {
        unit->DestroyDrivers();
    }
}

void cDynamicsRack::SetTargetHostName(const char* prefix)
{
    for (cDynamicsUnitClient* const unit : mUnits)
    {
        unit->SetTargetHostNameAndLink(prefix);
    }
}

cDynamicsUnitClient* cDynamicsRack::GetDynamicsUnitClient(UBYTE unit) const
{
    if (unit >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No dynamics unit %d in the rack", int(unit));
        return nullptr;
    }
    return mUnits[unit];
}

UBYTE cDynamicsRack::FindFirstFreeUnit(bool mono) const
{
    // Stereo steps over even units only. With units 0 and 3 taken, mono gets 1 and stereo gets 4.
    // For mono the partner test is short-circuited, so index 32 is never read after unit 31.
    for (UBYTE unit = 0; unit < kNumberOfUnits; unit = UBYTE(unit + (mono ? 1 : 2)))
    {
        if (mUnits[unit]->IsFree() && (mono || mUnits[unit + 1]->IsFree()))
        {
            return unit;
        }
    }
    return kNoFreeUnit;
}

void cDynamicsRack::RelinkInsertSwitches()
{
    for (cDynamicsUnitClient* const unit : mUnits)
    {
        // The list must be empty before the next call, which appends to it and queues whatever it
        // holds.
        unit->ClearInsertInLinks();
        unit->CreateInsertInAssignment();
    }
}

void cDynamicsRack::MixerConfigurationChanged(bool showRecall)
{
    if (!showRecall)
    {
        RelinkInsertSwitches();
    }
}

void cDynamicsRack::InputConfigurationChanged()
{
    RelinkInsertSwitches();
}
