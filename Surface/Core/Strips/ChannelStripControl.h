#pragma once

// The base of every surface strip type: a net object mirroring its
// channel's engine parameters (4096 to 4135), sending the user's moves back
// as those parameters, implementing the four listener interfaces, and
// fanning every change out to the bindings that show it. Created by the
// strip list under the message-poll lock; engine messages and binding calls
// arrive on the syscall thread; no lock of its own.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <array>
#include <optional>
#include <string>

#include <QObject>

class cBankSwitcherManager;
class cStageBoxDiscoveryObjectBase;

namespace nPanTypes
{
Q_NAMESPACE
// Which pan a strip's pan control adjusts.
enum ePanType : UBYTE
{
    None = 0,
    Main = 1,
    Aux = 2,
    StereoMatrix = 3,
    Input = 4,
    FXReturn = 5,
    Group = 6,
};
Q_ENUM_NS(ePanType)
} // namespace nPanTypes

nPanTypes::ePanType GetStripPanType(eChannelStripType stripType, bool stereo, eChannelStripType selectedType);

// What a strip reads of the engine: the name prefix and the configurations in force when it was
// made (the strip list rebuilds its strips on a new configuration). Taken from the engine's
// discovery object; a null one gives the in-process engine's empty prefix and empty configurations.
struct sStripEngine
{
    sStripEngine(const cStageBoxDiscoveryObjectBase* discovery); // NOLINT: the strips' callers pass the object
    sStripEngine(std::string prefix, const sMixerConfigurationSettings& mixer,
                 const sInputConfigurationSettings& input);

    std::string mPrefix;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
};

