#pragma once

// The touch screen's channels: one cChannel for every channel the console can
// have (189), made once and kept whatever the mixer configuration, in one
// object list in a fixed order, with forty filtered views of it for QML and
// code (ChannelManagerViews.cpp). Finds a channel by its strip key, steps to
// the previous or next channel of a strip type and passes configuration
// changes on to the channels. Made by the UI manager holder on the GUI thread,
// which is also where it and its channels are synchronised and read. The
// configuration lookup GetChannel(key, config) and the stereo-pair query may
// be called from other threads: they read only what never changes after
// construction and atomics. No lock.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <array>
#include <atomic>

class cAudioSendReceivePointManager;

class cChannelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannel>* allChannels READ allChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* inputChannels READ inputChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoInputChannels READ monoInputChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* mixOutputChannels READ mixOutputChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoGroupChannels READ monoGroupChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* stereoGroupChannels READ stereoGroupChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoAuxChannels READ monoAuxChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* stereoAuxChannels READ stereoAuxChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoFXSendChannels READ monoFXSendChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* stereoFXSendChannels READ stereoFXSendChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoMatrixChannels READ monoMatrixChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* stereoMatrixChannels READ stereoMatrixChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* mainChannels READ mainChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* allMainChannels READ allMainChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* fxReturnChannels READ fxReturnChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* dcaChannels READ dcaChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* muteGroupChannels READ muteGroupChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monitorChannels READ monitorChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monitorAudioChannels READ monitorAudioChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* midiStrips READ midiStrips CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleInputChannels READ visibleInputChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMixOutputChannels READ visibleMixOutputChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMixOutputChannelsWithoutFXSends READ
                   visibleMixOutputChannelsWithoutFXSends CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMixOutputChannelsWithMonitorsButNotFXSends READ
                   visibleMixOutputChannelsWithMonitorsButNotFXSends CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleFXReturnChannels READ visibleFXReturnChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleDCAChannels READ visibleDCAChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMuteGroupChannels READ visibleMuteGroupChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMonitorChannels READ visibleMonitorChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMonitorAudioChannels READ visibleMonitorAudioChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleMIDIStrips READ visibleMIDIStrips CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleFXSendChannels READ visibleFXSendChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* visibleFXChannels READ visibleFXChannels CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* stereoIEMChannel READ stereoIEMChannel CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* monoWedgeChannel READ monoWedgeChannel CONSTANT)
