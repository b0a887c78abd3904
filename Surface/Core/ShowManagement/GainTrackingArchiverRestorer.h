#pragma once

// "Gain Tracking Archiver Restorer": the gain-tracking flag of every digital
// attenuator, one per input (96) and one per mix that has one (groups, auxes,
// mains, matrices), kept as "GainTracking/GainTracking.dat" by input and mix
// number. The mix attenuators follow the mixer configuration, so the show
// file manager tells it of every new configuration: it drops the links of the
// old layout, links the new one and holds a restore back until every linked
// attenuator has sent its flag, so that a recall reaches the new layout.
// Made by the show file manager under the message-poll lock; messages,
// NewMixerConfiguration, Archive and Restore on the syscall thread. No lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

#include <array>

class cGainTrackingArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr const char* kName = "Gain Tracking Archiver Restorer";
    static constexpr const char* GAIN_TRACKING_SUBDIRECTORY = "GainTracking";
    static constexpr const char* GAIN_TRACKING_FILE_NAME = "GainTracking.dat";
    static constexpr int kNumberOfInputs = 96;
    static constexpr int kNumberOfMixes = 56;
    static constexpr UWORD kFirstInputMethod = 4096;
    static constexpr UWORD kFirstMixMethod = kFirstInputMethod + kNumberOfInputs;
    static constexpr UWORD kAttenuatorGainTracking = 4099;

    enum RestorerCurrentState : SLONG
    {
        InputChannelComplete = 1,
        MixChannelComplete = 2,
        WaitingForValues = 3,
        Ready = 4,
        Restoring = 6,
    };

    using tInputFlags = std::array<bool, kNumberOfInputs>;
    using tMixFlags = std::array<bool, kNumberOfMixes>;

    // enginePrefix: put in front of the engine's attenuator names.
    explicit cGainTrackingArchiverRestorer(const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    bool GetArchiveComplete() const override { return true; }
    bool GetRestoreComplete() const override { return mCurrentState == Ready; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    // The engine reported a mixer configuration, changed or not.
    void NewMixerConfiguration();

    // The file's text after its opening: false for a version other than 1; missing lines read as false.
    static bool ReadFile(QTextStream& stream, tInputFlags& inputs, tMixFlags& mixes);

    RestorerCurrentState GetCurrentState() const { return mCurrentState; }
    const tInputFlags& GetInputGainTracking() const { return mInputGainTracking; }
    const tMixFlags& GetMixGainTracking() const { return mMixGainTracking; }
    const tMixFlags& GetMixLinked() const { return mMixLinked; }

private:
    void CreateInputChannelAssignments();
    // The attenuator linked for mix n of configuration; empty when that mix is not linked.
    static QString MixAttenuatorName(const sMixerConfigurationSettings& configuration, int n);
    // Links every mix of configuration that has an attenuator.
    void CreateMixChannelAssignments(const sMixerConfigurationSettings& configuration);
    // Unlinks the mixes of previous whose attenuators next still has (the others went with their layout).
    void RemoveMixChannelAssignments(const sMixerConfigurationSettings& previous,
                                     const sMixerConfigurationSettings& next);
    void PerformRestore();
    void InitialiseGainTracking();
    void CheckState(RestorerCurrentState which);
    void SetCurrentState(RestorerCurrentState state) { mCurrentState = state; }
    void ResetInputChannelCounters();
    void ResetMixChannelCounters();
    void ResetMixChannelValues();
    void InformOtherObjectsOfNewSetting(UBYTE value, UWORD method);
    // Every linked flag to its attenuator, inputs first.
    void InformLinked();

    const QString mEnginePrefix;
    tInputFlags mInputGainTracking{};
    tInputFlags mInputLinked{};
    tMixFlags mMixGainTracking{};
    tMixFlags mMixLinked{};
    RestorerCurrentState mCurrentState = WaitingForValues;
    UBYTE mInputsReceived = 0;
    bool mInputsComplete = false;
    UBYTE mMixesReceived = 0;
    bool mMixesComplete = false;
    UBYTE mMixesNotLinked = 0;
    sMixerConfigurationSettings mMixerConfiguration;
    QDir mShowFolder;
    bool mRestorePending = false;
};
