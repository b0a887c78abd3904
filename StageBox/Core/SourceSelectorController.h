#pragma once

// One of the twenty source selectors ("Source Select Controller %02d"): feeds
// one aux or matrix output from a list of up to 20 sources (inputs, groups,
// auxes, mains), one selected at a time. The selected source's send to the
// output goes to its stored level and every other source's to off, with
// optional fades stepped on every fourth tick, through two-way links to the
// send-level parameters of the input and mix mixers. The audio core creates
// and deletes the twenty under the message-poll lock; otherwise syscall
// thread only (messages and ticks); no lock. The engine's identification
// (gVXIdentification) supplies the configurations it copies.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/GainXFade.h"

#include <cstddef>

// A source's name (up to 8 characters and a NUL) and colour.
struct sSourceSelectorLabel
{
    static constexpr int kNameLength = 8;

    char mName[kNameLength + 1];
    UBYTE mColour;
};
static_assert(sizeof(sSourceSelectorLabel) == 10, "9 characters and a colour");

// The controller's settings, as they lie in non-volatile storage between the guards.
struct sSourceSelectorControllerSettings
{
    static constexpr int kNumberOfSources = 20;

    sChannelStripKey mOutputChannel;
    sChannelStripKey mSources[kNumberOfSources];
    // Engine gains.
    SWORD mSourceLevels[kNumberOfSources];
    // In 1/256 s.
    UWORD mFadeInTime;
    UWORD mFadeOutTime;
    UBYTE mSelectedSource;
    sSourceSelectorLabel mLabels[kNumberOfSources];
};
static_assert(offsetof(sSourceSelectorControllerSettings, mSources) == 8, "fixed layout");
static_assert(offsetof(sSourceSelectorControllerSettings, mSourceLevels) == 168, "fixed layout");
static_assert(offsetof(sSourceSelectorControllerSettings, mFadeInTime) == 208, "fixed layout");
static_assert(offsetof(sSourceSelectorControllerSettings, mFadeOutTime) == 210, "fixed layout");
static_assert(offsetof(sSourceSelectorControllerSettings, mSelectedSource) == 212, "fixed layout");
static_assert(offsetof(sSourceSelectorControllerSettings, mLabels) == 213, "fixed layout");

// The status of a controller, 288 bytes, words big-endian: version 1, output
// type and number, 20 × (source type, number), 20 levels (engine gains), fade
// in, fade out, selected source, 20 names of 9 bytes, 20 colours.
constexpr UBYTE kSourceSelectorControllerStatusVersion = 1;
constexpr UWORD kSourceSelectorControllerStatusLength = 288;

// Appends the status, version first.
void WriteSourceSelectorControllerStatus(const sSourceSelectorControllerSettings& settings, cJVNetMessage& message);
// Reads a status from the start of the message's data; every name comes out
// NUL-terminated. Another version or a status too short is traced and gives
// false; settings is then untouched.
bool ReadSourceSelectorControllerStatus(const cJVNetMessage& message, sSourceSelectorControllerSettings& settings);

class cSourceSelectorController : public cNetObject
{
public:
    static constexpr int kNumberOfControllers = 20;
    static constexpr int kNumberOfSources = sSourceSelectorControllerSettings::kNumberOfSources;
    static constexpr UWORD kNumberOfParameters = 86;
    // Controller number 1 to 20.
    static constexpr const char* kNameFormat = "Source Select Controller %02d";

    // The parameters; i is the source, 0..19.
    static constexpr UWORD SOURCES = PARAMETER_BASE + 0x00;           // 40 bytes: per source type, number
    static constexpr UWORD OUTPUT_CHANNEL = PARAMETER_BASE + 0x01;    // 2 bytes: type, number
    static constexpr UWORD SOURCE_LEVEL = PARAMETER_BASE + 0x02;      // + i, UWORD gain
    static constexpr UWORD SOURCE_NAME = PARAMETER_BASE + 0x16;       // + i, 9 bytes
    static constexpr UWORD SOURCE_COLOUR = PARAMETER_BASE + 0x2A;     // + i, UBYTE
    static constexpr UWORD FADE_IN_TIME = PARAMETER_BASE + 0x3E;      // UWORD, 1/256 s
    static constexpr UWORD FADE_OUT_TIME = PARAMETER_BASE + 0x3F;     // UWORD, 1/256 s
    static constexpr UWORD NUMBER_OF_SOURCES = PARAMETER_BASE + 0x40; // UBYTE, informed only
    static constexpr UWORD SELECTED_SOURCE = PARAMETER_BASE + 0x41;   // UBYTE
    static constexpr UWORD SEND_GAIN = PARAMETER_BASE + 0x42;         // + i, UWORD gain: the present send
    static constexpr UWORD END_OF_PARAMETERS = PARAMETER_BASE + kNumberOfParameters;
    static constexpr UWORD kSourcesLength = 2 * kNumberOfSources;
    static constexpr UWORD kOutputChannelLength = 2;
    static constexpr UWORD kNameMessageLength = sSourceSelectorLabel::kNameLength + 1;

