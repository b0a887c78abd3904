#pragma once

// The surface strips of the main buses and of the matrices. A main strip
// shows the main mix unless a matrix, DCA, wedge or in-ear monitor is
// selected and carries the output balance of a stereo main. A matrix strip
// keeps which mixes, inputs and FX-return channels feed it, and its on and
// pre keys set all of them at once while it is the selected mix. Syscall
// thread only, no lock.
#include "Surface/Core/Strips/MixStrip.h"

class cStripMainChannel : public cMixStrip
{
public:
    static constexpr UWORD kNumberOfParameters = 523;

    cStripMainChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                      const sStripEngine& engine, const cChannelMapperBase* mapper,
                      const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cStripMainChannel() override;

    const char* GetStripClassName() const override { return "cStripMainChannel"; }
    sChannelStripKey GetMixChannelStrip() const override;
    bool GetMixLEDOn() const override;
    void TogglePre() override;
    void ToggleOn() override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    UWORD GetPanValue() const override;

private:
    void CreateMainAssignments();
};

class cStripMatrixChannel : public cMixStrip
{
public:
    static constexpr UWORD kNumberOfParameters = 523;
    static constexpr UBYTE kNumberOfSources = 96;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfFXReturnChannels = 32;
    static constexpr UWORD FIRST_MIX_ASSIGN = FIRST_MATRIX_ON;
    static constexpr UWORD FIRST_MIX_PRE = FIRST_MATRIX_PRE;
    static constexpr UWORD FIRST_INPUT_ASSIGN = 0x110B;
    static constexpr UWORD FIRST_INPUT_PRE = 0x116B;
    static constexpr UWORD FIRST_FX_RETURN_ASSIGN = 0x11CB;
    static constexpr UWORD FIRST_FX_RETURN_PRE = 0x11EB;

    cStripMatrixChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                        const sStripEngine& engine, const cChannelMapperBase* mapper,
                        const cKessrinStatusManager* expanders, cPortBSocketType* const* portBSocketTypes);
    ~cStripMatrixChannel() override;

    const char* GetStripClassName() const override { return "cStripMatrixChannel"; }
    void EntrypointMessage(cJVNetMessage& message) override;
    sChannelStripKey GetMixChannelStrip() const override;
    void TogglePre() override;
    void ToggleOn() override;
    bool GetOnIcon() const override;
    bool GetPreIcon() const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;

    void SetGlobalAssign(bool on);
    void SetGlobalPre(bool on);
    UBYTE GetNumberOfSourceMixes() const { return mNumberOfSourceMixes; }
    bool GetMixAssign(UBYTE i) const { return i < kNumberOfSources && mMixAssign[i]; }
    bool GetMixPre(UBYTE i) const { return i < kNumberOfSources && mMixPre[i]; }
    bool GetInputAssign(UBYTE j) const { return j < kNumberOfInputs && mInputAssign[j]; }
    bool GetInputPre(UBYTE j) const { return j < kNumberOfInputs && mInputPre[j]; }
    bool GetFXReturnAssign(UBYTE r) const { return r < kNumberOfFXReturnChannels && mFXReturnAssign[r]; }
    bool GetFXReturnPre(UBYTE r) const { return r < kNumberOfFXReturnChannels && mFXReturnPre[r]; }

private:
    void CreateMatrixChannelAssignments();
    bool IsThisStripSelected() const;
    // Sets every flag of one kind that differs, informing each.
    void SetAll(bool* flags, UBYTE count, UWORD firstMethod, bool on);

    bool mMixAssign[kNumberOfSources] = {};
    bool mMixPre[kNumberOfSources] = {};
    bool mInputAssign[kNumberOfInputs] = {};
    bool mInputPre[kNumberOfInputs] = {};
    bool mFXReturnAssign[kNumberOfFXReturnChannels] = {};
    bool mFXReturnPre[kNumberOfFXReturnChannels] = {};
    bool mGlobalAssignState = false;
    bool mGlobalPreState = true;
    UBYTE mNumberOfSourceMixes = 0;
};
