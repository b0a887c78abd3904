/*
 * Turns a channel's strip type, the user's permissions, the channel's hardware and its outer band
 * shapes into show and hide calls on an actuator. UpdateSurfaceControls is the way in: it settles
 * the EQ first, then preamp, trim and filters, and a refused EQ does not stop the second part. The
 * manager keeps no record of earlier decisions, so a changed permission, option or band shape
 * reaches the actuator only at the next update.
 */
#include "Surface/Core/Processing/ProcessingSurfaceVisibility.h"

#include "JVNet/Core/Trace.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"

namespace
{
// Returned for a strip type without an EQ. The caller's permission variable is then left as it
// was, so the result has to be tested before the variable is used.
constexpr bool kNoPermission = false;

// The permission that opens a strip type's EQ; a type with no EQ has none.
bool EQPermissionOf(eChannelStripType type, nPermissions::eUserPermissions& permission)
{
    switch (type)
    {
    case INPUT_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL: permission = nPermissions::INPUT_FILTERING; return true;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: permission = nPermissions::MIX_PEQ; return true;
    case FX_RETURN_CHANNEL: permission = nPermissions::RACK_FX_PARAMETERS; return true;
    default: return kNoPermission;
    }
}
} // namespace

cProcessingSurfaceVisibilityActuator::cProcessingSurfaceVisibilityActuator(cSwitchLEDUSBDriver* switchLEDs,
                                                                           cRotaryUSBDriver* rotaries)
    : cNetObject(kName, kNumberOfParameters), mSwitchLEDs(switchLEDs), mRotaries(rotaries)
{
}

cProcessingSurfaceVisibilityActuator::~cProcessingSurfaceVisibilityActuator()
{
    Unregister();
}

cProcessingSurfaceVisibilityManager::cProcessingSurfaceVisibilityManager(
    cProcessingSurfaceVisibilityActuatorInterface* actuator, const cChannelMapperDiscovery* channelMapper,
    const cPreAmpOptionDiscovery* preAmpOptions, const cSurfacePermissionSource* permissions)
    : mActuator(actuator), mChannelMapper(channelMapper), mPreAmpOptions(preAmpOptions), mPermissions(permissions)
{
    // Construction goes on after the trace, and later uses test these pointers themselves. Null
    // preamp options are not traced: an input's mic preamp then depends on permission and hardware
    // alone.
    if (mActuator == nullptr || mChannelMapper == nullptr)
    {
        DEBUG_ERR_TRACE("NULL pointer in ProcessingSurface Visibility Manager");
    }
}

bool cProcessingSurfaceVisibilityManager::Permitted(nPermissions::eUserPermissions permission) const
{
    return mPermissions != nullptr && mPermissions->GetCurrentUserPermission(permission);
}

bool cProcessingSurfaceVisibilityManager::CurrentChannelHasEQPermission(eChannelStripType stripType) const
{
    // The starting value only keeps the variable defined. For a type without an EQ the && stops
    // before Permitted is asked, so INPUT_FILTERING is not checked by accident.
    nPermissions::eUserPermissions permission = nPermissions::INPUT_FILTERING;
    return EQPermissionOf(stripType, permission) && Permitted(permission);
}

void cProcessingSurfaceVisibilityManager::UpdateSurfaceControls(cChannelMapperDiscovery::eAudioChannelType channelType,
                                                                eChannelStripType stripType, UBYTE number,
                                                                nPEQ::eParametricEQType lowBand,
                                                                nPEQ::eParametricEQType highBand)
{
    // The private update and show methods use mActuator without a test of their own, so they rely
    // on being reached through this check.
    if (mActuator == nullptr)
    {
        return;
    }
    UpdateEQ(stripType, lowBand, highBand);
    UpdatePreAmp(channelType, stripType, number);
}

void cProcessingSurfaceVisibilityManager::UpdateEQ(eChannelStripType stripType, nPEQ::eParametricEQType lowBand,
                                                   nPEQ::eParametricEQType highBand)
{
    // A stereo matrix, for example, asks for MIX_PEQ, while a mono group asks for INPUT_FILTERING
    // as an input does. One answer drives both EQ control groups.
    const bool eq = CurrentChannelHasEQPermission(stripType);
    mActuator->SetEQControl1Visible(eq);
    mActuator->SetEQControl2Visible(eq);
    // With the EQ refused, the four width and gain calls are not made, so the actuator hears
    // nothing new about the bands in this update.
    if (!eq)
    {
        return;
    }
    UpdateLowBand(lowBand);
    UpdateHighBand(highBand);
}

void cProcessingSurfaceVisibilityManager::UpdateLowBand(nPEQ::eParametricEQType type)
{
    // A bell has width and gain, a shelf has gain only, and a pass or contour shape has neither. A
    // shape of the other band, such as HFSHELF, is traced and leaves the actuator's last band
    // settings standing.
    switch (type)
    {
    case nPEQ::BELL: mActuator->SetLowBandWidthVisible(true); mActuator->SetLowBandGainVisible(true); return;
    case nPEQ::LFSHELF: mActuator->SetLowBandWidthVisible(false); mActuator->SetLowBandGainVisible(true); return;
    case nPEQ::HPASS:
    case nPEQ::LOW_CONTOUR:
        mActuator->SetLowBandWidthVisible(false);
        mActuator->SetLowBandGainVisible(false);
        return;
    default: DEBUG_ERR_TRACE("Unsupported EQ type"); return;
    }
}

