#pragma once

// The key source of a gate's or compressor's side chain for the page's source
// popup: which channel keys the dynamics of the page's channel, as the screen's
// channel selector reports it, and the choice the popup applies. GUI thread;
// its select object hears the selector on the syscall thread and hands the key
// over queued. Made by the side-chain back end, which calls DestroyDrivers
// before it goes.
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

class cChannel;
class cSideChainSelectQObject;

class cSideChainSelectBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* sourceChannel READ GetSourceChannel NOTIFY sourceChannelChanged)
    Q_PROPERTY(eSideChainSourceType sourceType READ sourceType NOTIFY sourceChannelChanged)
public:
    enum eSideChainSourceType
    {
        SELF_KEYED = 0,
        INPUT = 1,
        MONO_GROUP = 2,
        STEREO_GROUP = 3,
        MONO_AUX = 4,
        STEREO_AUX = 5,
        MONO_MAIN = 6,
        MONO_MATRIX = 7,
        STEREO_MATRIX = 8,
    };
    Q_ENUM(eSideChainSourceType)

    // name: the prefixed name of the panel ("Le Gate" ...).
    cSideChainSelectBackend(const char* name, bool compressor, const cControlData& controlData, QObject* parent);
    ~cSideChainSelectBackend() override;

    static eSideChainSourceType GetSourceTypeForChannelType(eChannelStripType type);

    cChannel* GetChannel() const { return mChannel.data(); }
    cChannel* GetSourceChannel() const { return mSourceChannel.data(); }
    eSideChainSourceType sourceType() const;
    cSideChainSelectQObject* GetSelectObject() const { return mSelect; }

    void SetChannel(cChannel* channel);
    void DestroyDrivers();

public slots:
    void apply(cChannel* SourceChannel);
    void SetTargetChannelStripKey(sChannelStripKey TargetChannelStripKey);

signals:
    void channelChanged(cChannel* Channel);
    void sourceChannelChanged();

private:
    cSideChainSelectQObject* mSelect;
    // Guarded: channels belong to the channel manager.
    QPointer<cChannel> mChannel;
    QPointer<cChannel> mSourceChannel;
};
