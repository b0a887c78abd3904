#pragma once

// Model object of a gate's side-chain filter of n bands, "SCF Gate, Input
// Channel %02d": owns the filter unit, publishes its values as 7n + 4
// parameters, answers the status methods of scenes and shows and ticks the
// unit's band-pass transition. An audio object, so its informing can be
// switched off. Syscall thread only, no lock; owned by its
// cSideChainPEQDriver, and it unregisters itself when deleted.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/SideChainPEQUnit.h"

#include <memory>

class cJVNetMessage;
class cNonVolatileStorageManager;
class cSideChainPEQDriver;

// What a side-chain filter is built with, besides its name and its driver's processor fields.
struct sSideChainPEQConstruction
{
    UBYTE mBands;
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
    unsigned mCoefficientScale;
    bool mForceDefaults;
};

class cSideChainPEQNetObject : public cAudioObject
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(7 * bands + 4); }
    static constexpr UBYTE CURRENT_VERSION = 3;
    static constexpr UWORD kBypassed = 0x1000;
    static constexpr UWORD kBandPass = 0x1001;
    static constexpr UWORD kBandPassFrequency = 0x1002;
    static constexpr UWORD kFullData = 0x1003;
    static constexpr UWORD kFirstBandParameter = 0x1004;
    // The per-band groups, each one method per band from kFirstBandParameter + group * bands; no ranges.
    using eBandParameter = nPEQBand::eBandParameter;

    cSideChainPEQNetObject(const char* name, cSideChainPEQDriver* driver, cNonVolatileStorageManager& storage,
                           const sSideChainPEQConstruction& construction);
    ~cSideChainPEQNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Back to the unit's defaults, told as full data.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }
    void InformObjectsOfNewSettings();

    const sSideChainPEQConstruction& GetConstruction() const { return mConstruction; }
    cSideChainPEQDriver* GetDriver() const { return mDriver; }
    cSideChainPEQUnit& GetUnit() const { return *mUnit; }
    bool IsTrackingChanges() const { return mTrackingChanges; }

    // Set: scene recalls (method 14) leave the filter alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    UWORD BandParameter(eBandParameter parameter, UBYTE band) const
    {
        return UWORD(kFirstBandParameter + parameter * mConstruction.mBands + band);
    }
    void HandleFlag(const cJVNetMessage& message, bool bandPass);
    void HandleBandPassFrequency(const cJVNetMessage& message);
    void SetParametric(const cJVNetMessage& message);
    void HandleBandFullData(const cJVNetMessage& message, UBYTE band);
    void HandleBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band);
    void BandFullDataInformObjects(UBYTE band);
    void SendStatus(UWORD connectionId, UWORD handle);
    void SetStatus(const cJVNetMessage& message);
    UWORD FullDataLength() const { return cSideChainPEQUnit::FullDataLength(mConstruction.mBands); }

    cSideChainPEQDriver* mDriver;
    sSideChainPEQConstruction mConstruction;
    std::unique_ptr<cSideChainPEQUnit> mUnit;
    bool mTrackingChanges = false;
};
