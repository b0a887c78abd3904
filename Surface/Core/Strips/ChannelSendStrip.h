#pragma once

// What the input and FX return strips share: the channel's sends to every
// group, aux, FX send and matrix (assign, on, pre, level, pan, by mix
// number), their engine messages, the follow-pan rule, and the controls that
// show the selected mix's send (send rotaries, the sends-on-faders fader, the
// on and pre keys). Each strip names its parameter numbers and links. Syscall
// thread only, no lock.
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <array>
#include <cstddef>
#include <vector>

// One of a mixer's per-channel parameters (its method for the first channel)
// and the strip's own method that mirrors it.
struct sChannelLink
{
    UWORD mEngine;
    UWORD mOwn;
    bool mBothWays;
};

class cChannelSendStrip : public cChannelStripControl
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    enum eSendBlock : UBYTE
    {
        GROUP_ASSIGN,
        AUX_ON,
        AUX_PRE,
        AUX_LEVEL,
        AUX_PAN,
        MATRIX_ON,
        MATRIX_PRE,
        MATRIX_LEVEL,
        MATRIX_PAN,
        kNumberOfSendBlocks,
    };
    // The first method of each block, in block order.
    typedef std::array<UWORD, kNumberOfSendBlocks> tSendMethods;

    cChannelSendStrip(const char* name, UWORD parameters, sChannelStripKey key, cBankSwitcherManager* manager,
                      const sStripEngine& engine, const tSendMethods& methods);

    bool GetGroupAssign(UBYTE m) const { return Send(GROUP_ASSIGN, m) != 0; }
    bool GetAuxAssign(UBYTE m) const { return Send(AUX_ON, m) != 0; }
    bool GetAuxPre(UBYTE m) const { return Send(AUX_PRE, m) != 0; }
    UWORD GetAuxGain(UBYTE m) const { return Send(AUX_LEVEL, m); }
    UWORD GetAuxPan(UBYTE m) const { return Send(AUX_PAN, m); }
    bool GetMatrixAssign(UBYTE m) const { return Send(MATRIX_ON, m) != 0; }
    bool GetMatrixPre(UBYTE m) const { return Send(MATRIX_PRE, m) != 0; }
    UWORD GetMatrixGain(UBYTE m) const { return Send(MATRIX_LEVEL, m); }
    UWORD GetMatrixPan(UBYTE m) const { return Send(MATRIX_PAN, m); }
    UWORD SendMethod(eSendBlock block, UBYTE m) const { return UWORD(mSendMethods[block] + m); }

    // Each does nothing for a mix number beyond the 56; the flags nothing when unchanged.
    void SetGroupAssign(bool on, UBYTE m) { SetFlag(GROUP_ASSIGN, on, m); }
    void SetAuxAssign(bool on, UBYTE m) { SetFlag(AUX_ON, on, m); }
    void SetMatrixAssign(bool on, UBYTE m) { SetFlag(MATRIX_ON, on, m); }
    void SetAuxGain(UWORD gain, UBYTE m) { SetLevel(AUX_LEVEL, gain, m); }
    void SetMatrixGain(UWORD gain, UBYTE m) { SetLevel(MATRIX_LEVEL, gain, m); }
    // Refused while follow-pan is on for the mix: the user is told, and the kept pan is sent again
    // so every control returns to it.
    void SetAuxPan(UWORD pan, UBYTE m) { SetPan(AUX_PAN, pan, m); }
    void SetMatrixPan(UWORD pan, UBYTE m) { SetPan(MATRIX_PAN, pan, m); }

    // The pan the strip's pan control adjusts, by its pan type; 0 for none.
    UWORD GetPanValue() const;
    bool IsMatrixPan() const { return mSelectedMix.mChannelStripType == STEREO_MATRIX_CHANNEL; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void TogglePre() override;
    void UpdateMainOn() override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;

protected:
    static constexpr UWORD kLevelMinimum = 0x5800;
    static constexpr UWORD kLevelMaximum = 0x8A00;
    static constexpr UWORD kPanMaximum = 74;

    // Links each of the mixer's per-channel parameters, at the channel, to the strip.
    template <size_t N>
    void LinkChannelParameters(const std::string& object, const sChannelLink (&links)[N], UWORD channel,
                               bool remove)
    {
        for (const sChannelLink& link : links)
        {
            LinkFromEngine(object, UWORD(link.mEngine + channel), link.mOwn, link.mBothWays, true, remove);
        }
    }

    UWORD Send(eSendBlock block, UBYTE m) const { return m < kNumberOfMixes ? mSends[block][m] : UWORD(0); }
    void SetFlag(eSendBlock block, bool on, UBYTE m);
    void SetLevel(eSendBlock block, UWORD level, UBYTE m);
    void SetPan(eSendBlock block, UWORD pan, UBYTE m);

    // The mix numbers the configuration's sends use, in the order the links walk them.
    struct sMixWalk
    {
        std::vector<UBYTE> mGroups;
        std::vector<UBYTE> mMonoAuxes;
        std::vector<UBYTE> mStereoAuxes;
        std::vector<UBYTE> mMonoMatrices;
        std::vector<UBYTE> mStereoMatrices;
    };
    sMixWalk WalkMixes() const;

    // The send block the selected mix shows on send controls: aux level for selected types 4 to 7,
    // matrix level for 9 and 10; false for the others.
    bool SelectedLevelBlock(eSendBlock& block) const;
    // The level the row's mix key names, with the block it lives in; false when the key names no mix.
    bool RowSend(UBYTE row, eSendBlock& block, UBYTE& m) const;
    nPanTypes::ePanType PanType() const;

    // Rotary states and actions both strips share; false when the row's mode is not one of them.
    bool SharedRotaryState(UBYTE row, tRotaryState& state, bool panIsBalance) const;
    void SurfaceSendOnRotaries(UWORD value);
    void SurfaceSendLevel(UBYTE row, UWORD value);
    void SurfacePan(UWORD value);
    void SurfaceDivergence(UBYTE row, UWORD value, cStripListenerRotary* origin);
    // Stores a fader's level as the selected mix's send.
    void SurfaceSendFader(UWORD level);
    tFaderState SharedFaderState(eFaderType type) const;
    // The on key by the selected mix type; permissions checked here.
    void ToggleSelectedOn();

    static sRotaryState LevelState(UWORD value, eRGBLEDColours colour, nChannelLCD::eChannelRotaryType type);
    static sFaderState LevelFader(UWORD value);

private:
    bool FindSend(UWORD method, eSendBlock& block, UBYTE& m) const;
    void ReceiveSend(const cJVNetMessage& message, eSendBlock block, UBYTE m);
    bool MainOnIcon() const;

    const tSendMethods mSendMethods;
    std::array<std::array<UWORD, kNumberOfMixes>, kNumberOfSendBlocks> mSends{};
};