    static constexpr UWORD kBeginGuard = 0xD5AD;
    static constexpr UWORD kEndGuard = 0x4BAC;
    // Ramps step on every fourth tick.
    static constexpr UBYTE kRampDivider = 4;

    // The send-level parameters the links reach: block + 56 × source + output mix number.
    static constexpr const char* kInputMixerName = "Input Mixer";
    static constexpr const char* kInputToMatrixProxyName = "Input to Matrix Proxy";
    static constexpr const char* kMixMixerName = "Mix Mixer";
    static constexpr UWORD kMixMixerGroupToAuxGain = 0x36F0;
    static constexpr UWORD kMixMixerToMatrixGain = 0x67F0;
    static constexpr UBYTE kMixesPerSource = 56;

    // Takes its storage (defaults on bad guards), copies the engine's
    // configurations, sets the present sends from the selection at once and
    // makes its links.
    cSourceSelectorController(const char* name, cNonVolatileStorageManager& storage);
    ~cSourceSelectorController() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    // Sends the present value of 0x1000..0x1055 to a newly linked subscriber.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Selects a source: its send goes to its level, the others' to off, each
    // over its fade time or at once.
    void SetSource(UBYTE source);
    // Counts the entries that are not empty; a selection past them goes back to 0.
    void UpdateNumberOfSources();
    // Makes (or removes) one two-way link per usable source.
    void CreateAssignments(bool remove);

    // Answers the asker with M_REPLY_OK and the status.
    void GetStatus(const cJVNetMessage& request);
    // Applies a status; false, with nothing changed and the links as they
    // were, for a status that is refused.
    bool SetStatus(const cJVNetMessage& message);
    // The full status unless tracking is on and nothing changed (then M_REPLY_FAIL).
    void UpdateCurrentStore(const cJVNetMessage& request);
    // Tracking from byte 0; clears the changed flag. A message without data is refused.
    bool SetTrackingChanges(const cJVNetMessage& message);

    // The engine's configurations have changed: the links are made again.
    void NewMixerConfiguration();
    void NewInputStereoConfiguration();
    // Removes the right-hand inputs of stereo pairs from the list; true when any went.
    bool CheckForAndRemoveStereoRHS();

    // The store steps of 0x1000 and 0x1001, without the links or passing
    // anything on; false for a message too short.
    bool SetSourceSelectSources(const cJVNetMessage& message);
    bool SetSourceSelectOutputChannel(const cJVNetMessage& message);
    // Stores without informing; an index past the last source is refused.
    bool StoreChannelName(UBYTE index, const char* name);
    bool StoreChannelColour(UBYTE index, UBYTE colour);
    // Tells 0x1042 + index the present send gain.
    void SendLevel(UBYTE index);

    // Set by the audio core from the engine's other recall filters: a scene
    // recall that honours safes then leaves the controller alone.
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }
    bool GetRecallFilter() const { return mRecallFilter; }

    // The name of controller number 1..20.
    static void FormatName(char* name, size_t size, int number);

    const sSourceSelectorControllerSettings& GetSettings() const { return *mSettings; }
    UBYTE GetNumberOfSources() const { return mNumberOfSources; }
    const sGainXFade& GetSendGain(UBYTE source) const { return mSendGains[source % kNumberOfSources]; }
    bool IsRampRunning() const { return mRampRunning; }
    UBYTE GetRampStepCount() const { return mRampStepCount; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sIPStereoConfigurationData& GetInputStereoConfiguration() const { return mInputStereoConfiguration; }

private:
    // A link's far end: destination path and parameter; null path for none.
    struct sAssignment
    {
        const char* mDestination;
        UWORD mParameter;
    };
    sAssignment GetAssignment(int source, UBYTE outputMix, bool outputIsMatrix) const;
    // Whether a source entry is an input that is the right side of a stereo pair.
    bool IsStereoRHSInput(const sChannelStripKey& key) const;
    void CopyEngineMixerConfiguration();
    void CopyEngineInputStereoConfiguration();
    void LoadDefaults();
    // The store step of 0x1000 alone.
    void StoreSources(const cJVNetMessage& message);

    // The value of a parameter as its messages carry it.
    void AppendParameterValue(UWORD method, cJVNetMessage& message) const;
    void InformParameter(UWORD method);
    void InformParameters(UWORD first, int count);
    void ReplyStatus(const cJVNetMessage& request);

    bool mRecallFilter = false;
    sMixerConfigurationSettings mMixerConfiguration;
    sIPStereoConfigurationData mInputStereoConfiguration;
    UBYTE mNumberOfSources = 0;
    // The present send gain of each source to the output.
    sGainXFade mSendGains[kNumberOfSources];
    bool mRampRunning = false;
    UBYTE mRampStepCount = kRampDivider;
    bool mTrackingChanges = false;
    bool mChanged = false;
    cJVNetMessage mMessage;
    cGuardedStorageBlock<sSourceSelectorControllerSettings> mSettings;
};
