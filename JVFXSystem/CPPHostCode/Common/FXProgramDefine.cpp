/*
 * Serves slot and descriptor look-ups straight from the constant tables, and finds the slot of a
 * (type, sub-type) pair through a per-program index built from them. The index is filled once and
 * published by an atomic flag; FindParameterIndex() tests that flag before it touches the index,
 * so Initialise() has to run before look-ups can hit. Out-of-range programs, slots and types are
 * turned into empty entries instead of being read past the tables.
 */
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramTables.h"
#include "JVNet/Core/Trace.h"

#include <atomic>
#include <mutex>

namespace
{
using nJVFXTables::kParameterTypes;
using nJVFXTables::kPrograms;

// Per program: its distinct types in order of first appearance, and for each type its
// (sub-type, slot) pairs in slot order, laid out flat. 72 slots bound both lists.
struct sIndexedType
{
    eJVFXParameterType mType;
    // Start of this type's run in mPairs; the runs lie end to end without gaps.
    UBYTE mFirstPair;
    UBYTE mPairCount;
};
struct sSubTypeSlot
{
    eJVFXParameterSubType mSubType;
    UBYTE mSlot;
};
struct sProgramIndex
{
    UBYTE mTypeCount = 0;
    sIndexedType mTypes[kJVFXSlotsPerProgram];
    sSubTypeSlot mPairs[kJVFXSlotsPerProgram];
};

sProgramIndex gIndexes[JVFX_NUMBER_OF_PROGRAMS];
std::once_flag gIndexOnce;
std::atomic<bool> gIndexesBuilt{false};

// Works in three passes: count, set the starts, place. With slots 0 to 2 of types 5, 4, 5 the
// types become {5, 4}, the counts {2, 1} and the starts {0, 2}, so the pairs are laid out for
// slots 0, 2, 1.
void BuildProgramIndex(const sJVFXProgramType& record, sProgramIndex& index)
{
    // Pairs are grouped by type: count each type's slots first, then place them.
    UBYTE counts[kJVFXSlotsPerProgram] = {};
    index.mTypeCount = 0;
    for (const sJVFXCCParameter& parameter : record.mParameters)
    {
        if (parameter.mType == JVFX_PARAMETER_NULL)
        {
            continue;
        }
        UBYTE position = 0;
        while (position < index.mTypeCount && index.mTypes[position].mType != parameter.mType)
        {
            ++position;
        }
        if (position == index.mTypeCount)
        {
            // The pair count starts at zero because the last pass uses it as its write position;
            // it ends equal to counts[position].
            index.mTypes[index.mTypeCount++] = {parameter.mType, 0, 0};
        }
        ++counts[position];
    }
    UBYTE next = 0;
    for (UBYTE position = 0; position < index.mTypeCount; ++position)
    {
        index.mTypes[position].mFirstPair = next;
        next = UBYTE(next + counts[position]);
    }
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        const sJVFXCCParameter& parameter = record.mParameters[slot];
        for (UBYTE position = 0; parameter.mType != JVFX_PARAMETER_NULL && position < index.mTypeCount; ++position)
        {
            sIndexedType& indexed = index.mTypes[position];
            if (indexed.mType == parameter.mType)
            {
                // Slots are visited upwards, so if a program held the same pair twice, the look-up
                // would return the lower slot.
                index.mPairs[indexed.mFirstPair + indexed.mPairCount++] = {parameter.mSubType, slot};
                break;
            }
        }
    }
}

void BuildIndexes()
{
    for (SLONG program = 0; program < JVFX_NUMBER_OF_PROGRAMS; ++program)
    {
        BuildProgramIndex(kPrograms[program], gIndexes[program]);
    }
    // The release store comes after the last table write and pairs with the acquire load in
    // IsInitialised(): a thread that sees true also sees the filled tables.
    gIndexesBuilt.store(true, std::memory_order_release);
}

bool IsProgramValid(eJVFXProgramType program)
{
    return program >= 0 && program < JVFX_NUMBER_OF_PROGRAMS;
}
} // namespace

void OptomizeParameterIndexes()
{
    std::call_once(gIndexOnce, &BuildIndexes);
}

void cFXProgramDefine::Initialise()
{
    // The flag only spares the call_once; threads that both read false still cause a single build.
    if (!IsInitialised())
    {
        OptomizeParameterIndexes();
    }
}

bool cFXProgramDefine::IsInitialised()
{
    return gIndexesBuilt.load(std::memory_order_acquire);
}

