/*
 * Keeps the list of follow and invert flags as a working copy in mSettings and as slots in guarded
 * storage. NewMixerConfiguration rebuilds the list from the bus counts and sends it to the
 * subscribers; a settings message replaces it, and then the listeners are called too. Both routes
 * change mSettings first, then store, then tell, because outgoing messages are packed from
 * mSettings and not from the slots.
 */
#include "StageBox/Core/FollowPanSettings.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/FollowPanSettingsListener.h"
#include "StageBox/Core/VXIdentification.h"

// With valid guards the slots are read into mSettings; otherwise they are emptied and guarded, and
// mSettings stays empty. Both ways end in repopulating, which fits the list to the bus counts.
// Nobody is told here.
cFollowPanSettings::cFollowPanSettings(cNonVolatileStorageManager& storage,
                                       const sMixerConfigurationSettings& configuration)
    : cFollowPanSettingsBase(kName, 2)
{
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        SyncFromNV();
    }
    else
    {
        ClearSlots();
        mStored.WriteGuards();
    }
    RepopulateUsingMixerConfig(configuration);
}

cFollowPanSettings::~cFollowPanSettings()
{
    // Unregistered while the members still exist, since both message handlers answer from
    // mSettings.
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- storage

void cFollowPanSettings::ClearSlots()
{
    for (sSlot& slot : mStored.Get<0>())
    {
        slot = sSlot{};
    }
}

// Empty and invalid slots are skipped, not taken as the end of the list, so entries behind a gap
// still arrive, in slot order.
void cFollowPanSettings::SyncFromNV()
{
    mSettings.clear();
    for (const sSlot& slot : mStored.Get<0>())
    {
        const SLONG type = slot.mType.Read();
        if (type == NO_CHANNEL)
        {
            continue;
        }
        // Damaged storage must not bring in a strip type the mixers do not know.
        if (type < 0 || type > STEREO_PAFL_CHANNEL)
        {
            DEBUG_ERR_TRACE("Invalid channel type");
            continue;
        }
        sFollowPanSetting setting;
        setting.mChannelStripKey.mChannelStripType = eChannelStripType(type);
        setting.mChannelStripKey.mChannelStripTypeNumber = slot.mNumber;
        setting.mFollow = slot.mFollow != 0;
        setting.mInvert = slot.mInvert != 0;
        mSettings.push_back(setting);
    }
}

void cFollowPanSettings::SyncToNV()
{
    if (mSettings.size() > kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Too many settings, not syncing to nv");
        return;
    }
    // A shorter list writes only the first slots. With 10 entries after 12, slots 10 and 11 would
    // otherwise keep their old entries and SyncFromNV would bring them back.
    ClearSlots();
    std::array<sSlot, kNumberOfSlots>& kept = mStored.Get<0>();
    for (size_t i = 0; i < mSettings.size(); ++i)
    {
        kept[i].mType.Write(SLONG(mSettings[i].mChannelStripKey.mChannelStripType));
        kept[i].mNumber = mSettings[i].mChannelStripKey.mChannelStripTypeNumber;
        kept[i].mFollow = BoolToUBYTE(mSettings[i].mFollow);
        kept[i].mInvert = BoolToUBYTE(mSettings[i].mInvert);
    }
}

// ---------------------------------------------------------------- configuration

void cFollowPanSettings::RepopulateUsingMixerConfig(const sMixerConfigurationSettings& configuration)
{
    const containerType old = mSettings;
    mSettings.clear();
    struct sKind
    {
        eChannelStripType mType;
        UBYTE mCount;
    };
    const sKind kinds[] = {
        {STEREO_AUX_CHANNEL, configuration.mNumberOfStereoAuxes},
        {STEREO_FX_SEND_CHANNEL, configuration.mNumberOfStereoFXSends},
        {STEREO_MATRIX_CHANNEL, configuration.mNumberOfStereoMatrices},
    };
    // Walks the old list, which must be grouped in the order of the kinds. Going from 2 auxes and
    // 1 FX send to 3 auxes and 1 FX send, auxes 0 and 1 are copied, aux 2 is new because old[2] is
    // an FX send, and the FX send then takes old[2].
    size_t next = 0;
    for (const sKind& kind : kinds)
    {
        for (UBYTE number = 0; number < kind.mCount; ++number)
        {
            if (next < old.size() && old[next].mChannelStripKey.mChannelStripType == kind.mType)
            {
                mSettings.push_back(old[next]);
                ++next;
            }
            else
            {
                sFollowPanSetting setting;
                setting.mChannelStripKey.mChannelStripType = kind.mType;
                setting.mChannelStripKey.mChannelStripTypeNumber = number;
                mSettings.push_back(setting);
            }
        }
        // Passes the entries of buses that are gone. When 4 auxes become 2, this moves from 2 to
        // 4; left at 2, it would match no FX send and their flags would be lost.
        while (next < old.size() && old[next].mChannelStripKey.mChannelStripType == kind.mType)
        {
            ++next;
        }
    }
    SyncToNV();
}

void cFollowPanSettings::NewMixerConfiguration()
{
    if (gVXIdentification == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no engine identification to read the mixer configuration from", GetName());
        return;
    }
    NewMixerConfiguration(gVXIdentification->GetMixerConfiguration());
}

void cFollowPanSettings::NewMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    RepopulateUsingMixerConfig(configuration);
    InformWholeList();
}

// ---------------------------------------------------------------- listeners

void cFollowPanSettings::RegisterListener(cFollowPanSettingsListener* listener)
{
    if (listener == nullptr)
    {
        DEBUG_ERR_TRACE("Listener should not be null");
        return;
    }
    // Not owned and not removed again, so a listener must live as long as settings messages can
    // arrive. One registered twice is called twice.
    mListeners.push_back(listener);
}

void cFollowPanSettings::InformListeners()
{
    // A listener must not register another from inside this call: a growing vector would
    // invalidate the loop.
    for (cFollowPanSettingsListener* listener : mListeners)
    {
        listener->SyncFollowPans(0);
    }
}

bool cFollowPanSettings::SetFromJVNetMessage(const cJVNetMessage& message)
{
    if (!UnpackJVNetMessage(mSettings, message))
    {
        return false;
    }
    SyncToNV();
    InformListeners();
    return true;
}

// ---------------------------------------------------------------- messages

void cFollowPanSettings::InformWholeList()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kSettingsParameter);
    PackJVNetMessage(inform, mSettings);
    InformOtherObjects(inform);
}

void cFollowPanSettings::InformOtherObjectsOfSettingsChange(const cJVNetMessage& message)
{
    if (message.mSource != kNoHandle && message.mMethod != kSettingsParameter)
    {
        DEBUG_ERR_TRACE("Unexpected message type");
        return;
    }
    // The sender's header stays, so the object the change came from is not sent it back.
    cJVNetMessage inform(message);
    // Packed from mSettings, so the subscribers get the list held and not the one sent.
    PackJVNetMessage(inform, mSettings);
    inform.mMethod = kSettingsParameter;
    InformOtherObjects(inform);
}

void cFollowPanSettings::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSettingsParameter)
    {
        SetFromJVNetMessage(message);
        // Told also when the list was refused, so every subscriber holds the list as it is.
        InformOtherObjectsOfSettingsChange(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cFollowPanSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != kSettingsParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    PackJVNetMessage(answer, mSettings);
    SyscallSendMessage(answer);
}
