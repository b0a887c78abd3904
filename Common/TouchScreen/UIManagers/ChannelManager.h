#pragma once

// The touch screen's channel model: one cChannel per strip the engine can
// have, listed as far as the engine's mixer configuration has them. The
// stereo input pairs mirror the engine's input configuration, through links
// made with the system builder that send the current values at once; names
// and colours are the name and colour manager's, which this passes them to.
// Made on the GUI thread under the message-poll lock by the UI manager
// holder; the mirror is written on the syscall thread and read on the GUI
// thread. Lock order: the message-poll lock, then mMutex.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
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
class cUINameColourManager;
template <typename T>
class QQmlObjectListModel;

class cChannelManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Channel Manager";
    static constexpr UWORD kMixerConfigurationParameter = 0x1000;
    static constexpr UWORD kInputConfigurationParameter = 0x1001;

    cChannelManager(const std::string& stageBoxPrefix, cAudioSendReceivePointManager* patching,
                    cUINameColourManager* names = nullptr, QObject* parent = nullptr);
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
    cUINameColourManager* GetNameColourManager() const { return mNames; }

private:
    void CreateAssignments();

    std::string mStageBoxPrefix;
    cAudioSendReceivePointManager* mPatching;
    cUINameColourManager* mNames;
    std::vector<std::vector<cChannel*>> mChannels;
    mutable QMutex mMutex;
    sMixerConfigurationSettings mMixerConfiguration;
    bool mInputPairStereo[sIPStereoConfigurationData::kNumberOfInputPairs] = {};

    // ---- Least form used by the channel proxies and the routing tables, under the full model's
    // ---- names, until that model takes their place.
public:
    // The channel that config puts on the key: for a mix strip the one on the key's mix number
    // (which may carry another number, as the right main of a pair does), null when config lacks
    // the strip; for any other strip GetChannel(key). Any thread; reads only fixed lists.
    cChannel* GetChannel(const sChannelStripKey& key, const sMixerConfigurationSettings& config) const;
    cChannel* GetChannel(eChannelStripType type, UBYTE number, const sMixerConfigurationSettings& config) const;
    // A copy of the engine's configuration as last received.
    sMixerConfigurationSettings GetMixerConfiguration() const;
};
