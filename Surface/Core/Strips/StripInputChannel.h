#pragma once

// The surface strip of one input channel (a mono input, or a stereo pair at
// its left input): the channel's sends, its preamp or digital trim (chosen by
// where the channel is patched), direct output, high-pass filter, compressor
// threshold and automatic mic mixer priority, mirrored from the engine's
// objects through links it queues on the system builder. Syscall thread
// only, no lock.
#include "Surface/Core/Strips/ChannelSendStrip.h"
#include "Surface/Core/SurfaceChannels.h"

#include <string>

class cChannelMapperBase;
class cKessrinStatusManager;
class cPortBSocketType;

class cStripInputChannel : public cChannelSendStrip, public cInputPreAmpLinksInterface
{
public:
    static constexpr UWORD kNumberOfParameters = 553;
    static constexpr UWORD DIRECT_OUT_LEVEL = 0x1141;
    static constexpr UWORD TRIM_ON_SURFACE = 0x1142;
    static constexpr UWORD HPF_FREQUENCY = 0x1143;
    static constexpr UWORD METER_TYPE = 0x1144;
    static constexpr UWORD AMM_PRIORITY = 0x1145;
    static constexpr UWORD AMM_MODE = 0x1146;
    static constexpr UWORD AMM_INPUT_ACTIVE = 0x1147;
    static constexpr tSendMethods kSendMethods = {0x1029, 0x1061, 0x1099, 0x10D1, 0x1109,
                                                  0x1148, 0x1180, 0x11B8, 0x11F0};

    // The mapper, the expanders and the port-B socket types (two pointers, card slots 1 and 2) may
    // be null: the channel then has no source with a preamp.
    cStripInputChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                       const sStripEngine& engine, const cChannelMapperBase* mapper,
                       const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cStripInputChannel() override;

    const char* GetStripClassName() const override { return "cStripInputChannel"; }
    // Every band of the channel's PEQ can go on the rotaries.
    bool HasPEQ(UBYTE) const override { return true; }
    bool HasGate() const override { return true; }
    bool HasCompressor() const override { return true; }

    void CreateAssignments(UBYTE remove);
    void CreateChannelMeterAssignments(UBYTE remove);
    void CreatePAFLAssignments(UBYTE remove, UBYTE pafl) override;
    void CreatePreAmpAssignments(UBYTE remove);
    void LinkInputPreAmp(UBYTE remove) override;
    void VirtualSoundCheckActiveChanged() override;

    void SetDirectOut(UWORD level);
    void SetCompressorThreshold(UWORD threshold);
    void SetHPFFrequency(UWORD frequency);
    void SetAMMPriorityGain(UWORD level);

    UBYTE GetChannel() const { return mChannel; }
    UWORD GetDirectOut() const { return mDirectOutLevel; }
    UWORD GetCompressorThreshold() const { return mCompressorThreshold; }
    UWORD GetAMMPriority() const { return mAMMPriority; }
    bool GetAMMMode() const { return mAMMMode; }
    bool GetAMMInputActive() const override { return mAMMInputActive; }
    bool GetTrimOnSurface() const { return mTrimOnSurface; }
    bool GetVirtualInput() const { return mVirtualInput; }
    bool HasIOCardSocket() const { return mSocketSceneSafe; }
    UBYTE GetMeterType() const { return mMeterType; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void ChannelColoursChanged() override;
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void ToggleOn() override { ToggleSelectedOn(); }
    tRotaryState GetRotaryState(UBYTE row) const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;

private:
    // What the gain control is tied to, once decided from the channel's source.
    struct sPreAmpChoice
    {
        std::string mPreAmp;  // empty: the digital trim
        std::string mPartner; // a stereo strip's right preamp, when there is one
        UWORD mSceneSafeBase = 0;
        UBYTE mSocket = 0;
        bool mSocketFlag = false;
        bool mNoLink = false;
    };
    sPreAmpChoice ChoosePreAmp() const;
    std::string Numbered(const char* format, int number) const;
    void CreateSendAssignments(UBYTE remove);
    void CreateProcessingAssignments(UBYTE remove);
    void ReceiveOwn(const cJVNetMessage& message);
    void NewMeterType(UBYTE type);
    void NewTrimOnSurface(bool on);
    void NewPreAmpValue(UWORD value);
    void NewCompressorThreshold(UWORD threshold);
    void RequeryRotaries();
    bool IsCompressorWithoutThreshold() const;
    tRotaryState GainTrimState() const;
    tRotaryState OwnRotaryState(nRotaryMode::eRotaryMode mode) const;
    // The rotary functions only an input has; false for the others.
    bool SurfaceOwnRotary(UBYTE row, UWORD value, cStripListenerRotary* origin);
    void SurfaceAMMPriority(UBYTE row, UWORD value, cStripListenerRotary* origin);

    const cChannelMapperBase* mChannelMapper;
    cPortBSocketType* const* mPortBSocketTypes;
    const cKessrinStatusManager* mExpanders;
    const UBYTE mChannel;
    bool mTrimOnSurface = false;
    bool mVirtualInput = false;
    UWORD mCompressorThreshold = 0;
    UWORD mAMMPriority = 0;
    bool mAMMMode = false;
    bool mAMMInputActive = false;
    UBYTE mMeterType = 5;
};