void cProcessingSurfaceVisibilityManager::UpdateHighBand(nPEQ::eParametricEQType type)
{
    // Mirrors the low band with the shapes of the upper end: LPASS hides both controls here, while
    // HPASS falls to the default and is only traced.
    switch (type)
    {
    case nPEQ::BELL: mActuator->SetHighBandWidthVisible(true); mActuator->SetHighBandGainVisible(true); return;
    case nPEQ::HFSHELF: mActuator->SetHighBandWidthVisible(false); mActuator->SetHighBandGainVisible(true); return;
    case nPEQ::LPASS:
    case nPEQ::HIGH_CONTOUR:
        mActuator->SetHighBandWidthVisible(false);
        mActuator->SetHighBandGainVisible(false);
        return;
    default: DEBUG_ERR_TRACE("Unsupported EQ type"); return;
    }
}

void cProcessingSurfaceVisibilityManager::UpdatePreAmp(cChannelMapperDiscovery::eAudioChannelType channelType,
                                                       eChannelStripType stripType, UBYTE number)
{
    // Wrapped as lambdas so that the mapper is asked only once permission is granted, through the
    // && at each use. A null mapper answers as a channel without that hardware.
    const auto micPre = [&] { return mChannelMapper != nullptr && mChannelMapper->HasChannelGotMicPre(channelType, number); };
    const auto trim = [&] { return mChannelMapper != nullptr && mChannelMapper->HasChannelGotTrim(channelType, number); };
    switch (stripType)
    {
    case INPUT_CHANNEL:
    {
        // An input whose trim is on the surface shows no mic preamp; numbers past the last input count as not.
        const bool trimOnSurface = mPreAmpOptions != nullptr && mPreAmpOptions->GetInputPreAmpTrimOnSurface(number);
        // Preamp and trim share this permission, while the filters have their own, so a user may
        // be shown one without the other.
        const bool permitted = Permitted(nPermissions::INPUT_PREAMP);
        // Take a permitted user and an input with both mic preamp and trim: with the option flag
        // true this passes false and true, with it false it passes true and true. The trim does
        // not depend on the flag.
        ShowPreAmp(permitted && micPre() && !trimOnSurface, permitted && trim());
        ShowFilters(Permitted(nPermissions::INPUT_FILTERING));
        return;
    }
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
    {
        // Groups follow the input preamp permission, and aux, main and matrix channels follow the
        // external input one. The preamp option is not asked here, because its flags are indexed
        // by input and number counts another kind of channel.
        const bool group = stripType == MONO_GROUP_CHANNEL || stripType == STEREO_GROUP_CHANNEL;
        const bool permitted = Permitted(group ? nPermissions::INPUT_PREAMP : nPermissions::MIX_EXT_IN);
        ShowPreAmp(permitted && micPre(), permitted && trim());
        // The four filter groups belong to inputs alone. A group channel hides them even when the
        // user holds INPUT_FILTERING, which opens its EQ.
        ShowFilters(false);
        return;
    }
    // Everything here is hidden without asking permission or hardware. The EQ is left alone, since
    // UpdateEQ has already set it from RACK_FX_PARAMETERS.
    case FX_RETURN_CHANNEL:
        mActuator->SetMicPreControl1Visible(false);
        mActuator->SetMicPreControl2Visible(false);
        mActuator->SetTrimControl1Visible(false);
        mActuator->SetTrimControl2Visible(false);
        mActuator->SetFilterControl1Visible(false);
        mActuator->SetFilterControl3Visible(false);
        mActuator->SetFilterControl2Visible(false);
        mActuator->SetFilterControl4Visible(false);
        return;
    default:
        mActuator->SetMicPreControl1Visible(false);
        mActuator->SetTrimControl1Visible(false);
        mActuator->SetFilterControl1Visible(false);
        mActuator->SetFilterControl3Visible(false);
        mActuator->SetMicPreControl2Visible(false);
        mActuator->SetTrimControl2Visible(false);
        mActuator->SetFilterControl2Visible(false);
        mActuator->SetFilterControl4Visible(false);
        // UpdateEQ has already hidden both EQ groups for such a type, as EQPermissionOf finds no
        // permission for it; this agrees with that result.
        mActuator->SetEQControl2Visible(false);
        return;
    }
}

// Both controls of a pair get the same value, so the first and second never disagree after a call.
void cProcessingSurfaceVisibilityManager::ShowPreAmp(bool micPre, bool trim)
{
    mActuator->SetMicPreControl1Visible(micPre);
    mActuator->SetMicPreControl2Visible(micPre);
    mActuator->SetTrimControl1Visible(trim);
    mActuator->SetTrimControl2Visible(trim);
}

void cProcessingSurfaceVisibilityManager::ShowFilters(bool visible)
{
    mActuator->SetFilterControl1Visible(visible);
    mActuator->SetFilterControl2Visible(visible);
    mActuator->SetFilterControl3Visible(visible);
    mActuator->SetFilterControl4Visible(visible);
}
