#pragma once

// Model object of one input's switchable high-pass filter, "Highpass Filter
// Input Channel %02d": frequency, slope and bypass kept in non-volatile
// storage with the two biquads' words it computes from them; the bypass is a
// flag bit of the input processor. It answers the status methods of scenes
// and shows and tells its subscribers its full data. An audio object, so its
// informing can be switched off (the right input of a stereo pair). Syscall
// thread only, no lock; created and deleted by its cHighPassFilterDriver, and
// it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/ParametricEQType.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"

#include <array>

class cHighPassFilterDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

class cHighPassFilter : public cAudioObject
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kFrequencyParameter = 0x1001;
    static constexpr UWORD kTypeParameter = 0x1002;
    static constexpr UWORD kFullDataParameter = 0x1003;
    static constexpr UWORD kFullDataLength = 44;
    static constexpr UWORD kStatusLength = 45;
    static constexpr UBYTE HPF_VERSION_1 = 1; // each biquad's words as b2, b1, b0, -a2, -a1
    static constexpr UBYTE HPF_VERSION_2 = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 13137;
    static constexpr UWORD SENTINEL_END = 11354;
    static constexpr UWORD kDefaultFrequency = 21398; // 100 Hz
    static constexpr UBYTE kNumberOfWords = 10;

    cHighPassFilter(const char* name, cHighPassFilterDriver* driver, cNonVolatileStorageManager& storage);
    ~cHighPassFilter() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // 100 Hz, 12 dB per octave, bypassed; written and told to every subscriber.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }

    cHighPassFilterDriver* GetDriver() const { return mDriver; }
    UWORD GetFrequency() const { return mStored.Get<STORED_FREQUENCY>().Read(); }
    ULONG GetType() const { return mStored.Get<STORED_TYPE>().Read(); }
    bool IsBypassed() const { return mStored.Get<STORED_BYPASS>() != 0; }
    // Word k of the ten: biquad 0's b0, b1, b2, -a1, -a2, then biquad 1's.
    SLONG GetCoefficient(UBYTE word) const { return mStored.Get<STORED_COEFFICIENTS>()[word].Read(); }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the filter alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    enum eStoredPiece : size_t
    {
        STORED_FREQUENCY = 0,
        STORED_TYPE,
        STORED_BYPASS,
        STORED_COEFFICIENTS,
    };

    void SetCoefficient(UBYTE word, SLONG value) { mStored.Get<STORED_COEFFICIENTS>()[word].Write(value); }
    void RefreshHPF();
    void RefreshBiquad(UBYTE biquad);
    bool CalculateCoeffs(UBYTE biquad, double (&coefficients)[5]) const;
    void SendAllCoeffsToDriver();
    void WriteBypassFlag();

    void SetBypassed(const cJVNetMessage& message);
    void SetFrequencyOrType(const cJVNetMessage& message);
    void SetFullData(const cJVNetMessage& message);
    void PackageSettings(cJVNetMessage& message) const;
    void InformObjectsOfNewSettings();

    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& reply) const;

    cHighPassFilterDriver* mDriver;
    cCurrentStoreTracking mStoreTracking{true};
    cGuardedStorageBlock<sUnalignedValue<UWORD>, sUnalignedValue<ULONG>, UBYTE,
                         std::array<sUnalignedValue<SLONG>, kNumberOfWords>>
        mStored;
};
