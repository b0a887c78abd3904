#pragma once

// "Delay Settings": the preferences of the delay pages that every screen and
// console shares - the units lengths are shown in and the mute-on-change
// switch for input, mix and PFL delays, and the air temperature that turns a
// delay into a distance - kept in non-volatile storage. The engine's delays
// do not read them. Created once by the audio core under the message-poll
// lock and owned by it; syscall thread only; no lock. Unregisters itself when
// deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class cNonVolatileStorageManager;

class cDelaySettings : public cNetObject
{
public:
    static constexpr const char* kName = "Delay Settings";
    static constexpr UWORD kNumberOfParameters = 7;
    static constexpr UBYTE DELAY_SETTINGS_VERSION_1 = 1;
    static constexpr UWORD kStatusLength = 9;
    static constexpr UWORD SENTINEL_BEGINNING = 30517;
    static constexpr UWORD SENTINEL_END = 6247;
    // 0x8000 plus 256 per degree Celsius: 20 degrees.
    static constexpr UWORD kDefaultTemperature = 0x9400;

    enum eDelayUnits : ULONG
    {
        DELAY_UNITS_MILLISECONDS = 0,
        DELAY_UNITS_METRES = 1,
        DELAY_UNITS_FEET = 2,
        DELAY_UNITS_SAMPLES = 3,
    };

    // Parameter 0x1000 + item.
    enum eItem : UBYTE
    {
        ITEM_INPUT_UNITS = 0,
        ITEM_INPUT_MUTE_ON_CHANGE,
        ITEM_MIX_UNITS,
        ITEM_MIX_MUTE_ON_CHANGE,
        ITEM_PFL_UNITS,
        ITEM_PFL_MUTE_ON_CHANGE,
        ITEM_TEMPERATURE,
    };

    explicit cDelaySettings(cNonVolatileStorageManager& storage);
    ~cDelaySettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Each stores one value and tells its parameter.
    void SetInputUnits(eDelayUnits units) { SetItem(ITEM_INPUT_UNITS, units); }
    void SetInputMuteOnDelayChange(bool mute) { SetItem(ITEM_INPUT_MUTE_ON_CHANGE, mute); }
    void SetMixUnits(eDelayUnits units) { SetItem(ITEM_MIX_UNITS, units); }
    void SetMixMuteOnDelayChange(bool mute) { SetItem(ITEM_MIX_MUTE_ON_CHANGE, mute); }
    void SetPFLUnits(eDelayUnits units) { SetItem(ITEM_PFL_UNITS, units); }
    void SetPFLMuteOnDelayChange(bool mute) { SetItem(ITEM_PFL_MUTE_ON_CHANGE, mute); }
    void SetTemperature(UWORD temperature) { SetItem(ITEM_TEMPERATURE, temperature); }
    // The defaults, each told.
    void LoadDefaults();

    // Units as stored, booleans 0 or 1, the temperature word.
    ULONG GetItem(eItem item) const;

private:
    void SetItem(eItem item, ULONG value);
    void StoreItem(eItem item, ULONG value);
    void InformItem(eItem item);
    void AppendItem(cJVNetMessage& message, eItem item) const;

    void SetFromMessage(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);

    cGuardedStorageBlock<sUnalignedValue<ULONG>, UBYTE, sUnalignedValue<ULONG>, UBYTE, sUnalignedValue<ULONG>, UBYTE,
                         sUnalignedValue<UWORD>>
        mStored;
};
