#pragma once

// The automatic-mic-mixer view of one input channel on a strip LCD: its AMM
// number and five drivers (on, mute, chair, solo, gain meter) that mirror the
// touch screen's AMM manager for that channel, linked one way from it. Only
// input channels are linked; the strip display rebinds it when the strip shows
// another channel. Made and destroyed by its owner on the GUI thread, which
// calls DestroyDrivers first; driver values reach the GUI thread through the Qt
// drivers. No lock of its own.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cChannel;

class cAMMMeterBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int ammNumber READ GetAMMNumber NOTIFY ammNumberChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* ammOnDriver READ GetOnDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* ammMuteDriver READ GetMuteDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* ammChairDriver READ GetChairDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* ammSoloDriver READ GetSoloDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ammMeterDriver READ GetMeterDriver CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
public:
    // The AMM manager's parameter of input 0 for each driver; input n adds n.
    static constexpr UWORD kGainParameter = 4097;
    static constexpr UWORD kOnParameter = 4193;
    static constexpr UWORD kSoloParameter = 4393;
    static constexpr UWORD kChairParameter = 4489;
    static constexpr UWORD kMuteParameter = 4596;
    // -40 dB to +10 dB in the wire gain code.
    static constexpr UWORD kMeterMinimum = 0x5800;
    static constexpr UWORD kMeterMaximum = 0x8A00;

    cAMMMeterBackend(const char* namePrefix, cChannel* channel, QObject* parent);
    cAMMMeterBackend(const QString& namePrefix, cChannel* channel, QObject* parent);

    int GetAMMNumber() const { return mAMMNumber; }
    cChannel* GetChannel() const { return mChannel; }
    cQtBooleanSwitchDriver* GetOnDriver() const { return mOnDriver; }
    cQtBooleanSwitchDriver* GetMuteDriver() const { return mMuteDriver; }
    cQtBooleanSwitchDriver* GetChairDriver() const { return mChairDriver; }
    cQtBooleanSwitchDriver* GetSoloDriver() const { return mSoloDriver; }
    cQtSignalSlotContinuousControllerDriver* GetMeterDriver() const { return mMeterDriver; }

    // Queues the five links for the current channel (nothing for a channel that is not an input),
    // or removes the ones made last.
    void CreateAssignments(bool remove);
    void DestroyDrivers();

public slots:
    void SetChannel(cChannel* Channel);
    void UpdateAMMNumber();

signals:
    void ammNumberChanged(int ammNumber);
    void channelChanged();

private:
    bool IsLinkable() const;

    cQtBooleanSwitchDriver* mOnDriver;
    cQtBooleanSwitchDriver* mMuteDriver;
    cQtBooleanSwitchDriver* mChairDriver;
    cQtBooleanSwitchDriver* mSoloDriver;
    cQtSignalSlotContinuousControllerDriver* mMeterDriver;
    int mAMMNumber = -1;
    // The input whose links are made, -1 for none.
    int mLinkedNumber = -1;
    // Guarded: a new configuration may take the channel away before the strip rebinds.
    QPointer<cChannel> mChannel;
};