class cChannelStripControl : public cNetObject,
                             public cStripListenerRotaryInterface,
                             public cStripListenerSwitchesInterface,
                             public cStripListenerFaderInterface,
                             public cStripListenerChannelInterface
{
public:
    // How a send's number names its other end.
    enum eMixChannelType : UBYTE
    {
        MIX_INPUT = 0,
        MIX_FX_RETURN = 1,
        MIX_MIX = 2,
    };

    enum eParameter : UWORD
    {
        MAIN_GAIN = 0x1000,
        MAIN_ASSIGN = 0x1001,
        MAIN_MONO_ASSIGN = 0x1002,
        MAIN_MUTE = 0x1003,
        IMAGE_CONTROL_1 = 0x1004,
        IMAGE_CONTROL_2 = 0x1005,
        MAIN_LCR_MODE = 0x1006,
        MAIN_DIVERGENCE = 0x1007,
        MAIN_LFE_SEND = 0x1008,
        MAIN_NON_LFE_LEVEL = 0x1009,
        PEAK_LEFT = 0x100A,
        PEAK_RIGHT = 0x100B,
        PAFL = 0x100C,
        MUTED_BY_DCA = 0x100D,
        MAIN_SCENE_SAFE = 0x100E,
        FIRST_DCA_ASSIGN = 0x100F,
        WEDGE_ASSIGN = 0x101F,
        IEM_ASSIGN = 0x1020,
        PREAMP_GAIN = 0x1021,
        PREAMP_PAD = 0x1022,
        COLOUR = 0x1023,
        PREAMP_SCENE_SAFE = 0x1024,
        COMPRESSOR_THRESHOLD = 0x1025,
        COMPRESSOR_TYPE = 0x1026,
        MIX_LED = 0x1027,
    };
    static constexpr UBYTE kNumberOfDCAs = 16;
    static constexpr UWORD kLastBaseParameter = MIX_LED;
    // The surface's strips of a type: the numbers below this exist; 0 for a type the surface does not
    // know (above 17); 255 for the types with no count of their own (unused, wedge, IEM, PAFL).
    static UBYTE GetNumberOfStrips(eChannelStripType type);
    // A known type and a number within its count; else a trace naming who asked, and false.
    static bool IsStripKeyValid(sChannelStripKey key, const char* who);

    cChannelStripControl(const char* name, UWORD parameters, bool tickScan, sChannelStripKey key,
                         cBankSwitcherManager* manager, const sStripEngine& engine);
    ~cChannelStripControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    virtual const char* GetStripClassName() const = 0;

    // Channel listener.
    void SelectMixChannel(sChannelStripKey key, UBYTE mixNumber) override;
    sChannelStripKey GetChannelStrip() const override { return mKey; }
    sChannelStripKey GetMixChannelStrip() const override { return mSelectedMix; }
    bool IsPeakingLeft() const override { return mPeakLeft; }
    bool IsPeakingRight() const override { return mPeakRight; }
    bool IsPeaking() const override { return mPeakLeft || mPeakRight; }

    virtual void ChannelColoursChanged() {}
    virtual void CreatePAFLAssignments(UBYTE, UBYTE) {}
    virtual bool HasGate() const { return false; }
    virtual bool HasCompressor() const { return false; }
    virtual bool HasPEQ(UBYTE) const { return false; }
    virtual bool HasGEQ() const { return false; }

    // Rotary listener.
    void NewRotaryMode(UBYTE row) override;

    // Switches listener.
    bool IsMuted() const override { return mMainMute; }
    bool IsPAFLd() const override { return mPAFL; }
    bool IsMutedByDCA() const override { return mMutedByDCA; }
    bool GetMixLEDOn() const override;
    bool IsStereo() const override { return mStereo; }
    bool GetInDCAGroup() const override { return mInDCAGroup; }
    bool GetAMMInputActive() const override { return false; }
    bool GetSafeIcon() const override { return mMainSceneSafe && mPreAmpSceneSafe; }
    void SurfaceMute(bool on, cStripListenerSwitches* origin) override;
    void SurfacePAFL(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMix(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMixAssign(cStripListenerSwitches* origin) override { ToggleOn(); }

    // Fader listener.
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void NoSendsOnFadersChanged(eFaderType type) override;
    tResetValues ResetValues() const override;

    virtual void TogglePre() {}
    virtual void ToggleOn() {}
    virtual void UpdateMainOn() {}

    // Values the strips and their tests read.
    UBYTE GetMixNumber() const { return mMixNumber; }
    UBYTE GetSelectedMixNumber() const { return mSelectedMixNumber; }
    sChannelStripKey GetSelectedMix() const { return mSelectedMix; }
    UWORD GetMainGain() const { return mMainGain; }
    bool GetMainAssign() const { return mMainAssign; }
    bool GetMainMonoAssign() const { return mMainMonoAssign; }
    UWORD GetImageControl1() const { return mImageControl1; }
    UBYTE GetMainLCRMode() const { return mLCRMode; }
    UBYTE GetMainDivergence() const { return mDivergence; }
    UWORD GetPreAmp() const { return mPreAmp; }
    bool GetPreAmpPad() const { return mPreAmpPad; }
    bool HasAnaloguePreAmp() const { return mAnaloguePreAmp; }
    bool HasNoPreAmpSource() const { return mNoPreAmpSource; }
    UBYTE GetColour() const { return mColour; }
    bool GetWedgeAssign() const { return mWedgeAssign; }
    bool GetIEMAssign() const { return mIEMAssign; }
    bool GetDCAAssign(UBYTE dca) const { return dca < kNumberOfDCAs && mDCAAssign[dca]; }
    UWORD GetImageControl2() const { return mImageControl2; }
    UWORD GetMainLFESend() const { return mLFESend; }
    UWORD GetMainNonLFELevel() const { return mNonLFELevel; }
    UWORD GetHPFFrequency() const { return mHPFFrequency; }
    bool GetMainSceneSafe() const { return mMainSceneSafe; }
    bool GetPreAmpSceneSafe() const { return mPreAmpSceneSafe; }
    UBYTE GetCompressorType() const { return mCompressorType; }
    UBYTE GetSecondMixNumber() const { return mSecondMixNumber; }

    void SetMainGain(UWORD gain);
    void SetImageControl1(UWORD pan);
    void SetMainPan(UWORD pan) { SetImageControl1(pan); }
    void SetImageControl2(UWORD value);
    void SetMainLCRMode(UBYTE mode);
    void SetMainDivergence(UWORD divergence);
    void SetMainLFESend(UWORD level);
    void SetMainNonLFELevel(UWORD level);
    void SetPreAmp(UWORD gain);
    void SetMainAssign(bool on);
    void SetMainMonoAssign(bool on);
    void SetDCAAssign(bool on, UBYTE dca);
    void SetWedgeAssign(bool on);
    void SetIEMAssign(bool on);
    void SendMixLEDMessage(bool on);
    bool UsingMainMonoAssign(UBYTE mainNumber) const;

    // The engine's side of the base parameters. EntrypointMessage uses them for 4096..4135; the strip
    // types call them for parameters of their own. A message too short for its value is traced and
    // changes nothing.
    void StageBoxNewMainGain(const cJVNetMessage& message);
    void StageBoxNewMainOn(const cJVNetMessage& message);
    void StageBoxNewMainMonoOn(const cJVNetMessage& message);
    void StageBoxNewMainMute(const cJVNetMessage& message);
    void StageBoxNewPAFL(const cJVNetMessage& message);
    void StageBoxNewDCAMuted(const cJVNetMessage& message);
    void StageBoxNewImageControl1(const cJVNetMessage& message);
    void StageBoxNewImageControl2(const cJVNetMessage& message);
    void StageBoxNewMainLCRMode(const cJVNetMessage& message);
    void StageBoxNewMainDivergence(const cJVNetMessage& message);
    void StageBoxNewMainLFESend(const cJVNetMessage& message);
    void StageBoxNewMainNonLFELevel(const cJVNetMessage& message);
    void StageBoxNewHPFFrequency(const cJVNetMessage& message);
    void StageBoxNewCompressorType(const cJVNetMessage& message);
    void StageBoxNewPeakMeterValueMonoLeft(const cJVNetMessage& message);
    void StageBoxNewPeakMeterValueRight(const cJVNetMessage& message);
    void StageBoxNewColour(const cJVNetMessage& message);
    void StageBoxNewMainSceneSafe(bool on) { mMainSceneSafe = on; }
    void StageBoxNewPreAmpSceneSafe(bool on) { mPreAmpSceneSafe = on; }
    // A DCA beyond the 16 is traced and changes nothing.
    void StageBoxNewDCAGroupOn(UBYTE dca, bool on);
    void StageBoxNewWedgeOnSwitch(bool on);
    void StageBoxNewIEMOnSwitch(bool on);

    // Filled in by the strip types that show these.
    virtual void UpdateMixOnAndSafeIcon() {}
    virtual void SceneSafeAssignChanged() {}
    virtual void TalkbackAssignChanged() {}
    virtual void FreezeAssignOff() {}

protected:
    void ToggleMainOn();
    void ToggleDCAOn();
    void ToggleWedgeOn();
    void ToggleIEMOn();

    eChannelStripType GetMixType(UBYTE mixNumber) const;
    bool IsCurrentMix(UBYTE number, eMixChannelType kind) const;
    bool IsRotarySendIsValid(UBYTE row, UBYTE busNumber) const;
    void UpdateGainControls(UWORD value, UBYTE number, eMixChannelType kind);
    void UpdatePanControls(UWORD value, UBYTE number, eMixChannelType kind);
    void LinkIOCardSceneSafe(const char* prefix, const char* objectName, UWORD base, UBYTE socket, UBYTE remove);

    nRotaryMode::eRotaryMode RowMode(UBYTE row) const;
    sChannelStripKey RowTarget(UBYTE row) const;
    // Every row in that function gets the value (no origin) or, with origin, every other rotary of it.
    void MoveRotaries(nRotaryMode::eRotaryMode mode, UWORD value, cStripListenerRotary* origin = nullptr);
    // Every row in that function shows its state afresh.
    void RefreshRotaries(nRotaryMode::eRotaryMode mode);
    bool HasPermission(nPermissions::eUserPermissions permission) const;
    void PermissionBlocked();
    // True when the permission is held; else the user is told and false.
    bool CheckPermission(nPermissions::eUserPermissions permission);
    eRGBLEDColours ChannelColour(sChannelStripKey key) const;
    bool IsFollowPanOn(UBYTE mix) const;
    void SendPanInhibited();

    void InformBool(UWORD method, bool value) { InformParameterUBYTE(method, value ? 1 : 0); }
    void InformWord(UWORD method, UWORD value) { InformParameterUWORD(method, value); }
    // Queues one link from an engine object (behind the engine prefix) to this strip.
    void LinkFromEngine(const std::string& object, UWORD objectMethod, UWORD ownMethod, bool bothWays,
                        bool currentValue = true, bool remove = false);
    void LinkToEngine(UWORD ownMethod, const std::string& object, UWORD objectMethod, bool bothWays,
                      bool currentValue, bool remove);
    // True when the message holds length bytes; else a trace and false.
    bool HasLength(const cJVNetMessage& message, UWORD length) const;

    cBankSwitcherManager* const mBankSwitcherManager;
    const sStripEngine mEngine;
    sChannelStripKey mKey;
    UBYTE mMixNumber = 0;
    UBYTE mSecondMixNumber = 0;
    sChannelStripKey mSelectedMix;
    UBYTE mSelectedMixNumber = 0;
    UBYTE mColour = 0;
    bool mStereo = false;
    UWORD mMainGain = 0;
    bool mMainAssign = false;
    bool mMainMonoAssign = false;
    bool mMainMute = false;
    UWORD mImageControl1 = 0;
    UWORD mImageControl2 = 0;
    UBYTE mLCRMode = 0;
    UBYTE mDivergence = 0;
    UWORD mLFESend = 0;
    UWORD mNonLFELevel = 0;
    UWORD mHPFFrequency = 0;
    bool mMainSceneSafe = false;
    bool mPreAmpSceneSafe = true;
    bool mPAFL = false;
    bool mDCAAssign[kNumberOfDCAs] = {};
    bool mInDCAGroup = false;
    bool mMutedByDCA = false;
    bool mWedgeAssign = false;
    bool mIEMAssign = false;
    UWORD mPreAmp = 0;
    bool mPreAmpPad = false;
    UWORD mDirectOutLevel = 0;
    bool mPeakLeft = false;
    bool mPeakRight = false;
    UBYTE mCompressorType = 0;
    // The preamp-source flags: the source has an analogue (mic) preamp, the source's socket has
    // a scene safe, no preamp source at all.
    bool mAnaloguePreAmp = false;
    bool mSocketSceneSafe = false;
    bool mNoPreAmpSource = true;

private:
    typedef void (cChannelStripControl::*tEngineHandler)(const cJVNetMessage&);
    typedef std::array<tEngineHandler, kLastBaseParameter - MAIN_GAIN + 1> tEngineHandlers;
    static const tEngineHandlers& EngineHandlers();

    // The value at the start of a message, when it holds one; else a trace and false.
    bool ReadWord(const cJVNetMessage& message, UWORD& value) const;
    bool ReadByte(const cJVNetMessage& message, UBYTE& value) const;
    bool ReadFlag(const cJVNetMessage& message, bool& on) const;
    void StageBoxNewDCAAssign(const cJVNetMessage& message);
    void StageBoxNewWedgeAssign(const cJVNetMessage& message);
    void StageBoxNewIEMAssign(const cJVNetMessage& message);
    void StageBoxNewMainSceneSafeMessage(const cJVNetMessage& message);
    void StageBoxNewPreAmpSceneSafeMessage(const cJVNetMessage& message);
    void UpdateMemberOfDCAGroup();
    std::optional<sChannelStripKey> KeyOfSend(UBYTE number, eMixChannelType kind) const;
    bool MatchesMix(const std::optional<sChannelStripKey>& key) const;
};