public:
    // The forty views, in the order they are made: a view built on another comes after it.
    enum eView
    {
        VIEW_INPUT,
        VIEW_MIX_OUTPUT,
        VIEW_MONO_GROUP,
        VIEW_STEREO_GROUP,
        VIEW_MONO_AUX,
        VIEW_STEREO_AUX,
        VIEW_MONO_FX_SEND,
        VIEW_STEREO_FX_SEND,
        VIEW_MONO_MATRIX,
        VIEW_STEREO_MATRIX,
        VIEW_MAIN,
        VIEW_ALL_MAIN,
        VIEW_FX_RETURN,
        VIEW_DCA,
        VIEW_MUTE_GROUP,
        VIEW_MONITOR,
        VIEW_MONITOR_AUDIO,
        VIEW_MIDI,
        VIEW_ALL_STEREO_GROUP,
        VIEW_ALL_STEREO_AUX,
        VIEW_ALL_STEREO_MATRIX,
        VIEW_ALL_FX_SEND,
        VIEW_ALL_FX,
        VIEW_VISIBLE,
        VIEW_VISIBLE_INPUT,
        VIEW_MONO_INPUT,
        VIEW_VISIBLE_MIX_OUTPUT,
        VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS,
        VIEW_VISIBLE_MIX_OUTPUT_WITHOUT_FX_SENDS,
        VIEW_VISIBLE_MIX_OUTPUT_WITH_MONITORS,
        VIEW_VISIBLE_FX_RETURN,
        VIEW_VISIBLE_DCA,
        VIEW_VISIBLE_MUTE_GROUP,
        VIEW_VISIBLE_MONITOR,
        VIEW_STEREO_IEM,
        VIEW_MONO_WEDGE,
        VIEW_VISIBLE_MONITOR_AUDIO,
        VIEW_VISIBLE_MIDI,
        VIEW_VISIBLE_FX_SEND,
        VIEW_VISIBLE_FX,
        NUMBER_OF_VIEWS,
    };

    static constexpr int kNumberOfChannels = 189;
    static constexpr int kNumberOfInputs = 64;
    static constexpr int kNumberOfMixes = 42;
    static constexpr int kNumberOfFXReturns = 24;
    static constexpr int kNumberOfDCAs = 16;
    static constexpr int kFirstMuteGroup = 16;
    static constexpr int kNumberOfMuteGroups = 8;
    static constexpr int kNumberOfMonitors = 3;
    static constexpr int kNumberOfMIDIStrips = 32;

    // The role the list and every view deliver the channel under.
    static int mObjectRole;

    cChannelManager(cAudioSendReceivePointManager* patchManager, const sMixerConfigurationSettings& mixerConfig,
                    const sInputConfigurationSettings& inputConfig, QObject* parent);
    // The channels parented to the manager's parent leave the network now and go later, so that
    // repeated connections do not pile them up.
    ~cChannelManager() override;

    QQmlObjectListModel<cChannel>* allChannels() const { return mChannels; }
    cSimpleFilterModelObject* View(eView view) const { return mViews[view]; }
    cSimpleFilterModelObject* inputChannels() const { return View(VIEW_INPUT); }
    cSimpleFilterModelObject* monoInputChannels() const { return View(VIEW_MONO_INPUT); }
    cSimpleFilterModelObject* mixOutputChannels() const { return View(VIEW_MIX_OUTPUT); }
    cSimpleFilterModelObject* monoGroupChannels() const { return View(VIEW_MONO_GROUP); }
    cSimpleFilterModelObject* stereoGroupChannels() const { return View(VIEW_STEREO_GROUP); }
    cSimpleFilterModelObject* monoAuxChannels() const { return View(VIEW_MONO_AUX); }
    cSimpleFilterModelObject* stereoAuxChannels() const { return View(VIEW_STEREO_AUX); }
    cSimpleFilterModelObject* monoFXSendChannels() const { return View(VIEW_MONO_FX_SEND); }
    cSimpleFilterModelObject* stereoFXSendChannels() const { return View(VIEW_STEREO_FX_SEND); }
    cSimpleFilterModelObject* monoMatrixChannels() const { return View(VIEW_MONO_MATRIX); }
    cSimpleFilterModelObject* stereoMatrixChannels() const { return View(VIEW_STEREO_MATRIX); }
    cSimpleFilterModelObject* mainChannels() const { return View(VIEW_MAIN); }
    cSimpleFilterModelObject* allMainChannels() const { return View(VIEW_ALL_MAIN); }
    cSimpleFilterModelObject* fxReturnChannels() const { return View(VIEW_FX_RETURN); }
    cSimpleFilterModelObject* dcaChannels() const { return View(VIEW_DCA); }
    cSimpleFilterModelObject* muteGroupChannels() const { return View(VIEW_MUTE_GROUP); }
    cSimpleFilterModelObject* monitorChannels() const { return View(VIEW_MONITOR); }
    cSimpleFilterModelObject* monitorAudioChannels() const { return View(VIEW_MONITOR_AUDIO); }
    cSimpleFilterModelObject* midiStrips() const { return View(VIEW_MIDI); }
    cSimpleFilterModelObject* visibleInputChannels() const { return View(VIEW_VISIBLE_INPUT); }
    cSimpleFilterModelObject* visibleMixOutputChannels() const { return View(VIEW_VISIBLE_MIX_OUTPUT); }
    cSimpleFilterModelObject* visibleMixOutputChannelsWithoutFXSends() const
    {
        return View(VIEW_VISIBLE_MIX_OUTPUT_WITHOUT_FX_SENDS);
    }
    cSimpleFilterModelObject* visibleMixOutputChannelsWithMonitorsButNotFXSends() const
    {
        return View(VIEW_VISIBLE_MIX_OUTPUT_WITH_MONITORS);
    }
    cSimpleFilterModelObject* visibleFXReturnChannels() const { return View(VIEW_VISIBLE_FX_RETURN); }
    cSimpleFilterModelObject* visibleDCAChannels() const { return View(VIEW_VISIBLE_DCA); }
    cSimpleFilterModelObject* visibleMuteGroupChannels() const { return View(VIEW_VISIBLE_MUTE_GROUP); }
    cSimpleFilterModelObject* visibleMonitorChannels() const { return View(VIEW_VISIBLE_MONITOR); }
    cSimpleFilterModelObject* visibleMonitorAudioChannels() const { return View(VIEW_VISIBLE_MONITOR_AUDIO); }
    cSimpleFilterModelObject* visibleMIDIStrips() const { return View(VIEW_VISIBLE_MIDI); }
    cSimpleFilterModelObject* visibleFXSendChannels() const { return View(VIEW_VISIBLE_FX_SEND); }
    cSimpleFilterModelObject* visibleFXChannels() const { return View(VIEW_VISIBLE_FX); }
    cSimpleFilterModelObject* stereoIEMChannel() const { return View(VIEW_STEREO_IEM); }
    cSimpleFilterModelObject* monoWedgeChannel() const { return View(VIEW_MONO_WEDGE); }

    // Walkers over the views; none owns its view.
    ListModelHelper<cChannel> GetAllChannels() const;
    ListModelHelper<cChannel> GetViewChannels(eView view) const;
    ListModelHelper<cChannel> GetAllInputChannels() const { return GetViewChannels(VIEW_INPUT); }
    ListModelHelper<cChannel> GetAllMixOutputChannels() const { return GetViewChannels(VIEW_MIX_OUTPUT); }
    ListModelHelper<cChannel> GetMonoGroupChannels() const { return GetViewChannels(VIEW_MONO_GROUP); }
    ListModelHelper<cChannel> GetMonoAuxChannel() const { return GetViewChannels(VIEW_MONO_AUX); }
    ListModelHelper<cChannel> GetMonoMatrixChannels() const { return GetViewChannels(VIEW_MONO_MATRIX); }
    ListModelHelper<cChannel> GetAllMainChannels() const { return GetViewChannels(VIEW_ALL_MAIN); }
    ListModelHelper<cChannel> GetAllFXReturnChannels() const { return GetViewChannels(VIEW_FX_RETURN); }
    ListModelHelper<cChannel> GetDCAChannels() const { return GetViewChannels(VIEW_DCA); }
    ListModelHelper<cChannel> GetMuteGroupChannels() const { return GetViewChannels(VIEW_MUTE_GROUP); }
    ListModelHelper<cChannel> GetMonitorChannels() const { return GetViewChannels(VIEW_MONITOR_AUDIO); }
    ListModelHelper<cChannel> GetMIDIStripChannels() const { return GetViewChannels(VIEW_MIDI); }
    ListModelHelper<cChannel> GetAllStereoGroupChannels() const { return GetViewChannels(VIEW_ALL_STEREO_GROUP); }
    ListModelHelper<cChannel> GetAllStereoAuxChannels() const { return GetViewChannels(VIEW_ALL_STEREO_AUX); }
    ListModelHelper<cChannel> GetAllStereoMatrixChannels() const { return GetViewChannels(VIEW_ALL_STEREO_MATRIX); }
    ListModelHelper<cChannel> GetAllFXSendChannels() const { return GetViewChannels(VIEW_ALL_FX_SEND); }
    ListModelHelper<cChannel> GetAllFXChannels() const { return GetViewChannels(VIEW_ALL_FX); }
    ListModelHelper<cChannel> GetVisibleInputChannels() const { return GetViewChannels(VIEW_VISIBLE_INPUT); }
    ListModelHelper<cChannel> GetVisibleMixOutputChannels() const { return GetViewChannels(VIEW_VISIBLE_MIX_OUTPUT); }
    ListModelHelper<cChannel> GetMixOutputChannelsWithoutFXSends() const
    {
        return GetViewChannels(VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS);
    }
    ListModelHelper<cChannel> GetVisibleMixOutputChannelsWithoutFXSends() const
    {
        return GetViewChannels(VIEW_VISIBLE_MIX_OUTPUT_WITHOUT_FX_SENDS);
    }
    ListModelHelper<cChannel> GetVisibleFXReturnChannels() const { return GetViewChannels(VIEW_VISIBLE_FX_RETURN); }
    ListModelHelper<cChannel> GetVisibleMonitorChannels() const { return GetViewChannels(VIEW_VISIBLE_MONITOR); }
    ListModelHelper<cChannel> GetVisibleFXSendChannels() const { return GetViewChannels(VIEW_VISIBLE_FX_SEND); }
    ListModelHelper<cChannel> GetVisibleFXChannels() const { return GetViewChannels(VIEW_VISIBLE_FX); }

    // Views made on request over the whole list.
    Q_INVOKABLE cSimpleFilterModelObject* GetVisibleChannelsAsModel(eChannelStripType type) const;
    cSimpleFilterModelObject* GetVisibleChannelsAsModel(const QVector<eChannelStripType>& types,
                                                        QObject* parent) const;
    cSimpleFilterModel* GetChannelsAsModel(eChannelStripType type) const;
    cSimpleFilterModel* GetChannelsAsModel(const QVector<eChannelStripType>& types) const;
    cSimpleFilterModel* GetChannelsAsModel(const QList<sChannelStripKey>& keys) const;
    ListModelHelper<cChannel> GetChannels(eChannelStripType type) const;
    ListModelHelper<cChannel> GetChannels(const QVector<eChannelStripType>& types) const;
    ListModelHelper<cChannel> GetChannels(const QList<sChannelStripKey>& keys) const;
    // The left legs (every input leg) of a strip type in list order, for the configuration import:
    // a list the caller deletes (deleteLater is set).
    QQmlObjectListModel<cChannel>* GetChannels(eChannelStripType type, bool& deleteLater) const;
    // How many strips of the type the configuration has now: the channels GetChannels lists.
    int GetNumberOfChannels(eChannelStripType type) const;

    // Lookups. Null for a key no valid channel carries.
    cChannel* GetChannel(sChannelStripKey key) const;
    cChannel* GetChannel(eChannelStripType type, UBYTE number) const;
    // Mix strips by the given configuration's bus numbers; other types as GetChannel(key). Any thread.
    cChannel* GetChannel(sChannelStripKey key, const sMixerConfigurationSettings& config) const;
    cChannel* GetChannel(eChannelStripType type, UBYTE number, const sMixerConfigurationSettings& config) const;
    cChannel* GetPreviousChannel(cChannel* channel) const;
    cChannel* GetNextChannel(cChannel* channel) const;
    // Any thread: whether input pair p is stereo at the last synchronisation.
    bool IsInputPairStereo(UBYTE pair) const;

    // The configuration the channels last synchronised to, as a copy. Any thread.
    sMixerConfigurationSettings GetMixerConfiguration() const;
    void NewMixerConfiguration(const sMixerConfigurationSettings& mixerConfig,
                               const sInputConfigurationSettings& inputConfig, bool showRestore);
    // With the stage-box discovery object's configurations; without one nothing changes (traced).
    void NewInputConfiguration();
    void NewInputConfiguration(const sMixerConfigurationSettings& mixerConfig,
                               const sInputConfigurationSettings& inputConfig);
    void DestroyDrivers();
    // Pairs the bus channels as the configuration's stereo blocks do; mono ones get no partner.
    static void PairMixes(const QVector<cChannel*>& mixes, const sMixerConfigurationSettings& mixerConfig);
    void PairChannels(const QList<cChannel*>& channels, const sMixerConfigurationSettings& mixerConfig,
                      const sInputConfigurationSettings& inputConfig);

