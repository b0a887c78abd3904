/*
 * Keeps the page's copy of a gang and tells QML when it changes. Single edits go through Store,
 * which stays silent when the value is the same, while SetGangAttributes replaces the whole flag
 * set and runs through kFlags to signal each one. The strip type is separate: replacing the flags
 * leaves it alone.
 */
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"

#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
typedef cChannelGangQObjectWrapper tSelf;

// Pairs a flag with its signal through member pointers, so one loop can tell all of them. Every
// row of the table must be filled, because the loop calls each signal without a null test.
struct sFlag
{
    bool sChannelGang::sAttributes::*mAttribute;
    void (tSelf::*mChanged)();
};

// The attributes in their order, each with its change signal.
const std::array<sFlag, sChannelGang::kNumberOfAttributes> kFlags = {{
    {&sChannelGang::sAttributes::gangedGainTrim, &tSelf::gangedGainTrimChanged},
    {&sChannelGang::sAttributes::gangedPolarity, &tSelf::gangedPolarityChanged},
    {&sChannelGang::sAttributes::gangedFilter, &tSelf::gangedFilterChanged},
    {&sChannelGang::sAttributes::gangedGate, &tSelf::gangedGateChanged},
    {&sChannelGang::sAttributes::gangedPEQ, &tSelf::gangedPEQChanged},
    {&sChannelGang::sAttributes::gangedCompressor, &tSelf::gangedCompressorChanged},
    {&sChannelGang::sAttributes::gangedGEQ, &tSelf::gangedGEQChanged},
    {&sChannelGang::sAttributes::gangedDeessLimiter, &tSelf::gangedDeessLimiterChanged},
    {&sChannelGang::sAttributes::gangedDelay, &tSelf::gangedDelayChanged},
    {&sChannelGang::sAttributes::gangedMainGain, &tSelf::gangedMainGainChanged},
    {&sChannelGang::sAttributes::gangedMainMute, &tSelf::gangedMainMuteChanged},
    {&sChannelGang::sAttributes::gangedPans, &tSelf::gangedPansChanged},
    {&sChannelGang::sAttributes::gangedRouting, &tSelf::gangedRoutingChanged},
}};
} // namespace

cChannelGangQObjectWrapper::cChannelGangQObjectWrapper(QObject* parent) : QObject(parent)
{
    // Unlike a stored gang, the page's copy starts with nothing ganged.
    mGang.mAttributes = sChannelGang::sAttributes{};
}

void cChannelGangQObjectWrapper::SetGangAttributes(const sChannelGang::sAttributes& attributes)
{
    // All flags are stored before the first signal, so a directly connected slot sees the complete
    // new set and no mixture.
    mGang.mAttributes = attributes;
    emit gangChannelTypeChanged();
    for (const sFlag& flag : kFlags)
    {
        emit(this->*flag.mChanged)();
    }
}

void cChannelGangQObjectWrapper::SetGangChannelType(int type)
{
    // QML hands over a plain int, so the range is tested before the cast to the enum. A refused
    // value sends no signal.
    if (type < NO_CHANNEL || type > STEREO_PAFL_CHANNEL)
    {
        DEBUG_ERR_TRACE("Gang channel type %d is no strip type; the gang keeps type %d", type,
                        int(mGang.mChannelStripType));
        return;
    }
    // Writing the same type again is silent, which ends the round when a two-way binding writes
    // the value back.
    if (type == int(mGang.mChannelStripType))
    {
        return;
    }
    mGang.mChannelStripType = eChannelStripType(type);
    emit gangChannelTypeChanged();
}

bool cChannelGangQObjectWrapper::IsTypeInputOrGroup() const
{
    const eChannelStripType type = mGang.mChannelStripType;
    return type == INPUT_CHANNEL || type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}

bool cChannelGangQObjectWrapper::IsTypeMatrix() const
{
    const eChannelStripType type = mGang.mChannelStripType;
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Stores before it signals, so a slot that reads the flag gets the new value. With gangedPEQ
// false, SetGangedPEQ(true) stores true and emits gangedPEQChanged once; a second identical call
// emits nothing.
void cChannelGangQObjectWrapper::Store(bool sChannelGang::sAttributes::*attribute, bool on, tSignal changed)
{
    if (mGang.mAttributes.*attribute == on)
    {
        return;
    }
    mGang.mAttributes.*attribute = on;
    emit(this->*changed)();
}
