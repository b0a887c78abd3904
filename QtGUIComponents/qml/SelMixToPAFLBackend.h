#pragma once

// The back end of the pop-up that picks a PAFL bus's target mix: the mix types
// as a list box (not linked to any parameter), the configured number of mixes
// of each type and the left-hand channels of each type, the current target,
// and the user's choice as a channel strip key for the PAFL page to post. The
// lists are rebuilt from the channel manager on every input or mixer
// configuration change, and the target applied again to the new lists.
//
// Made by the PAFL setup page with the screen's control data and the page as
// parent; lives on the GUI thread, where the holder's configuration signals
// reach it. The list box and the channel lists are its children; the channels
// are the channel manager's. DestroyDrivers before it goes. No lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <optional>

class cChannel;

class cSelMixToPAFLBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    enum eMixSourceType
    {
        MONO_GROUP = 0,
        STEREO_GROUP = 1,
        MONO_AUX = 2,
        STEREO_AUX = 3,
        MONO_MAIN = 4,
        MONO_MATRIX = 5,
        STEREO_MATRIX = 6,
    };
    Q_ENUM(eMixSourceType)

private:
    Q_PROPERTY(cQtListBoxBackend<cSelMixToPAFLBackend::eMixSourceType>* mixTypes READ GetMixTypes CONSTANT)
    Q_PROPERTY(int maximumMixesCount READ GetMaximumMixesCount WRITE setMaximumMixesCount NOTIFY
                   maximumMixesCountChanged)
    Q_PROPERTY(int configuredMixesCount READ GetConfiguredMixesCount WRITE setConfiguredMixesCount NOTIFY
                   configuredMixesCountChanged)
    Q_PROPERTY(int selectedMixNumber READ GetSelectedMixNumber WRITE setSelectedMixNumber NOTIFY
                   selectedMixNumberChanged)
    Q_PROPERTY(QString selectedMixText READ GetSelectedMixText WRITE setSelectedMixText NOTIFY selectedMixTextChanged)
    Q_PROPERTY(int configuredMonoGroupsCount READ GetConfiguredMonoGroupsCount WRITE setConfiguredMonoGroupsCount
                   NOTIFY configuredMonoGroupsCountChanged)
    Q_PROPERTY(int configuredStereoGroupsCount READ GetConfiguredStereoGroupsCount WRITE
                   setConfiguredStereoGroupsCount NOTIFY configuredStereoGroupsCountChanged)
    Q_PROPERTY(int configuredMonoAuxesCount READ GetConfiguredMonoAuxesCount WRITE setConfiguredMonoAuxesCount NOTIFY
                   configuredMonoAuxesCountChanged)
    Q_PROPERTY(int configuredStereoAuxesCount READ GetConfiguredStereoAuxesCount WRITE setConfiguredStereoAuxesCount
                   NOTIFY configuredStereoAuxesCountChanged)
    Q_PROPERTY(int configuredMonoMatrixesCount READ GetConfiguredMonoMatrixesCount WRITE
                   setConfiguredMonoMatrixesCount NOTIFY configuredMonoMatrixesCountChanged)
    Q_PROPERTY(int configuredStereoMatrixesCount READ GetConfiguredStereoMatrixesCount WRITE
                   setConfiguredStereoMatrixesCount NOTIFY configuredStereoMatrixesCountChanged)
    Q_PROPERTY(int configuredMainsCount READ GetConfiguredMainsCount WRITE setConfiguredMainsCount NOTIFY
                   configuredMainsCountChanged)

