/*
 * Extends the mix strip with arrays that hold one group's routing flags and its send settings per
 * mix, with a block of method ids for each kind of value. The inline getters read those arrays
 * directly, while the setters and the overrides for engine messages and surface moves are only
 * declared here. Callers may pass an index beyond an array's end: the getters then answer false or
 * 0.
 */
#pragma once

// The surface strip of one mono or stereo group: the mix strip plus the
// group's own routing (which inputs and FX-return channels feed it), its
// main routing and pan family, and its sends to every aux and FX send.
// Syscall thread only, no lock.
#include "Surface/Core/Strips/MixStrip.h"

class cStripGroupChannel : public cMixStrip
{
public:
    static constexpr UWORD kNumberOfParameters = 875;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfFXReturnChannels = 32;
    static constexpr UBYTE kNumberOfMixes = 56;
    // The id blocks lie end to end, so changing a count means moving every later block: 0x120B +
    // 96 inputs = 0x126B, + 32 returns = 0x128B, then 56 ids for each of the four aux blocks.
    static constexpr UWORD FIRST_INPUT_ASSIGN = 0x120B;
    static constexpr UWORD FIRST_FX_RETURN_ASSIGN = 0x126B;
    static constexpr UWORD FIRST_AUX_ON = 0x128B;
    static constexpr UWORD FIRST_AUX_PRE = 0x12C3;
    static constexpr UWORD FIRST_AUX_GAIN = 0x12FB;
    static constexpr UWORD FIRST_AUX_PAN = 0x1333;

    cStripGroupChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                       const sStripEngine& engine, const cChannelMapperBase* mapper,
                       const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cStripGroupChannel() override;

    const char* GetStripClassName() const override { return "cStripGroupChannel"; }
    void EntrypointMessage(cJVNetMessage& message) override;
    sChannelStripKey GetMixChannelStrip() const override;
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void TogglePre() override;
    void ToggleOn() override;
    void UpdateMainOn() override;
    tRotaryState GetRotaryState(UBYTE row) const override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SetMatrixPan(UWORD pan, UBYTE matrix) override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    UWORD GetPanValue() const override;

    // A UBYTE index can reach 255, past the end of every array here, so the range test has to
    // stand before the read.
    bool GetInputAssign(UBYTE i) const { return i < kNumberOfInputs && mInputAssign[i]; }
    bool GetFXReturnAssign(UBYTE r) const { return r < kNumberOfFXReturnChannels && mFXReturnAssign[r]; }
    bool GetAuxAssign(UBYTE j) const { return j < kNumberOfMixes && mAuxAssign[j]; }
    bool GetAuxPre(UBYTE j) const { return j < kNumberOfMixes && mAuxPre[j]; }
    // A 0 can mean either a stored 0 or a mix number of 56 and above.
    UWORD GetAuxGain(UBYTE j) const { return j < kNumberOfMixes ? mAuxGain[j] : 0; }
    UWORD GetAuxPan(UBYTE j) const { return j < kNumberOfMixes ? mAuxPan[j] : 0; }
    void SetInputAssign(bool on, UBYTE i);
    void SetFXReturnAssign(bool on, UBYTE r);
    void SetGlobalAssign(bool on);
    void SetAuxGain(UWORD gain, UBYTE j);
    void SetAuxPan(UWORD pan, UBYTE j);

private:
    void CreateGroupAssignments();
    bool IsAuxSelected() const;
    bool MainAssignShown() const;
    bool ReceiveFlag(UWORD method, bool on);
    void SendLevel(UBYTE row, UWORD value);

    bool mInputAssign[kNumberOfInputs] = {};
    bool mFXReturnAssign[kNumberOfFXReturnChannels] = {};
    // The four aux arrays share one index, the mix number from 0 to 55.
    UWORD mAuxGain[kNumberOfMixes] = {};
    UWORD mAuxPan[kNumberOfMixes] = {};
    bool mAuxAssign[kNumberOfMixes] = {};
    bool mAuxPre[kNumberOfMixes] = {};
    // Starts as true, unlike the other assign flags, which start as false.
    bool mGlobalAssignState = true;
};
