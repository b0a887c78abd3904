/*
 * Keeps the analyser's display settings in a guarded storage block and carries them between
 * storage and messages through one table, kSettings, whose row number also picks the stored slot.
 * Setting and StoreSetting hide the stored width from their callers; both use pointers that the
 * constructor fills, so no setting may be touched before that. The inform methods send a value to
 * the linked objects, while UpdateNewObject sends the current one to a single new object. Source
 * data, the current channel and the smoothing values live in plain members outside the table.
 * CreateAssignments works out the names and passes each link to the system builder through
 * QueueLink.
 */
#include "Surface/Core/SurfaceRTAControlNetObject.h"

#include "Common/Discovery.h"
#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

// Follow left and right, then the display settings in parameter order.
const cSurfaceRTAControlNetObject::sSetting cSurfaceRTAControlNetObject::kSettings[kNumberOfSettings] = {
    {FOLLOW_LEFT, KIND_BYTE, 0, true, false},
    {FOLLOW_RIGHT, KIND_BYTE, 0, true, false},
    {VISUALISATION_MODE, KIND_LONG, nRTA::LINE_GRAPH, true, false},
    {SONOGRAM_DB_MIN, KIND_WORD, 0x4400, true, false},
    {SONOGRAM_DB_MAX, KIND_WORD, 0x9200, true, false},
    {PEQ_DB_MIN, KIND_WORD, 0x4400, false, false},
    {PEQ_DB_MAX, KIND_WORD, 0x9200, false, false},
    {PEQ_OPACITY, KIND_WORD, 70, false, false},
    {PEQ_TYPE, KIND_BYTE, 1, false, false},
    {PEQ_SHOWN, KIND_BYTE, 1, false, false},
    {PEQ_TOP_Y, KIND_WORD, 0, false, false},
    {PEQ_BOTTOM_Y, KIND_WORD, 65535, false, false},
    {SHOW_RMS, KIND_BYTE, 1, true, true},
    {SHOW_PEAK, KIND_BYTE, 1, true, true},
    {SHOW_MAX, KIND_BYTE, 1, true, true},
};

cSurfaceRTAControlNetObject::cSurfaceRTAControlNetObject(const char* name, cNonVolatileStorageManager& storage,
                                                         eUnitType unitType)
    : cNetObject(name, kNumberOfParameters, false, false), mUnitType(unitType)
{
    const bool kept = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, kName);
    // Has to come before ResetBBSRAM, which writes through these pointers; until this call they
    // are all null.
    PointAtSettings(std::make_index_sequence<kNumberOfSettings>());
    if (!kept)
    {
        ResetBBSRAM();
        mStored.WriteGuards();
    }
    // ResetBBSRAM sets this flag, so it is cleared here: defaults filled in at construction do not
    // count as a change.
    mChangedSinceStore = false;
}

cSurfaceRTAControlNetObject::~cSurfaceRTAControlNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Get needs its index at compile time while the table is walked with a run-time one, so the fold
// stores the address of slots 0 to 14 in turn. Row i of kSettings must have the kind that matches
// element i of tStored: row 2 is KIND_LONG and element 2 a ULONG. A row moved in only one of the
// two would be read with the wrong width.
template <size_t... tIndices>
void cSurfaceRTAControlNetObject::PointAtSettings(std::index_sequence<tIndices...>)
{
    ((mSettingBytes[tIndices] = &mStored.template Get<tIndices>()), ...);
}

// ---------------------------------------------------------------- settings

int cSurfaceRTAControlNetObject::SettingIndex(UWORD method)
{
    for (int i = 0; i < kNumberOfSettings; ++i)
    {
        if (kSettings[i].mMethod == method)
        {
            return i;
        }
    }
    // UpdateNewObject takes -1 as the sign to look at the plain members, and GetSetting turns it
    // into 0.
    return -1;
}

UWORD cSurfaceRTAControlNetObject::Setting(int index) const
{
    const UBYTE* bytes = static_cast<const UBYTE*>(mSettingBytes[index]);
    switch (kSettings[index].mKind)
    {
    case KIND_WORD:
    {
        UWORD word;
        // The slots are declared as unaligned values, so the bytes are copied out rather than read
        // through a UWORD pointer.
        memcpy(&word, bytes, sizeof(word));
        return word;
    }
    case KIND_LONG:
    {
        ULONG value;
        memcpy(&value, bytes, sizeof(value));
        return UWORD(value & 0xFF);
    }
    default:
        return bytes[0];
    }
}