public:
    // The seven types in their list order.
    static const QList<eMixSourceType>& MixSourceTypes();

    // name: the page's name for it; not used.
    cSelMixToPAFLBackend(const char* name, const cControlData& control, QObject* parent);
    ~cSelMixToPAFLBackend() override;

    static QString DescribeMixSourceType(eMixSourceType type);
    // Empty beyond the seven types.
    static std::optional<eChannelStripType> GetChannelTypeForMixSourceType(eMixSourceType type);
    // Main beyond the seven types.
    static eChannelStripType GetChannelStripTypeForMixSourceType(eMixSourceType type);
    // Mono group for every type with no mix of its own (FX sends and inputs among them).
    static eMixSourceType GetMixSourceTypeForChannelType(eChannelStripType type);
    eMixSourceType GetCurrentMixSourceType() const;

    cQtListBoxBackend<eMixSourceType>* GetMixTypes() const { return mMixTypes; }
    int GetMaximumMixesCount() const { return mMaximumMixesCount; }
    int GetConfiguredMixesCount() const { return mConfiguredMixesCount; }
    int GetSelectedMixNumber() const { return mSelectedMixNumber; }
    const QString& GetSelectedMixText() const { return mSelectedMixText; }
    int GetConfiguredMonoGroupsCount() const { return mConfiguredMonoGroupsCount; }
    int GetConfiguredStereoGroupsCount() const { return mConfiguredStereoGroupsCount; }
    int GetConfiguredMonoAuxesCount() const { return mConfiguredMonoAuxesCount; }
    int GetConfiguredStereoAuxesCount() const { return mConfiguredStereoAuxesCount; }
    int GetConfiguredMonoMatrixesCount() const { return mConfiguredMonoMatrixesCount; }
    int GetConfiguredStereoMatrixesCount() const { return mConfiguredStereoMatrixesCount; }
    int GetConfiguredMainsCount() const { return mConfiguredMainsCount; }
    // The result of the last apply, (0, 0) before any.
    sChannelStripKey GetChosenKey() const { return mChosenKey; }
    sChannelStripKey GetTargetKey() const { return mTargetKey; }
    cChannel* GetSourceChannel() const { return mSourceChannel.data(); }

    // The channel list of a type, or null.
    Q_INVOKABLE QQmlObjectListModel<cChannel>* getChannelsForType(cSelMixToPAFLBackend::eMixSourceType SourceType) const;

    // Releases the mix-type list's driver; again, nothing.
    void DestroyDrivers();

public slots:
    // Below 256 and different: stored and told.
    void setMaximumMixesCount(int Count);
    void setConfiguredMixesCount(int Count);
    void setSelectedMixNumber(int Number);
    void setSelectedMixText(const QString& Text);
    void setConfiguredMonoGroupsCount(int Count);
    void setConfiguredStereoGroupsCount(int Count);
    void setConfiguredMonoAuxesCount(int Count);
    void setConfiguredStereoAuxesCount(int Count);
    void setConfiguredMonoMatrixesCount(int Count);
    void setConfiguredStereoMatrixesCount(int Count);
    void setConfiguredMainsCount(int Count);

    void apply(int selectedChannelIndex);
    void reset();
    void SetTargetChannelStripKey(sChannelStripKey Key);
    void MixSourceTypeChanged();
    void InputConfigurationChanged();
    void MixerConfigurationChanged();
    void NotifySourceText();
    void SetAvailableChannelListToTarget() {}
    void CheckDirtyStatus() {}

signals:
    void channelChanged(cChannel* Channel);
    void sourceChannelChanged(cChannel* Channel);
    void SelectedSourceText(QString Description);
    void maximumMixesCountChanged(int Count);
    void configuredMixesCountChanged(int Count);
    void selectedMixNumberChanged(int Number);
    void selectedMixTextChanged(QString Text);
    void configuredMonoGroupsCountChanged(int Count);
    void configuredStereoGroupsCountChanged(int Count);
    void configuredMonoAuxesCountChanged(int Count);
    void configuredStereoAuxesCountChanged(int Count);
    void configuredMonoMatrixesCountChanged(int Count);
    void configuredStereoMatrixesCountChanged(int Count);
    void configuredMainsCountChanged(int Count);

private:
    void UpdateUI();
    // The list's value from the source channel, else the target key.
    void SelectTargetMixType();

    sChannelStripKey mChosenKey;
    cQtListBoxBackend<eMixSourceType>* mMixTypes = nullptr;
    std::map<int, QQmlObjectListModel<cChannel>*> mChannelLists;
    QPointer<cChannel> mSourceChannel;
    sChannelStripKey mTargetKey;
    int mSelectedMixNumber = 0;
    int mMaximumMixesCount = 0;
    int mConfiguredMixesCount = 0;
    int mConfiguredMonoGroupsCount = 0;
    int mConfiguredStereoGroupsCount = 0;
    int mConfiguredMonoAuxesCount = 0;
    int mConfiguredStereoAuxesCount = 0;
    int mConfiguredMonoMatrixesCount = 0;
    int mConfiguredStereoMatrixesCount = 0;
    int mConfiguredMainsCount = 0;
    QString mSelectedMixText;
};