const sJVFXProgramType& cFXProgramDefine::GetProgramRecord(eJVFXProgramType program)
{
    return kPrograms[IsProgramValid(program) ? program : JVFX_EMPTY_RACK];
}

sJVFXCCParameter cFXProgramDefine::GetFXParameter(eJVFXProgramType program, UBYTE slot)
{
    if (slot >= kJVFXSlotsPerProgram)
    {
        return sJVFXCCParameter{};
    }
    return GetProgramRecord(program).mParameters[slot];
}

sJVFXProgramType cFXProgramDefine::GetFXProgramType(eJVFXProgramType program)
{
    return GetProgramRecord(program);
}

const sJVFXParameterType& cFXProgramDefine::GetParameterType(eJVFXParameterType type)
{
    // Indexing by type works because the table is asserted to be in type order.
    return kParameterTypes[type >= 0 && type < JVFX_NUMBER_OF_PARAMETER_TYPES ? type : JVFX_PARAMETER_NULL];
}

const sJVFXParameterType& cFXProgramDefine::GetParameterType(const sJVFXCCParameter& parameter)
{
    return GetParameterType(parameter.mType);
}

const sJVFXParameterType& cFXProgramDefine::GetParameterType(eJVFXProgramType program, UBYTE slot)
{
    return GetParameterType(GetFXParameter(program, slot).mType);
}

bool cFXProgramDefine::FindParameterIndex(eJVFXProgramType program, eJVFXParameterType type,
                                          eJVFXParameterSubType subType, UBYTE& slot)
{
    // Before the build every look-up misses.
    if (!IsInitialised())
    {
        return false;
    }
    const sProgramIndex& index = gIndexes[IsProgramValid(program) ? program : JVFX_EMPTY_RACK];
    for (UBYTE position = 0; position < index.mTypeCount; ++position)
    {
        const sIndexedType& indexed = index.mTypes[position];
        if (indexed.mType != type)
        {
            continue;
        }
        for (UBYTE pair = 0; pair < indexed.mPairCount; ++pair)
        {
            if (index.mPairs[indexed.mFirstPair + pair].mSubType == subType)
            {
                // The output is written only on a hit; on a miss the caller's value stays as it
                // was.
                slot = index.mPairs[indexed.mFirstPair + pair].mSlot;
                return true;
            }
        }
        // A type has one entry per program, so no later entry can match.
        return false;
    }
    return false;
}

UBYTE cFXProgramDefine::GetParameterIndex(eJVFXProgramType program, eJVFXParameterType type,
                                          eJVFXParameterSubType subType)
{
    UBYTE slot = 0;
    if (FindParameterIndex(program, type, subType, slot))
    {
        return slot;
    }
    DEBUG_ERR_TRACE("JVFX GetParameterIndex(...) ParameterType %d: %s, SubType 0x%X not matched", int(type),
                    GetParameterType(type).mName, unsigned(subType));
    // Slot 0 can also be a real hit; a caller that must tell the two apart uses
    // FindParameterIndex().
    return 0;
}

bool cFXProgramDefine::IsPrecisionControl(eJVFXParameterType type)
{
    return type == 118 || type == 131;
}

bool cFXProgramDefine::IsPrecisionControl(const sJVFXCCParameter& parameter)
{
    return IsPrecisionControl(parameter.mType);
}

bool cFXProgramDefine::IsPrecisionControl(eJVFXProgramType program, UBYTE slot)
{
    return slot < kJVFXSlotsPerProgram && IsPrecisionControl(GetFXParameter(program, slot).mType);
}

// 0x8AA0 gives 2720 / 16 = 170 steps. Below the centre, 0x7FE8 gives -24 / 16 = -1, where an
// arithmetic shift would give -2.
int cFXProgramDefine::GetOffsetSteps(UWORD value)
{
    // C++ integer division truncates toward zero, as the coding wants.
    return (int(value) - 0x8000) / 16;
}

double cFXProgramDefine::GetFromOffsetHalved(UWORD value)
{
    // Dividing by 2.0 keeps the half: 0x8030 is 3 steps and gives 1.5.
    return GetOffsetSteps(value) / 2.0;
}

// The value is compared as an int before it is narrowed, so with limits 0 and 100 a value of -5
// gives 0 and 70000 gives 100 instead of wrapping.
UWORD cFXProgramDefine::RangeLimitValue(int value, UWORD minimum, UWORD maximum)
{
    if (value > maximum)
    {
        return maximum;
    }
    if (value <= minimum)
    {
        return minimum;
    }
    return UWORD(value);
}
