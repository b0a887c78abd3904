#pragma once

// One complete set of engine scene safes, published by family and by channel
// as net-object parameters: the global safes "Scene safe manager" (made by
// the audio core) and the five role safes "Role Scene Safe Manager %d" (made
// by the role manager). The audio core reads the set when it combines the
// filters of a recall. The set lives in non-volatile storage between two
// guard words, so it survives restarts; a fresh storage holds only the
// virtual-soundcheck safe. Its whole status travels as nine messages (a
// version byte, the seven family blocks, the mixer configuration).
// A role set takes its parameters only from this process or from a sender that
// a link put there (a role filter page's), never from a peer that subscribed
// itself. Created under the message-poll lock and owned by its creator;
// syscall thread only; no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;
class cVXIdentification;
struct sInputConfigurationSettings;

class cSceneSafeManager : public cNetObject
{
public:
    static constexpr const char* kGlobalName = "Scene safe manager";
    static constexpr const char* kRoleNameFormat = "Role Scene Safe Manager %d";
    static constexpr UWORD kNumberOfParameters = 628;
    static constexpr UWORD SENTINEL_BEGINNING = 5315;
    static constexpr UWORD SENTINEL_END = 7918;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr int kNumberOfStatusMessages = 9;

    // Parameters (method PARAMETER_BASE + parameter).
    static constexpr UWORD kFirstFamilyParameter = 1; // input .. other: the filter's parts 1..7
    static constexpr UWORD kOtherParameter = 7;
    static constexpr UWORD kFirstInputAllSafe = 8;
    static constexpr UWORD kFirstMixAllSafe = 104;
    static constexpr UWORD kFirstFXSendAllSafe = 160;
    static constexpr UWORD kFirstFXReturnAllSafe = 176;
    static constexpr UWORD kFirstDCAAllSafe = 208;
    static constexpr UWORD kFirstLocalPreamp = 232;
    static constexpr UWORD kFirstPZPortPreamp = 244;
    static constexpr UWORD kFirstPortBPreamp = 372; // slot 0, then slot 1 from 500
    static constexpr UWORD kNumberOfChannels = 224;
    static constexpr UWORD kNumberOfPreamps = kNumberOfParameters - kFirstLocalPreamp;

    // The identification gives the current mixer and input configurations;
    // without one, a configuration with no buses and mono inputs.
    cSceneSafeManager(const char* name, cNonVolatileStorageManager& storage,
                      const cVXIdentification* identification = nullptr);
    ~cSceneSafeManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Fits the set to the current mixer configuration; informs nobody.
    void NewMixerConfiguration();

    // From now on parameters are taken only from this process or from a linked sender: this
    // process's system builder notes its own links, and a link that another unit's builder made
    // here is noted as its request arrives. Writes from anyone else are traced and dropped.
    void TakeParametersOnlyFromLinks() { mLinkedSendersOnly = true; }

    // The all-safes switches of a channel (with its stereo partner), each
    // publishing the families it changed and then the channel flags.
    void SetInputChannelAllSceneSafe(UBYTE input, bool on);
    void SetMixChannelAllSafe(UBYTE mix, bool on);
    void SetFXSendChannelAllSafe(UBYTE fxSend, bool on);
    void SetFXReturnChannelAllSafe(UBYTE record, bool on);
    void SetDCAChannelAllSafe(UBYTE entry, bool on);
    // Preamp safes by socket: local 0..11, expander port 0..127, port-B 0..255
    // (slot 0 then slot 1); each publishes the other block.
    void SetPreampSafe(UBYTE socket, bool on);
    void SetKessrinPreampSafe(UBYTE socket, bool on);
    void SetPortBPlusKessrinPreampSafe(UWORD socket, bool on);

    // Recomputes the per-channel all-safes flags, informing each that changed.
    void UpdateAllChannelSafes();
    bool GetChannelAllSafe(UWORD channel) const { return channel < kNumberOfChannels && mChannelAllSafe[channel]; }

    const cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() const { return *mSafes; }
    // For the scene side, which sets the safes.
    cStageBoxSceneSafesOrRecallFilter& GetSceneSafes() { return *mSafes; }

private:
    const sMixerConfigurationSettings& CurrentMixerConfiguration() const;
    const sInputConfigurationSettings& CurrentInputConfiguration() const;
    bool IsInputStereoLeft(UBYTE input) const;

    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    bool SetStatusElement(const cJVNetMessage& message);
    // An inform-list request that another unit's builder sent for one of its objects makes that
    // object a sender of the parameter it is linked to; one a peer sent for itself does not.
    void NoteRemoteLink(const cJVNetMessage& message);
    bool IsTakenSender(const cJVNetMessage& message) const;
    // A block of exactly its family's length replaces that family.
    bool SetFamily(UWORD part, const cJVNetMessage& message);
    bool SetOtherSceneSafes(const cJVNetMessage& message);
    void SetAllSafeFromMessage(UWORD parameter, const cJVNetMessage& message);
    void SetPreampFromMessage(UWORD parameter, const cJVNetMessage& message);
    bool* PreampFlag(UWORD index);

    void InformFamily(UWORD part);
    void InformFamilies(std::initializer_list<UWORD> parts);
    void SendFamily(UWORD part, cJVNetMessage& message) const;
    UWORD AllSafeParameterOf(UWORD channel) const;
    bool ComputeChannelAllSafe(UWORD channel) const;

    // Routing into a mix from every record that can send to it.
    void SetMixAllRoutingSafe(UBYTE mix, bool on);
    void SetSendsToMix(UBYTE mix, bool on, bool groupMixesOnly);
    void SetMembership(UBYTE entry, bool on);

    cGuardedStorageBlock<cStageBoxSceneSafesOrRecallFilter> mSafes;
    const cVXIdentification* mIdentification;
    std::array<bool, kNumberOfChannels> mChannelAllSafe{};
    int mSetStatusStage = 0;
    bool mLinkedSendersOnly = false;
};
