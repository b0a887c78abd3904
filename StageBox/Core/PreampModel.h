#pragma once

// Model object of one input's valve-preamp emulation, "Preamp Model Input
// Channel %02d": keeps the eleven settings in non-volatile storage and turns
// them into the sixteen words of the input processor's preamp model, all of
// them each time a setting changes. A stage 2 bias beyond the clip tables is
// held at the last row and the held value told back. A plain net object (it
// always informs), not ticked. Syscall thread only; owned by its
// cPreampModelDriver, and it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/CurrentStoreTracking.h"
#include "StageBox/Core/PreampModelWords.h"

class cJVNetMessage;
class cNonVolatileStorageManager;
class cPreampModelDriver;

class cPreampModel : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UWORD kFirstParameter = 0x1000;
    static constexpr UWORD kStage2BiasParameter = 0x1006;

    static constexpr UBYTE PREAMP_MODEL_VERSION_1 = 1; // without the tube stage
    static constexpr UBYTE PREAMP_MODEL_CURRENT_VERSION = 2;
    static constexpr UWORD kVersion1StatusLength = 14;
    static constexpr UWORD kStatusLength = 18;
    static constexpr UWORD SENTINEL_BEGINNING = 9783;
    static constexpr UWORD SENTINEL_END = 43797;

    // The settings by parameter, 0x1000 + index.
    enum eSetting : UBYTE
    {
        SETTING_MODE = 0,
        SETTING_IN,
        SETTING_STAGE_1_VALVE_TYPE,
        SETTING_HARMONIC_GAIN,
        SETTING_STAGE_2_VALVE_TYPE,
        SETTING_HI_DRIVE,
        SETTING_STAGE_2_BIAS,
        SETTING_HF,
        SETTING_OUT_TRIM,
        SETTING_TUBE_STAGE_TYPE,
        SETTING_TUBE_STAGE_DRIVE,
        NUMBER_OF_SETTINGS,
    };
    static_assert(NUMBER_OF_SETTINGS == kNumberOfParameters, "one parameter per setting");

    struct sSettingRow
    {
        UBYTE mSize; // bytes in messages and status: 1 or 2
        UWORD mDefault;
        UBYTE mStatusOffset;
    };
    static constexpr sSettingRow kSettings[NUMBER_OF_SETTINGS] = {
        {1, nPreampModel::PMM_OFF, 1}, {1, 0, 2},      {1, 0, 3},      {2, 0x8000, 4},
        {1, 0, 6},                     {1, 0, 7},      {2, 0, 8},      {2, 0x8000, 10},
        {2, 0x7A00, 12},               {2, 0x8000, 14}, {2, 0, 16},
    };
    static_assert(kSettings[SETTING_TUBE_STAGE_DRIVE].mStatusOffset + 2 == kStatusLength, "status ends with them");
    static_assert(kSettings[SETTING_OUT_TRIM].mStatusOffset + 2 == kVersion1StatusLength, "version 1 ends here");

    cPreampModel(const char* name, cPreampModelDriver* driver, cNonVolatileStorageManager& storage);
    ~cPreampModel() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Every setting to its default; tells the subscribers and writes the words.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }
    // Method 12: the defaults of the present mode.
    void LoadDefaultsByCurrentType();
    // All sixteen words from the stored settings.
    void UpdatePreampModel();

    UWORD GetSetting(eSetting setting) const;
    nPreampModel::sSettings GetSettings() const;
    cPreampModelDriver* GetDriver() const { return mDriver; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the block alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void SetStatus(const cJVNetMessage& message);
    void SetParameter(cJVNetMessage& message);
    void InformObjectsOfNewSettings();
    void AppendStatus(cJVNetMessage& reply) const;

    // Stores value, the bias held to the clip tables; false when it had to be held.
    bool StoreSetting(eSetting setting, UWORD value);
    void StoreDefaults();

    cPreampModelDriver* mDriver;
    cCurrentStoreTracking mStoreTracking{false};

    // The settings in parameter order, then three reserved bytes; words are kept byte-wise.
    using tWord = sUnalignedValue<UWORD>;
    cGuardedStorageBlock<UBYTE, UBYTE, UBYTE, tWord, UBYTE, UBYTE, tWord, tWord, tWord, tWord, tWord, UBYTE, UBYTE,
                         UBYTE>
        mStored;
    static constexpr size_t kNumberOfReservedBytes = 3;
    UBYTE* mPlaces[NUMBER_OF_SETTINGS + kNumberOfReservedBytes] = {};
};
