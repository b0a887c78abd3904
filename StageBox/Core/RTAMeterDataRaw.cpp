/*
 * Turns one analyser frame into its message form and back: a version byte, then four levels and 61
 * bands of two bytes each, 1 + 8 + 122 = 131 bytes. A new frame starts silent. Both directions
 * walk the values in the same order and advance the caller's position, so a frame can stand behind
 * other data.
 */
#include "StageBox/Core/RTAMeterDataRaw.h"

#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

sRTAMeterDataRaw::sRTAMeterDataRaw()
{
    for (GAIN& level : mLevels)
    {
        level = kGainOff;
    }
    for (GAIN& band : mBands)
    {
        band = kGainOff;
    }
}

void sRTAMeterDataRaw::PackMessage(cJVNetMessage& message, UWORD& position) const
{
    // Without room nothing is written and position stays where it was.
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    int at = position;
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, at++);
    for (GAIN level : mLevels)
    {
        message.SetDataBufferUWORD(GainToUWORD(level), at);
        at += 2;
    }
    for (GAIN band : mBands)
    {
        message.SetDataBufferUWORD(GainToUWORD(band), at);
        at += 2;
    }
    position = UWORD(at);
}

bool sRTAMeterDataRaw::UnpackMessage(const cJVNetMessage& message, UWORD& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTAMeterDataRaw"))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(position);
    position = UWORD(position + 1);
    if (version != CURRENT_MESSAGE_VERSION)
    {
        DEBUG_ERR_TRACE("Unhandled RTAProcessedMeterData Version: %d", int(version));
        return false;
    }
    bool changed = false;
    for (GAIN& level : mLevels)
    {
        // Take stands to the left of the || so that it runs for each value; the other way round,
        // storing would stop after the first change.
        changed = nRTAMessageSpan::Take(level, GAIN(UWORDToGain(message.GetDataBufferUWORD(position)))) || changed;
        position = UWORD(position + 2);
    }
    for (GAIN& band : mBands)
    {
        changed = nRTAMessageSpan::Take(band, GAIN(UWORDToGain(message.GetDataBufferUWORD(position)))) || changed;
        position = UWORD(position + 2);
    }
    return changed;
}
