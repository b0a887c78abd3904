/*
 * Mirrors two flags per FX unit from the channel mapper and answers questions about strips that
 * depend on them or on the mixer configuration. CreateAssignments links the mapper's flags to this
 * object's methods; EntrypointMessage turns a method number back into a unit, and SetFlag stores
 * the value and tells the listeners. The constructor fills the names and default flags before it
 * asks for the links, so the defaults cannot overwrite a value that arrives through them.
 */
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

cSoftControlAssignmentHelpers::cSoftControlAssignmentHelpers(const char* name, const char* ownerPrefix,
                                                             const char* enginePrefix,
                                                             const char* meteringRepeaterName,
                                                             const char* midiManagerName,
                                                             const char* sceneManagerName,
                                                             const sMixerConfigurationSettings& mixer,
                                                             const sInputConfigurationSettings& input,
                                                             eUnitType unitType)
    : cNetObject(name, kNumberOfParameters, false),
      cSoftControlAssignmentHelpersBase(mixer, input, ownerPrefix, enginePrefix, false), mUnitType(unitType)
{
    // The repeater's name is taken as given, while the MIDI and scene manager names get the owner
    // prefix, which the base constructor has already filled.
    snprintf(mMeteringRepeaterName, sizeof(mMeteringRepeaterName), "%s",
             meteringRepeaterName != nullptr ? meteringRepeaterName : "");
    snprintf(mMIDIManagerName, sizeof(mMIDIManagerName), "%s%s", GetOwnerPrefix(),
             midiManagerName != nullptr ? midiManagerName : "");
    snprintf(mSceneManagerName, sizeof(mSceneManagerName), "%s%s", GetOwnerPrefix(),
             sceneManagerName != nullptr ? sceneManagerName : "");
    // Shown until the channel mapper says otherwise.
    memset(mShortReturn, 1, sizeof(mShortReturn));
    memset(mShortSend, 1, sizeof(mShortSend));
    CreateAssignments();
}

cSoftControlAssignmentHelpers::~cSoftControlAssignmentHelpers()
{
    // Unregistering here, while the flags and the listener list still exist, keeps a late message
    // from finding them destroyed.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSoftControlAssignmentHelpers::CreateAssignments()
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder, the short FX flags stay shown", GetName());
        return;
    }
    char mapper[kNameLength];
    GetTalkbackGroupNetObjectName(mapper);
    for (UWORD unit = 0; unit < kNumberOfFXUnits; ++unit)
    {
        for (const bool isReturn : {true, false})
        {
            sParameterLinkingCommand command;
            // The unit is added on both sides: unit 1's return flag goes from 0x10F5 to 0x1001 and
            // its send flag from 0x1105 to 0x1011.
            command.mSourceParameter = UWORD((isReturn ? kMapperShortReturnMethod : kMapperShortSendMethod) + unit);
            command.mDestinationParameter = UWORD((isReturn ? kShortReturnMethod : kShortSendMethod) + unit);
            snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", mapper);
            snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
            // The current value comes at once.
            command.mSync = true;
            gSystemBuilder->AddLinkCommandToList(command, false);
        }
    }
}

void cSoftControlAssignmentHelpers::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The two ranges start 0x10 apart, so they stay distinct for up to 16 units; more would make a
    // return flag look like a send flag.
    const bool isReturn = method >= kShortReturnMethod && method < kShortReturnMethod + kNumberOfFXUnits;
    const bool isSend = method >= kShortSendMethod && method < kShortSendMethod + kNumberOfFXUnits;
    if (!isReturn && !isSend)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: short FX flag 0x%X without its byte", GetName(), method);
        return;
    }
    const bool state = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (isReturn)
    {
        OnFXShortReturn(UBYTE(method - kShortReturnMethod), state);
    }
    else
    {
        OnFXShortSend(UBYTE(method - kShortSendMethod), state);
    }
}

void cSoftControlAssignmentHelpers::OnFXShortReturn(UBYTE unit, bool state)
{
    SetFlag(mShortReturn, unit, state, true);
}

void cSoftControlAssignmentHelpers::OnFXShortSend(UBYTE unit, bool state)
{
    SetFlag(mShortSend, unit, state, false);
}

