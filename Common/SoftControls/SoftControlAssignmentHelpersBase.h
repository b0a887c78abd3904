#pragma once

// Turns a channel strip's key into the engine object and parameter that carry
// one of its properties (mute, level, pan, PAFL, sends, talkback assign) under
// the current mixer and input configurations, and says which keys and sends
// exist. Every refusal is an answer (false, 0 or an empty name) and, unless
// quiet, an error trace. Used on the syscall thread by the soft controls and
// the controller managers; owned by its manager; no lock.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cSoftControlAssignmentHelpersBase
{
public:
    // Buffers handed to the name getters hold at least this many characters.
    static constexpr int kNameLength = 128;
    static constexpr int kPrefixLength = 64;
    // FX returns 16 and above would address other blocks of "FX Return Mixer".
    static constexpr UBYTE kNumberOfFXReturns = 16;
    static constexpr UBYTE kNumberOfFXUnits = 16;

    cSoftControlAssignmentHelpersBase(const sMixerConfigurationSettings& mixer,
                                      const sInputConfigurationSettings& input, const char* ownerPrefix,
                                      const char* enginePrefix, bool quiet);
    virtual ~cSoftControlAssignmentHelpersBase() = default;

    void MixerConfigurationChanged(const sMixerConfigurationSettings& mixer);
    void InputConfigurationChanged(const sInputConfigurationSettings& input);
    void AssignDefaultMixChannel();

    bool ChannelExists(sChannelStripKey key) const;
    sChannelStripKey AdjustChannelStripKey(sChannelStripKey key) const;
    UBYTE AdjustInputNumber(UBYTE input) const;
    UWORD GetChannelParameterOffset(sChannelStripKey key) const;
    UBYTE GetMixChannelNumber(sChannelStripKey key) const;
    bool IsMixChannel(sChannelStripKey key) const;
    bool MixChannelExists(sChannelStripKey key) const;

    void GetNetObjectName(char* name, sChannelStripKey key, bool matrixProxy) const;
    void GetMuteNetObjectName(char* name, sChannelStripKey key) const { GetNetObjectName(name, key, false); }
    void GetPAFLNetObjectName(char* name, sChannelStripKey key) const { GetNetObjectName(name, key, false); }
    void GetGainNetObjectName(char* name, sChannelStripKey key) const { GetNetObjectName(name, key, false); }
    void GetPanNetObjectName(char* name, sChannelStripKey key) const { GetNetObjectName(name, key, false); }
    void GetFaderIndicatorNetObjectName(char* name, sChannelStripKey key) const
    {
        GetNetObjectName(name, key, false);
    }
    void GetSendGainNetObjectName(char* name, sChannelStripKey sending, sChannelStripKey receiving) const;
    void GetSendPanNetObjectName(char* name, sChannelStripKey sending, sChannelStripKey receiving) const;
    void GetSendOnNetObjectName(char* name, sChannelStripKey sending, sChannelStripKey receiving) const;
    void GetTalkbackAssignNetObjectName(char* name, sChannelStripKey key) const;
    void GetTalkbackGroupNetObjectName(char* name) const;
    void GetFXUnitNetObjectName(char* name, UBYTE unit) const;
    void GetZerodBNetObjectName(char* name) const;

    UWORD GetMuteParameter(sChannelStripKey key) const;
    UWORD GetGainParameter(sChannelStripKey key) const;
    UWORD GetPanParameter(sChannelStripKey key) const;
    UWORD GetPAFLParameter(sChannelStripKey key, UBYTE paflNumber) const;
    UWORD GetTalkbackAssignParameter(sChannelStripKey key) const;
    UWORD GetSendGainParameter(sChannelStripKey sending, sChannelStripKey receiving) const;
    UWORD GetSendPanParameter(sChannelStripKey sending, sChannelStripKey receiving) const;
    UWORD GetSendOnParameter(sChannelStripKey sending, sChannelStripKey receiving) const;

    bool IsSendGainConfigurationValid(sChannelStripKey sending, sChannelStripKey receiving) const;
    bool IsSendAssignConfigurationValid(sChannelStripKey sending, sChannelStripKey receiving) const;
    bool IsValidTalkbackAssignChannel(sChannelStripKey key) const;

    sChannelStripKey GetDefaultMixChannel() const { return mDefaultMixChannel; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const char* GetOwnerPrefix() const { return mOwnerPrefix; }
    const char* GetEnginePrefix() const { return mEnginePrefix; }

protected:
    bool IsQuiet() const { return mQuiet; }
    // The FX number of an FX send: mono sends first.
    UBYTE GetFXNumber(sChannelStripKey key) const;

private:
    void WriteEngineName(char* name, const char* object) const;
    UWORD SendOnToMain(sChannelStripKey sending, sChannelStripKey receiving) const;
    UWORD SendOnToMonitor(sChannelStripKey sending, sChannelStripKey receiving, UWORD input, UWORD mix, UWORD fx,
                          UWORD fxReturn) const;
    UWORD SendOnToDCA(sChannelStripKey sending, sChannelStripKey receiving) const;
    UWORD SendOnToMix(sChannelStripKey sending, sChannelStripKey receiving) const;
    // The first methods of one kind of send parameter (level or pan), by sender and receiver.
    struct sSendBlocks
    {
        UWORD mInputToMatrix;
        UWORD mInputToMix;
        UWORD mReturnToMatrix;
        UWORD mReturnToMix;
        UWORD mMixToMatrix;
        UWORD mMixToMix;
    };
    // For a send the configuration has already checked.
    UWORD SendParameter(sChannelStripKey sending, sChannelStripKey receiving, const sSendBlocks& blocks) const;

    sChannelStripKey mDefaultMixChannel;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    char mOwnerPrefix[kPrefixLength] = "";
    char mEnginePrefix[kPrefixLength] = "";
    bool mQuiet;
};
