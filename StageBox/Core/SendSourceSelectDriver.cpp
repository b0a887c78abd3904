/*
 * Turns a channel pick-off point into one of the input mixer's four tap indices and passes it on
 * for one bus. The select created in the constructor calls back into SetSource, which translates
 * the point through a fixed table and then picks the automatic mic mixer path or the normal send
 * path. The bus number and the mixer driver pointer are the only state kept here, and both must be
 * set before the select exists.
 */
#include "StageBox/Core/SendSourceSelectDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixerDriver.h"

#include <cstdio>

namespace
{
// What a point that has no tap of its own is reported as.
enum eTranslationNote
{
    NOTE_NONE,
    NOTE_SETTING_TO_POST_PREAMP,
    NOTE_SETTING_TO_POST_PEQ,
};

struct sPointTranslation
{
    eInputMixSendSourceIndex mIndex;
    eTranslationNote mNote;
};

// The input mixer has four taps: post preamp, post insert A return, post PEQ and post delay.
constexpr sPointTranslation kPointTranslations[] = {
    {INPUT_MIX_SEND_SOURCE_0, NOTE_NONE},                   // Post Preamp
    {INPUT_MIX_SEND_SOURCE_0, NOTE_SETTING_TO_POST_PREAMP}, // Post LPF
    {INPUT_MIX_SEND_SOURCE_0, NOTE_SETTING_TO_POST_PREAMP}, // Post Gate
    {INPUT_MIX_SEND_SOURCE_1, NOTE_NONE},                   // Post Ins A Ret
    {INPUT_MIX_SEND_SOURCE_2, NOTE_NONE},                   // Post PEQ
    {INPUT_MIX_SEND_SOURCE_2, NOTE_SETTING_TO_POST_PEQ},    // Post Comp
    {INPUT_MIX_SEND_SOURCE_2, NOTE_SETTING_TO_POST_PEQ},    // Post Ins B Ret
    {INPUT_MIX_SEND_SOURCE_3, NOTE_NONE},                   // Post Delay
};
constexpr int kNumberOfPoints = int(sizeof(kPointTranslations) / sizeof(kPointTranslations[0]));
// The table is indexed directly by the point's value, so its rows must stay in enum order. This
// check catches a missing or extra row, not two swapped ones.
static_assert(kNumberOfPoints == INPUT_SOURCE_POST_DELAY + 1, "one translation per point");
} // namespace

cSendSourceSelectDriver::cSendSourceSelectDriver(const char* name, UBYTE mixNumber,
                                                 cNonVolatileStorageManager& storage,
                                                 cInputMixerDriver* inputMixerDriver, bool idle)
    : mMixNumber(mixNumber), mInputMixerDriver(inputMixerDriver)
{
    if (mixNumber >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("MixNumber out of range: %d", int(mixNumber));
    }
    // Last: the select drives its points through this driver as it is built.
    mAudioObject = new cSendSourceSelect(name, this, storage, idle);
}

cSendSourceSelectDriver::~cSendSourceSelectDriver()
{
    // The select holds a pointer to this driver, so it goes while the driver's own members still
    // exist.
    DestroyAudioObject();
}

cSendSourceSelect* cSendSourceSelectDriver::GetSendSourceSelect() const
{
    // The cast holds because the constructor puts nothing but a cSendSourceSelect into
    // mAudioObject.
    return static_cast<cSendSourceSelect*>(mAudioObject);
}

eInputMixSendSourceIndex cSendSourceSelectDriver::TranslateSourcePoint(eInputChannelSourcePoint point)
{
    if (UBYTE(point) >= kNumberOfPoints)
    {
        DEBUG_ERR_TRACE("Unhandled Mix Send Source - Source: %d", int(point));
        // A point beyond the table still yields a usable index, that of the post delay tap.
        return INPUT_MIX_SEND_SOURCE_3;
    }
    const sPointTranslation& translation = kPointTranslations[point];
    if (translation.mNote == NOTE_SETTING_TO_POST_PREAMP)
    {
        DEBUG_ERR_TRACE("Invalid Mix Send Source - Source: %d. Setting to PostPreamp", int(point));
    }
    else if (translation.mNote == NOTE_SETTING_TO_POST_PEQ)
    {
        DEBUG_ERR_TRACE("Invalid Mix Send Source - Source: %d. Setting to PostPEQ", int(point));
    }
    return translation.mIndex;
}

void cSendSourceSelectDriver::SetSource(eInputChannelSourcePoint point, bool ammPAFL)
{
    // Translated before the null check, so an untapped point is traced even when there is no mixer
    // driver to receive it.
    const eInputMixSendSourceIndex index = TranslateSourcePoint(point);
    if (mInputMixerDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Send source select of mix %d has no input mixer driver", int(mMixNumber));
        return;
    }
    if (ammPAFL)
    {
        mInputMixerDriver->SetAMMSendSourcePoint(mMixNumber, index);
    }
    else
    {
        mInputMixerDriver->SetSendSourcePoint(mMixNumber, index);
    }
}

void cSendSourceSelectDriver::Reset()
{
    GetSendSourceSelect()->Reset();
}

void cSendSourceSelectDriver::FormatName(char* name, size_t size, const char* typeName, int number,
                                         const char* sideName)
{
    if (name == nullptr || size == 0)
    {
        return;
    }
    // Type "Aux", number 3 and side "Left" give "Send Source Select, Aux 03 Left". An empty side
    // leaves a trailing space, and a text longer than the buffer is cut but still terminated.
    snprintf(name, size, kNameFormat, typeName != nullptr ? typeName : "", number,
             sideName != nullptr ? sideName : "");
}
