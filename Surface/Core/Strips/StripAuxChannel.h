#pragma once

// The surface strip of one aux or FX send: the mix strip plus the sends into
// this bus from every input, group and FX return (assign, pre, level, pan).
// With a source channel selected its send controls act on that source's
// send; with this bus selected its on and pre keys set every source at once.
// An FX send takes its own links from the FX send mixer. Syscall thread
// only, no lock.
#include "Surface/Core/Strips/MixStrip.h"

class cStripAuxChannel : public cMixStrip
{
public:
    static constexpr UWORD kNumberOfParameters = 1259;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfFXReturnChannels = 32;
    static constexpr UBYTE kNumberOfGroups = 56;
    static constexpr UWORD kNoSendLevel = 0x8001;

    // The sends of one kind of source into this bus and their methods.
    struct sSends
    {
        bool* mAssign;
        bool* mPre;
        UWORD* mGain;
        UWORD* mPan;
        UBYTE mCount;
        UWORD mFirstAssign;
        UWORD mFirstPre;
        UWORD mFirstGain;
        UWORD mFirstPan;
        eMixChannelType mKind;
    };

    cStripAuxChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                     const sStripEngine& engine, const cChannelMapperBase* mapper, bool isFXSend,
                     const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cStripAuxChannel() override;

    const char* GetStripClassName() const override { return "cStripAuxChannel"; }
    void EntrypointMessage(cJVNetMessage& message) override;
    void ChannelColoursChanged() override;
    void CreatePAFLAssignments(UBYTE remove, UBYTE paflIndex) override;
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void TogglePre() override;
    void ToggleOn() override;
    tRotaryState GetRotaryState(UBYTE row) const override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    UWORD GetPanValue() const override;
    bool IsBalance() const override;

    UBYTE GetFXChannelNumber() const;
    bool GetInputAuxAssign(UBYTE i) const { return Flag(mInputs.mAssign, mInputs, i); }
    UWORD GetInputAuxGain(UBYTE i) const { return Word(mInputs.mGain, mInputs, i); }
    UWORD GetInputAuxPan(UBYTE i) const { return Word(mInputs.mPan, mInputs, i); }
    bool GetGroupAuxAssign(UBYTE g) const { return Flag(mGroups.mAssign, mGroups, g); }
    UWORD GetGroupAuxGain(UBYTE g) const { return Word(mGroups.mGain, mGroups, g); }
    UWORD GetGroupAuxPan(UBYTE g) const { return Word(mGroups.mPan, mGroups, g); }
    bool GetFXReturnAuxAssign(UBYTE r) const { return Flag(mFXReturns.mAssign, mFXReturns, r); }
    UWORD GetFXReturnAuxGain(UBYTE r) const { return Word(mFXReturns.mGain, mFXReturns, r); }
    UWORD GetFXReturnAuxPan(UBYTE r) const { return Word(mFXReturns.mPan, mFXReturns, r); }
    bool GetInputAuxPre(UBYTE i) const { return Flag(mInputs.mPre, mInputs, i); }
    void SetInputAuxAssign(bool on, UBYTE i) { SetAssign(mInputs, on, i); }
    void SetGroupAuxAssign(bool on, UBYTE g) { SetAssign(mGroups, on, g); }
    void SetFXReturnAuxAssign(bool on, UBYTE r) { SetAssign(mFXReturns, on, r); }
    void SetInputAuxGain(UWORD gain, UBYTE i) { SetGain(mInputs, gain, i); }
    void SetGroupAuxGain(UWORD gain, UBYTE g) { SetGain(mGroups, gain, g); }
    void SetFXReturnAuxGain(UWORD gain, UBYTE r) { SetGain(mFXReturns, gain, r); }
    void SetInputAuxPan(UWORD pan, UBYTE i) { SetPan(mInputs, pan, i); }
    void SetGroupAuxPan(UWORD pan, UBYTE g) { SetPan(mGroups, pan, g); }
    void SetFXReturnAuxPan(UWORD pan, UBYTE r) { SetPan(mFXReturns, pan, r); }
    void SetGlobalAssign(bool on);
    void SetGlobalPre(bool on);
    bool IsInputPan() const { return IsStereo() && mSelectedMix.mChannelStripType == INPUT_CHANNEL; }
    bool IsFXReturnPan() const { return IsStereo() && mSelectedMix.mChannelStripType == FX_RETURN_CHANNEL; }
    bool IsGroupPan() const;

private:
    void CreateAuxAssignments();
    void CreateFXSendAssignments();
    // The sends of the selected source, when an input, group or FX return within range is selected.
    const sSends* SelectedSource() const;
    static bool Flag(const bool* flags, const sSends& sends, UBYTE index) { return index < sends.mCount && flags[index]; }
    static UWORD Word(const UWORD* words, const sSends& sends, UBYTE index)
    {
        return index < sends.mCount ? words[index] : 0;
    }
    void SetAssign(const sSends& sends, bool on, UBYTE index);
    void SetPre(const sSends& sends, bool on, UBYTE index);
    void SetGain(const sSends& sends, UWORD gain, UBYTE index);
    void SetPan(const sSends& sends, UWORD pan, UBYTE index);
    bool ReceiveSend(const cJVNetMessage& message, const sSends& sends);
    bool IsThisStripSelected() const;
    void SetGroupFlags(const sSends& sends, bool assign, bool on);

    bool mIsFXSend;
    UBYTE mFXNumber = 0;
    UWORD mInputAuxGain[kNumberOfInputs];
    UWORD mInputAuxPan[kNumberOfInputs] = {};
    bool mInputAuxAssign[kNumberOfInputs] = {};
    bool mInputAuxPre[kNumberOfInputs] = {};
    UWORD mGroupAuxGain[kNumberOfGroups];
    UWORD mGroupAuxPan[kNumberOfGroups] = {};
    bool mGroupAuxAssign[kNumberOfGroups] = {};
    bool mGroupAuxPre[kNumberOfGroups] = {};
    UWORD mFXReturnAuxGain[kNumberOfFXReturnChannels];
    UWORD mFXReturnAuxPan[kNumberOfFXReturnChannels] = {};
    bool mFXReturnAuxAssign[kNumberOfFXReturnChannels] = {};
    bool mFXReturnAuxPre[kNumberOfFXReturnChannels] = {};
    bool mGlobalAssignState = false;
    bool mGlobalPreState = true;
    const sSends mInputs;
    const sSends mFXReturns;
    const sSends mGroups;
};