void cSoftControlAssignmentHelpers::SetFlag(UBYTE* flags, UBYTE unit, bool state, bool isReturn)
{
    // OnFXShortReturn and OnFXShortSend are public and pass any number on, so the array bound is
    // kept here for both.
    if (unit >= kNumberOfFXUnits)
    {
        DEBUG_ERR_TRACE("FXUnit %d is not valid", int(unit));
        return;
    }
    // A repeated value tells nobody. As the flags start at 1, a first report of true is such a
    // repeat.
    if ((flags[unit] != 0) == state)
    {
        return;
    }
    // Stored before anyone is told, so a listener that asks ChannelIsNotHidden gets the new
    // answer.
    flags[unit] = BoolToUBYTE(state);
    // A listener may remove itself while told, so tell a copy of the list.
    const std::vector<cSCJVShortFXListener*> listeners = mListeners;
    // A listener removed during the round is still told if its turn comes later; one added during
    // it waits for the next change.
    for (cSCJVShortFXListener* listener : listeners)
    {
        if (isReturn)
        {
            listener->ShortFXReturnChanged();
        }
        else
        {
            listener->ShortFXSendChanged();
        }
    }
}

void cSoftControlAssignmentHelpers::AddShortFXListener(cSCJVShortFXListener* listener)
{
    // Null and duplicates are ignored, so a listener is told once per change and one removal is
    // enough.
    if (listener != nullptr && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
}

void cSoftControlAssignmentHelpers::RemoveShortFXListener(cSCJVShortFXListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

bool cSoftControlAssignmentHelpers::ChannelIsNotHidden(sChannelStripKey key) const
{
    if (!ChannelExists(key))
    {
        return false;
    }
    switch (key.mChannelStripType)
    {
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        // Mono and stereo sends share the unit numbers: with 2 mono FX sends, stereo send 1 reads
        // the flag of unit 3.
        return GetShortSend(GetFXNumber(key));
    case FX_RETURN_CHANNEL:
        // Two return strips share one unit: returns 2 and 3 both read the flag of unit 1.
        return GetShortReturn(UBYTE(key.mChannelStripTypeNumber / 2));
    default:
        return true;
    }
}

bool cSoftControlAssignmentHelpers::MixSelectActiveForChannel(sChannelStripKey key, sChannelStripKey selected) const
{
    if (key.mChannelStripType == MAIN_CHANNEL && selected.mChannelStripType == MAIN_CHANNEL)
    {
        // Outside LRM any two main keys match. In LRM a selected main 0 matches mains 0 and 1, and
        // a selected main 2 matches only main 2.
        if (GetMixerConfiguration().mMainMixMode != nMixerConfig::LRM)
        {
            return true;
        }
        // In LRM the mono main selects apart from the stereo pair.
        return selected.mChannelStripTypeNumber == 2 ? key.mChannelStripTypeNumber == 2
                                                     : key.mChannelStripTypeNumber <= 1;
    }
    return key.mChannelStripType == selected.mChannelStripType &&
           key.mChannelStripTypeNumber == selected.mChannelStripTypeNumber;
}

UBYTE cSoftControlAssignmentHelpers::GetChannelNumber2(sChannelStripKey key) const
{
    const eChannelStripType type = key.mChannelStripType;
    // The gap between the two ranges is the FX send types, which keep their own number as inputs
    // do.
    if ((type >= MONO_GROUP_CHANNEL && type <= STEREO_AUX_CHANNEL) ||
        (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL))
    {
        return GetMixerConfiguration().GetNumberOfMixChannel(key);
    }
    // FX returns count in steps of two: return 1 gives 2.
    return type == FX_RETURN_CHANNEL ? UBYTE(2 * key.mChannelStripTypeNumber) : key.mChannelStripTypeNumber;
}

UWORD cSoftControlAssignmentHelpers::GetMeterParameter(sChannelStripKey key) const
{
    const UWORD n = key.mChannelStripTypeNumber;
    // Each answer is a base plus a place within the type: input 5 gives 0x1190, and FX returns 2
    // and 3 share 0x1A1A. With 2 mono FX sends, stereo send 0 gives 0x19CB.
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        return UWORD(0x118B + n);
    case MONO_FX_SEND_CHANNEL:
        return ChannelExists(key) ? UWORD(0x19E9 + n) : 0;
    case STEREO_FX_SEND_CHANNEL:
        return ChannelExists(key) ? UWORD(0x19C9 + GetFXNumber(key)) : 0;
    case FX_RETURN_CHANNEL:
        return UWORD(0x1A19 + n / 2);
    case MONO_WEDGE_CHANNEL:
        return 0x18BC;
    case STEREO_IEM_CHANNEL:
        return 0x18C4;
    default:
        // Groups, auxes, mains and matrices share one run of meters, placed by mix number. The FX
        // send types lie inside this range too, but their cases above catch them first.
        if (key.mChannelStripType >= MONO_GROUP_CHANNEL && key.mChannelStripType <= STEREO_MATRIX_CHANNEL &&
            ChannelExists(key))
        {
            return UWORD(0x1483 + GetMixerConfiguration().GetNumberOfMixChannel(key));
        }
        return 0;
    }
}
