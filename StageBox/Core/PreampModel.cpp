/*
 * Holds the settings in a guarded block, reaches them by index through mPlaces, and recalculates
 * the complete set of words for the driver after a change. A parameter message changes one
 * setting; a status message or a load of defaults changes them together and then tells the
 * subscribers every setting. All these paths store through StoreSetting, which limits the stage 2
 * bias, and mark the store tracking as changed. Scene methods go through the tracking object,
 * which calls back into this one.
 */
#include "StageBox/Core/PreampModel.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/PreampModelDriver.h"

#include <cstring>
#include <utility>

namespace
{
constexpr UBYTE kReservedValue = 1;
// In steps of 1/256 dB around 0x8000: 0x7AE8 is 1304 steps below it, and 1304 / 256 = 5.09375.
constexpr UWORD kValveHarmonicGainDefault = 0x7AE8; // -5.09375 dB
constexpr UWORD kTubeStageDriveDefault = 0x80;      // R = 0.5

// Fills places[i] with the address of the block's element i, one assignment per index. An eSetting
// is used as that index, so the block's types must stay in the order of the enum.
template <typename tBlock, size_t... tIndices>
void PointAtPieces(tBlock& block, UBYTE** places, std::index_sequence<tIndices...>)
{
    ((places[tIndices] = reinterpret_cast<UBYTE*>(&block.template Get<tIndices>())), ...);
}
} // namespace

cPreampModel::cPreampModel(const char* name, cPreampModelDriver* driver, cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false), mDriver(driver)
{
    const bool sentinelsCorrect = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName());
    // Has to run before either branch, as both reach the settings through mPlaces.
    PointAtPieces(mStored, mPlaces, std::make_index_sequence<NUMBER_OF_SETTINGS + kNumberOfReservedBytes>());
    if (sentinelsCorrect)
    {
        UpdatePreampModel();
    }
    else
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
    mRecallFilter = false;
    // Whatever the loading did, a fresh block starts untracked and unchanged.
    mStoreTracking = cCurrentStoreTracking(false);
}

cPreampModel::~cPreampModel()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

UWORD cPreampModel::GetSetting(eSetting setting) const
{
    const UBYTE* place = mPlaces[setting];
    if (kSettings[setting].mSize == 1)
    {
        return *place;
    }
    // The first word follows three single bytes, so it may lie at an odd address; copying the
    // bytes avoids a misaligned read.
    UWORD value;
    memcpy(&value, place, sizeof(value));
    return value;
}

// Only the stage 2 bias has a limit here; other values are stored as they come, byte settings cut
// to their low eight bits.
bool cPreampModel::StoreSetting(eSetting setting, UWORD value)
{
    bool kept = true;
    if (setting == SETTING_STAGE_2_BIAS && value > nPreampModel::kHighestStage2Bias)
    {
        DEBUG_ERR_TRACE("%s: stage 2 bias %d is beyond the clip tables, %d kept", GetName(), int(value),
                        int(nPreampModel::kHighestStage2Bias));
        value = nPreampModel::kHighestStage2Bias;
        kept = false;
    }
    UBYTE* place = mPlaces[setting];
    if (kSettings[setting].mSize == 1)
    {
        *place = UBYTE(value);
    }
    else
    {
        memcpy(place, &value, sizeof(value));
    }
    return kept;
}

nPreampModel::sSettings cPreampModel::GetSettings() const
{
    return nPreampModel::sSettings{UBYTE(GetSetting(SETTING_MODE)),
                                   UBYTE(GetSetting(SETTING_IN)),
                                   UBYTE(GetSetting(SETTING_STAGE_1_VALVE_TYPE)),
                                   GetSetting(SETTING_HARMONIC_GAIN),
                                   UBYTE(GetSetting(SETTING_STAGE_2_VALVE_TYPE)),
                                   UBYTE(GetSetting(SETTING_HI_DRIVE)),
                                   GetSetting(SETTING_STAGE_2_BIAS),
                                   GetSetting(SETTING_HF),
                                   GetSetting(SETTING_OUT_TRIM),
                                   GetSetting(SETTING_TUBE_STAGE_TYPE),
                                   GetSetting(SETTING_TUBE_STAGE_DRIVE)};
}

