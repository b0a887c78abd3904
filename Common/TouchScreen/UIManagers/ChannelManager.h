#pragma once

// The touch screen's channel model: one cChannel per strip the engine can
// have, listed as far as the engine's mixer configuration has them. Names and
// colours mirror the engine's name and colour managers and the stereo input
// pairs its input configuration, through links made with the system builder
// that send the current values at once; a name or colour set here goes back
// over the same two-way links.
// Made on the GUI thread under the message-poll lock by the UI manager
// holder; the mirror is written on the syscall thread and read on the GUI
// thread. Lock order: the message-poll lock, then mMutex.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <string>
#include <vector>

class cAudioSendReceivePointManager;
class cChannel;
template <typename T>
class QQmlObjectListModel;

class cChannelManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Channel Manager";
    static constexpr int kNumberOfNameManagers =
        int(sizeof(kEngineNameColourManagers) / sizeof(kEngineNameColourManagers[0]));
    static constexpr UWORD kMixerConfigurationParameter = 0x1000;
    static constexpr UWORD kInputConfigurationParameter = 0x1001;
    static constexpr UWORD kFirstNameParameter = 0x1002;

    cChannelManager(const std::string& stageBoxPrefix, cAudioSendReceivePointManager* patching,
                    QObject* parent = nullptr);
    ~cChannelManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // Null for a strip the mixer configuration does not have.
    cChannel* GetChannel(eChannelStripType type, UBYTE number) const;
    cChannel* GetChannel(const sChannelStripKey& key) const { return GetChannel(key.mChannelStripType, key.mChannelStripTypeNumber); }
    // The channels of one strip type in number order, in a list the caller deletes (deleteLater is set).
    QQmlObjectListModel<cChannel>* GetChannels(eChannelStripType type, bool& deleteLater) const;
    int GetNumberOfChannels(eChannelStripType type) const;

    bool IsInputPairStereo(UBYTE pair) const;
    QString GetChannelName(const sChannelStripKey& key) const;
    eRGBLEDColours GetChannelColour(const sChannelStripKey& key) const;
    void SetChannelName(const sChannelStripKey& key, const QString& name);
    void SetChannelColour(const sChannelStripKey& key, eRGBLEDColours colour);
    cAudioSendReceivePointManager* GetPatchingModel() const { return mPatching; }

private:
    // Where a strip's name and colour live: which manager, which of its channels.
    struct sSlot
    {
        int mManager = -1;
        int mChannel = 0;
    };
    static sSlot SlotOf(const sChannelStripKey& key);
    UWORD NameParameter(int manager, int channel) const;
    UWORD ColourParameter(int manager, int channel) const;
    void CreateAssignments();
    void ReceiveNameOrColour(const cJVNetMessage& message);
    void Send(UWORD parameter, const UBYTE* data, UWORD length);

    std::string mStageBoxPrefix;
    cAudioSendReceivePointManager* mPatching;
    std::array<UWORD, kNumberOfNameManagers> mFirstParameter{};
    std::vector<std::vector<cChannel*>> mChannels;
    mutable QMutex mMutex;
    sMixerConfigurationSettings mMixerConfiguration;
    bool mInputPairStereo[sIPStereoConfigurationData::kNumberOfInputPairs] = {};
    std::array<std::vector<QString>, kNumberOfNameManagers> mNames;
    std::array<std::vector<UBYTE>, kNumberOfNameManagers> mColours;
};
