#pragma once

// The surface strip of one mix bus (group, aux, FX send, main or matrix):
// the strip base plus the sends of this mix to every matrix, the preamp of
// the mix's external input, the mix compressor's threshold and the output
// balance. It mirrors the engine's values through links it queues on the
// system builder and drives the bound controls through the listener
// interfaces. Abstract; the concrete strips make the links. Syscall thread
// only, no lock.
#include "Surface/Core/Strips/ChannelStripControl.h"

class cChannelMapperBase;
class cKessrinStatusManager;
class cPortBSocketType;

class cMixStrip : public cChannelStripControl
{
public:
    static constexpr UBYTE kNumberOfMatrixBuses = 56;
    static constexpr UWORD FIRST_MATRIX_ON = 0x1029;
    static constexpr UWORD FIRST_MATRIX_PRE = 0x1061;
    static constexpr UWORD FIRST_MATRIX_GAIN = 0x1099;
    static constexpr UWORD FIRST_MATRIX_PAN = 0x10D1;
    static constexpr UWORD OUTPUT_BALANCE = 0x1109;
    static constexpr UWORD METER_POINT = 0x110A;
    // The rotary and fader ranges the mix strips show.
    static constexpr UWORD kLevelMinimum = 0x5800;
    static constexpr UWORD kLevelMaximum = 0x8A00;
    static constexpr UWORD kPanMaximum = 74;

    // The mapper, the expanders and the port-B socket types (two pointers, card slots 1 and 2)
    // may be null: the external input then has no preamp source.
    cMixStrip(const char* name, UWORD parameters, sChannelStripKey key, cBankSwitcherManager* manager,
              const sStripEngine& engine, const cChannelMapperBase* mapper, const cKessrinStatusManager* expanders,
              cPortBSocketType* const* portBSocketTypes);
    ~cMixStrip() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void CreatePAFLAssignments(UBYTE remove, UBYTE paflIndex) override;
    bool HasCompressor() const override { return !IsFXSend(); }
    bool HasPEQ(UBYTE) const override { return !IsFXSend(); }
    bool HasGEQ() const override { return !IsFXSend(); }
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;

    tRotaryState GetRotaryState(UBYTE row) const override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;
    tFaderState GetFaderState(eFaderType type) const override;
    virtual void SetMatrixPan(UWORD pan, UBYTE matrix);
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    virtual UWORD GetPanValue() const { return 0; }
    virtual bool IsBalance() const { return IsStereo(); }

    void CreateChannelMeterAssignments(UBYTE remove);
    void CreatePreAmpAssignments(UBYTE remove);
    void CreateMatrixAssignments();
    void LinkExternalInput(UBYTE mixNumber, UBYTE remove);

    bool GetMatrixAssign(UBYTE m) const { return m < kNumberOfMatrixBuses && mMatrixOn[m]; }
    bool GetMatrixPre(UBYTE m) const { return m < kNumberOfMatrixBuses && mMatrixPre[m]; }
    UWORD GetMatrixGain(UBYTE m) const { return m < kNumberOfMatrixBuses ? mMatrixGain[m] : 0; }
    UWORD GetMatrixPan(UBYTE m) const { return m < kNumberOfMatrixBuses ? mMatrixPan[m] : 0; }
    UWORD GetOutputBalance() const { return mOutputBalance; }
    UWORD GetCompressorThreshold() const { return mCompressorThreshold; }
    void SetMatrixAssign(bool on, UBYTE m);
    void SetMatrixGain(UWORD gain, UBYTE m);
    void SetCompressorThreshold(UWORD threshold);
    void SetOutputBalance(UWORD balance);
    bool HasPreampPermission() const;
    bool IsFXSend() const;

protected:
    // The links every mix makes; the concrete strips call it from their constructors.
    void CreateAssignments();
    void ToggleMatrixOn();
    void ToggleMatrixPre();
    bool IsMatrixSelected() const;
    // The selected mix is matrix m under the strip's configuration.
    bool IsSelectedMatrix(UBYTE m) const;
    bool IsGroupStrip() const;
    static sRotaryState LevelState(UWORD value, eRGBLEDColours colour, nChannelLCD::eChannelRotaryType type);
    static sRotaryState PanState(UWORD value, bool balance);
    static sFaderState LevelFader(UWORD value);
    tRotaryState PanBalanceState() const;
    // Stores a send level to matrix m, informs it and moves the controls that show it.
    void StoreMatrixGain(UWORD gain, UBYTE m);

    const cChannelMapperBase* mChannelMapperDiscovery;
    UWORD mMatrixGain[kNumberOfMatrixBuses] = {};
    UWORD mMatrixPan[kNumberOfMatrixBuses] = {};
    bool mMatrixOn[kNumberOfMatrixBuses] = {};
    bool mMatrixPre[kNumberOfMatrixBuses] = {};
    UWORD mOutputBalance = 0;
    UWORD mCompressorThreshold = 0;
    const cKessrinStatusManager* mKessrinStatusManager;
    cPortBSocketType* const* mPortBSocketTypes;

private:
    bool ReceiveMatrixMessage(const cJVNetMessage& message);
    void NewPreAmpTrimLevel(UWORD gain);
    void StageBoxNewCompressorThreshold(UWORD threshold);
    void StageBoxNewMatrixGain(UWORD gain, UBYTE m);
    void NewMeterSource(UBYTE point);
    void SurfaceGainTrim(UBYTE row, UWORD value, cStripListenerRotary* origin);
    void SurfaceCompressorThreshold(UBYTE row, UWORD value, cStripListenerRotary* origin);
    tRotaryState GainTrimState() const;
    tRotaryState SendState(UBYTE row) const;
    bool IsCompressorTypeWithoutThreshold() const;
    struct sPreAmpLink;
    sPreAmpLink ResolvePreAmp(UBYTE remove);
    void LinkPreAmpGain(const sPreAmpLink& link, UBYTE remove);
};