void cPreampModel::UpdatePreampModel()
{
    const nPreampModel::sWords words = nPreampModel::CalculateWords(GetSettings());
    // An unhandled mode is only reported; the calculated words are still written.
    if (words.mUnhandledMode)
    {
        DEBUG_ERR_TRACE("Unhandled Mode: %d", int(GetSetting(SETTING_MODE)));
    }
    if (mDriver != nullptr)
    {
        mDriver->WriteWords(words);
    }
}

// Tells nobody and writes no words, so a caller can adjust single settings before the subscribers
// and the driver learn of them.
void cPreampModel::StoreDefaults()
{
    for (UBYTE setting = 0; setting < NUMBER_OF_SETTINGS; ++setting)
    {
        StoreSetting(eSetting(setting), kSettings[setting].mDefault);
    }
    // The reserved bytes follow the eleven settings in mPlaces, at 11 to 13.
    for (size_t i = 0; i < kNumberOfReservedBytes; ++i)
    {
        *mPlaces[NUMBER_OF_SETTINGS + i] = kReservedValue;
    }
}

void cPreampModel::LoadDefaults()
{
    mStoreTracking.MarkChanged();
    StoreDefaults();
    InformObjectsOfNewSettings();
    UpdatePreampModel();
}

void cPreampModel::LoadDefaultsByCurrentType()
{
    mStoreTracking.MarkChanged();
    // Read before StoreDefaults sets the mode to PMM_OFF; a known mode is put back below, while
    // one above the last known mode ends up as PMM_OFF.
    const UWORD mode = GetSetting(SETTING_MODE);
    if (mode > nPreampModel::PMM_TUBE_STAGE_VALVE)
    {
        DEBUG_ERR_TRACE("Unhandled PreampModel Type: %d", int(mode));
        StoreDefaults();
    }
    else
    {
        StoreDefaults();
        StoreSetting(SETTING_MODE, mode);
        if (mode != nPreampModel::PMM_OFF)
        {
            StoreSetting(SETTING_HARMONIC_GAIN, kValveHarmonicGainDefault);
        }
        if (mode == nPreampModel::PMM_TUBE_STAGE_VALVE)
        {
            StoreSetting(SETTING_TUBE_STAGE_DRIVE, kTubeStageDriveDefault);
        }
    }
    InformObjectsOfNewSettings();
    UpdatePreampModel();
}

void cPreampModel::InformObjectsOfNewSettings()
{
    // The byte settings first, then the words, each in parameter order.
    for (UBYTE size : {1, 2})
    {
        // The methods go out as 0x1000, 0x1001, 0x1002, 0x1004, 0x1005, then 0x1003 and 0x1006 to
        // 0x100A.
        for (UBYTE setting = 0; setting < NUMBER_OF_SETTINGS; ++setting)
        {
            if (kSettings[setting].mSize != size)
            {
                continue;
            }
            const UWORD method = UWORD(kFirstParameter + setting);
            if (size == 1)
            {
                InformParameterUBYTE(method, UBYTE(GetSetting(eSetting(setting))));
            }
            else
            {
                InformParameterUWORD(method, GetSetting(eSetting(setting)));
            }
        }
    }
}