// Writes the slot only: it tells no one and leaves mChangedSinceStore alone, so both are up to the
// caller.
void cSurfaceRTAControlNetObject::StoreSetting(int index, UWORD value)
{
    UBYTE* bytes = static_cast<UBYTE*>(mSettingBytes[index]);
    switch (kSettings[index].mKind)
    {
    case KIND_WORD:
        memcpy(bytes, &value, sizeof(value));
        break;
    case KIND_LONG:
    {
        // Only the low byte is kept, as one byte is what travels: 0x0102 is stored as 2. Writing
        // all four bytes clears whatever the slot held above it.
        const ULONG wide = value & 0xFF;
        memcpy(bytes, &wide, sizeof(wide));
        break;
    }
    default:
        bytes[0] = UBYTE(value);
        break;
    }
}

UWORD cSurfaceRTAControlNetObject::GetSetting(UWORD method) const
{
    const int index = SettingIndex(method);
    return index < 0 ? 0 : Setting(index);
}

void cSurfaceRTAControlNetObject::ResetBBSRAM()
{
    DEBUG_TRACE("cSurfaceRTAControlNetObject::ResetBBSRAM");
    for (int i = 0; i < kNumberOfSettings; ++i)
    {
        StoreSetting(i, kSettings[i].mDefault);
    }
    mChangedSinceStore = true;
}

void cSurfaceRTAControlNetObject::Reset()
{
    ResetBBSRAM();
    // Relies on the table's order: rows 0 to 11 end at PEQ_BOTTOM_Y, and the SHOW_RMS row, with
    // its higher number, stops the loop. The three show flags are left to IOOOfRTAControlBools, so
    // each setting is told once. Without a row above PEQ_BOTTOM_Y the loop would run past the
    // table.
    for (int i = 0; kSettings[i].mMethod <= PEQ_BOTTOM_Y; ++i)
    {
        InformSetting(i);
    }
    IOOOfRTAControlBools(0xFFFF, 0xFFFF);
}

// ---------------------------------------------------------------- informs

void cSurfaceRTAControlNetObject::InformBytes(UWORD method, UBYTE first, int count, UBYTE second)
{
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = method;
    message.AppendDataBufferUBYTE(first);
    if (count > 1)
    {
        message.AppendDataBufferUBYTE(second);
    }
    InformOtherObjects(message);
}

void cSurfaceRTAControlNetObject::InformKey(UWORD method, sChannelStripKey key)
{
    InformBytes(method, UBYTE(key.mChannelStripType), 2, key.mChannelStripTypeNumber);
}

void cSurfaceRTAControlNetObject::InformSetting(int index)
{
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = kSettings[index].mMethod;
    // The visualisation mode fills four bytes in storage, but WireSize gives 1 for it, so it goes
    // out as a single byte.
    if (WireSize(kSettings[index]) == 2)
    {
        message.AppendDataBufferUWORD(Setting(index));
    }
    else
    {
        message.AppendDataBufferUBYTE(UBYTE(Setting(index)));
    }
    InformOtherObjects(message);
}

// Tells all three flags whether or not they changed, under the ids the caller chooses. The values
// are read from storage, so a new one must be stored before the call.
void cSurfaceRTAControlNetObject::IOOOfRTAControlBools(UWORD connectionId, UWORD source)
{
    for (UWORD method : {SHOW_RMS, SHOW_PEAK, SHOW_MAX})
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mSource = source;
        message.mMethod = method;
        message.AppendDataBufferUBYTE(UBYTE(Setting(SettingIndex(method))));
        InformOtherObjects(message);
    }
}

void cSurfaceRTAControlNetObject::SendSelectedChannel()
{
    // While the source data has the channel locked, the selection stays in mSelectedChannel but is
    // not reported.
    if (!mSourceData.mChannelLocked)
    {
        InformKey(M_RTA_LAST_CHANNEL, mSelectedChannel);
    }
}

void cSurfaceRTAControlNetObject::SetCurrentChannelSource(eChannelStripType type, UBYTE number)
{
    mCurrentChannel = RTAKey(type, number);
}

