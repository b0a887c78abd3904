#include "Common/TouchScreenMeteringRepeater.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The strip types as a channel selector reports them in its byte 0.
enum eSelectedStripType : SLONG
{
    INPUT_CHANNEL = 1,
    MONO_GROUP_CHANNEL = 2,
    STEREO_GROUP_CHANNEL = 3,
    MONO_AUX_CHANNEL = 4,
    STEREO_AUX_CHANNEL = 5,
    MAIN_CHANNEL = 8,
    MONO_MATRIX_CHANNEL = 9,
    STEREO_MATRIX_CHANNEL = 10,
    FX_RETURN_CHANNEL = 11,
    STEREO_IEM_CHANNEL = 14,
};
} // namespace

cTouchScreenMeteringRepeater::cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage)
    : cMeteringRepeater(name, &storage, kNumberOfParameters)
{
}

cTouchScreenMeteringRepeater::~cTouchScreenMeteringRepeater() = default;

void cTouchScreenMeteringRepeater::ChannelSelectSwitchPressed(sSelectedChannelStrip& strip, cJVNetMessage& message)
{
    if (message.GetLength() < 3)
    {
        DEBUG_ERR_TRACE("%s: a selection of %d bytes, 3 expected; the strip stays", GetName(), message.GetLength());
        return;
    }
    const SLONG type = message.GetDataBufferUBYTE(0);
    const UBYTE number = message.GetDataBufferUBYTE(2);
    strip.mStripType = type;
    strip.mIsInput = type == INPUT_CHANNEL;
    strip.mIsMix = type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL || type == MONO_AUX_CHANNEL ||
                   type == STEREO_AUX_CHANNEL || type == MAIN_CHANNEL || type == MONO_MATRIX_CHANNEL ||
                   type == STEREO_MATRIX_CHANNEL;
    strip.mIsFXReturn = type == FX_RETURN_CHANNEL;
    strip.mNumber = strip.mIsFXReturn ? UBYTE(number / 2) : number;
    bool stereo = type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_MATRIX_CHANNEL ||
                  type == FX_RETURN_CHANNEL || type == STEREO_IEM_CHANNEL;
    if ((type == INPUT_CHANNEL || type == MAIN_CHANNEL) && mStereoLookup)
    {
        stereo = mStereoLookup(type, number);
    }
    strip.mStereo = stereo;
    strip.mFirstValue[0] = 1;
    strip.mFirstValue[1] = 1;
    // The new strip's gain-reduction meters start from 0 with the first-value marker.
    mOut.mConnectionId = kNoConnection;
    mOut.mDestination = kNoHandle;
    InformPassThrough(UWORD(SELECTED_GATE_REDUCTION + strip.mSelector), 0, 1);
    InformPassThrough(UWORD(SELECTED_COMP_REDUCTION + strip.mSelector), 0, 1);
}