void cPreampModel::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= kFirstParameter && message.mMethod < kFirstParameter + NUMBER_OF_SETTINGS)
    {
        SetParameter(message);
        return;
    }
    // The tracking object takes the scene methods and calls back here to set, append or reset the
    // settings. What it does not answer goes to the base class.
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaultsByCurrentType(); }, mRecallFilter)))
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cPreampModel::SetParameter(cJVNetMessage& message)
{
    const eSetting setting = eSetting(message.mMethod - kFirstParameter);
    const UBYTE size = kSettings[setting].mSize;
    if (!cAudioDriver::HasPayload(message, size, GetName()))
    {
        return;
    }
    const UWORD value = size == 1 ? message.GetDataBufferUBYTE(0) : message.GetDataBufferUWORD(0);
    mStoreTracking.MarkChanged();
    const bool kept = StoreSetting(setting, value);
    UpdatePreampModel();
    // A value stored as sent lets the message go on unchanged. Only the bias can be held, and it
    // is a word, so the UWORD inform at the end fits.
    if (kept)
    {
        InformOtherObjects(message);
        return;
    }
    // The sender too learns what was kept instead.
    InformParameterUWORD(message.mMethod, GetSetting(setting));
}

void cPreampModel::SetStatus(const cJVNetMessage& message)
{
    // One byte is enough to read the version, and the version decides which length to demand next:
    // 14 or 18 bytes.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != PREAMP_MODEL_VERSION_1 && version != PREAMP_MODEL_CURRENT_VERSION)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers: %d", int(version));
        return;
    }
    const bool current = version == PREAMP_MODEL_CURRENT_VERSION;
    if (!cAudioDriver::HasPayload(message, current ? kStatusLength : kVersion1StatusLength, GetName()))
    {
        return;
    }
    bool differs = false;
    for (UBYTE setting = 0; setting < NUMBER_OF_SETTINGS; ++setting)
    {
        const sSettingRow& row = kSettings[setting];
        UWORD value = row.mDefault; // the tube stage's of a version 1 status
        // A version 1 status ends before the tube stage, so those offsets must not be read from
        // it.
        if (current || setting < SETTING_TUBE_STAGE_TYPE)
        {
            value = row.mSize == 1 ? message.GetDataBufferUBYTE(row.mStatusOffset)
                                   : message.GetDataBufferUWORD(row.mStatusOffset);
        }
        // The tube stage of a version 1 status counts too: the words must follow what is stored.
        if (value != GetSetting(eSetting(setting)))
        {
            differs = true;
        }
        // A bias held to the tables is told back even when the held value was stored already.
        differs = !StoreSetting(eSetting(setting), value) || differs;
    }
    // A status equal to what is stored causes no messages and no write to the driver.
    if (differs)
    {
        InformObjectsOfNewSettings();
        UpdatePreampModel();
    }
    // Reached by an accepted status whether or not a value differed.
    mStoreTracking.MarkChanged();
}

void cPreampModel::AppendStatus(cJVNetMessage& reply) const
{
    // The order and sizes must match mStatusOffset, by which SetStatus reads them: a version byte,
    // five single bytes and six words make 18 bytes.
    reply.AppendDataBufferUBYTE(PREAMP_MODEL_CURRENT_VERSION);
    for (UBYTE setting = 0; setting < NUMBER_OF_SETTINGS; ++setting)
    {
        if (kSettings[setting].mSize == 1)
        {
            reply.AppendDataBufferUBYTE(UBYTE(GetSetting(eSetting(setting))));
        }
        else
        {
            reply.AppendDataBufferUWORD(GetSetting(eSetting(setting)));
        }
    }
}

void cPreampModel::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < kFirstParameter || sourceMethod >= kFirstParameter + NUMBER_OF_SETTINGS)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Method 0x1006 gives 6, the stage 2 bias. The answer is addressed to the one object that
    // linked, not to all subscribers.
    const eSetting setting = eSetting(sourceMethod - kFirstParameter);
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    if (kSettings[setting].mSize == 1)
    {
        answer.AppendDataBufferUBYTE(UBYTE(GetSetting(setting)));
    }
    else
    {
        answer.AppendDataBufferUWORD(GetSetting(setting));
    }
    SyscallSendMessage(answer);
}