// Cases that break have added their value and share the send at the end; those that return either
// send nothing or leave the answer to the base class. The reply carries the method number of the
// receiving side, not sourceMethod.
void cSurfaceRTAControlNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    cJVNetMessage message;
    const int setting = SettingIndex(sourceMethod);
    if (setting >= 0)
    {
        if (WireSize(kSettings[setting]) == 2)
        {
            message.AppendDataBufferUWORD(Setting(setting));
        }
        else
        {
            message.AppendDataBufferUBYTE(UBYTE(Setting(setting)));
        }
    }
    else
    {
        switch (sourceMethod)
        {
        case SOURCE_DATA:
        {
            int position = 0;
            mSourceData.PackMessage(message, position);
            break;
        }
        case ACTIVE_CHANNEL:
            message.AppendDataBufferUBYTE(UBYTE(mCurrentChannel.mChannelStripType));
            message.AppendDataBufferUBYTE(mCurrentChannel.mChannelStripTypeNumber);
            break;
        case PEAK_ALPHA:
            message.AppendDataBufferUWORD(mPeakAlpha);
            break;
        case RMS_ATTACK_ALPHA:
            message.AppendDataBufferUWORD(mRMSAttackAlpha);
            break;
        case RMS_DECAY_ALPHA:
            message.AppendDataBufferUWORD(mRMSDecayAlpha);
            break;
        case PAUSE:
            message.AppendDataBufferUBYTE(BoolToUBYTE(mPause));
            break;
        case PAUSE_SECOND:
            message.AppendDataBufferUBYTE(BoolToUBYTE(mPauseSecond));
            break;
        case M_RTA_LAST_CHANNEL:
            DEBUG_TRACE("UNO M_RTA_LAST_CHANNEL");
            return;
        case NOT_CONNECTED:
            DEBUG_TRACE("Should not connect to this param point");
            return;
        default:
            cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
            return;
        }
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- links

void cSurfaceRTAControlNetObject::QueueLink(const std::string& source, UWORD sourceParameter,
                                            const std::string& destination, UWORD destinationParameter, bool sync,
                                            bool twoWay)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder for its link from \"%s\"", GetName(), source.c_str());
        return;
    }
    // Has to precede the strcpy calls, which copy without a limit. A path of exactly kPathLength
    // characters is refused, as its terminating zero would need one more byte.
    if (source.empty() || source.size() >= size_t(sParameterLinkingCommand::kPathLength) ||
        destination.size() >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("%s: link paths must be 1 to %d characters", GetName(),
                        sParameterLinkingCommand::kPathLength - 1);
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    strcpy(command.mSourcePath, source.c_str());
    strcpy(command.mDestinationPath, destination.c_str());
    command.mSync = sync;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

void cSurfaceRTAControlNetObject::CreateAssignments(eUnitType unitType)
{
    cDiscovery* discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    const std::string prefix = engine != nullptr ? engine->GetHostPrefix() : "";
    // With no engine object found, the selectors count as local and get no prefix; they share the
    // engine's prefix only when its local objects are not enabled.
    const bool local = engine == nullptr || engine->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    CreateAssignments(unitType, prefix, local ? std::string() : prefix);
}

void cSurfaceRTAControlNetObject::CreateAssignments(eUnitType unitType, const std::string& stageBoxPrefix,
                                                    const std::string& selectorPrefix)
{
    const std::string engine = stageBoxPrefix + kEngineName;
    const std::string own = GetName();
    QueueLink(engine, SOURCE_DATA, own, SOURCE_DATA, true, true);
    QueueLink(engine, ACTIVE_CHANNEL, own, ACTIVE_CHANNEL, true, false);
    for (UWORD method : {PEAK_ALPHA, RMS_ATTACK_ALPHA, RMS_DECAY_ALPHA})
    {
        QueueLink(engine, method, own, method, true, true);
    }
    // The one link here with this object as its source. It is queued without sync, in line with
    // UpdateNewObject, which sends no value for this parameter.
    QueueLink(own, M_RTA_LAST_CHANNEL, engine, M_RTA_LAST_CHANNEL, false, false);
    const int selectors = unitType == TRELON_HALF ? 1 : 2;
    for (int selector = 1; selector <= selectors; ++selector)
    {
        char name[sParameterLinkingCommand::kPathLength];
        // The prefix is text from the network: an argument, never part of the format.
        if (snprintf(name, sizeof(name), kSelectorNameFormat, selectorPrefix.c_str(), selector) >= int(sizeof(name)))
        {
            // snprintf returns the length it wanted, so a result of at least the buffer size means
            // the name was cut. A cut name would still pass QueueLink's length check and name the
            // wrong object, hence the skip; the next selector is still tried.
            DEBUG_ERR_TRACE("%s: the channel selector's name is too long to link", GetName());
            continue;
        }
        // Selector 1 gives LEFT_SELECTION and selector 2 the next number, RIGHT_SELECTION, so
        // those two must stay adjacent.
        QueueLink(name, kSelectorSelection, own, UWORD(LEFT_SELECTION + selector - 1), true, true);
    }
}