public slots:
    cSimpleFilterModelObject* channelsAsModel(eChannelStripType ChannelStripType);
    cChannel* getChannel(sChannelStripKey ChannelStripKey) const { return GetChannel(ChannelStripKey); }
    sChannelStripKey constructChannelStripKey(eChannelStripType Type, UBYTE Number) const;

private:
    void CreateViews();
    cSimpleFilterModelObject* MakeView(QAbstractItemModel* source, cSimpleFilterModel::tPredicate predicate,
                                       QObject* parent) const;
    cChannel* RowOf(const cSimpleFilterModel* view, int row) const;
    void StoreInputPairs();

    cAudioSendReceivePointManager* const mPatchManager;
    QQmlObjectListModel<cChannel>* mChannels = nullptr;
    // Rows of the list, fixed after construction: read from any thread.
    QVector<cChannel*> mRows;
    std::array<cSimpleFilterModelObject*, NUMBER_OF_VIEWS> mViews{};
    // The channels parented elsewhere, watched: their parent may take them first.
    QVector<QPointer<cChannel>> mForeignChannels;
    std::array<std::atomic<bool>, sIPStereoConfigurationData::kNumberOfInputPairs> mInputPairStereo{};
    mutable QMutex mConfigurationMutex;
    sMixerConfigurationSettings mMixerConfiguration;
};
