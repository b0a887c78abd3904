#pragma once

// The setup view of the QML AMM page: the mixers' common settings (mode, follow fader, the
// side-chain filter's graph and its two frequencies, and in NOM mode the off attenuation, on hold
// time, NOM attenuation and the chair settings), each a driver linked to the touch screen's AMM
// manager; the view keeps no settings of its own. Made once by the page's back end through its
// lazy holder, with the screen's control data; GUI thread. Driver values arrive queued from the
// message thread; the page's back end calls DestroyDrivers before it goes. No lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtListBoxBackendBase;
class cQtSignalSlotContinuousControllerDriver;

class cAMMSetupFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* nomModeDriver READ GetNOMModeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* followFaderDriver READ GetFollowFaderDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* hpfDriver READ GetHPFDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lpfDriver READ GetLPFDriver CONSTANT)
    Q_PROPERTY(cPEQDriver* filterDriver READ GetFilterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* chairThresholdDriver READ GetChairThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* depthDriver READ GetDepthDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* holdDriver READ GetHoldDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* nomAttenuationDriver READ GetNOMAttenuationDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* chairOverrideDriver READ GetChairOverrideDriver CONSTANT)
public:
    // The filter graph's two bands.
    static constexpr UBYTE kHighPassBand = 0;
    static constexpr UBYTE kLowPassBand = 1;
    static constexpr UWORD kBandPassFrequency = 26007;

    cAMMSetupFormBackend(const cControlData& data, QObject* parent);
    ~cAMMSetupFormBackend() override;

    void CreateUI();
    void CreateAssignments();
    // All ten drivers, the list box's through its driver; harmless twice.
    void DestroyDrivers();

    cQtBooleanSwitchDriver* GetNOMModeDriver() const { return mNOMMode; }
    cQtBooleanSwitchDriver* GetFollowFaderDriver() const { return mFollowFader; }
    cQtSignalSlotContinuousControllerDriver* GetHPFDriver() const { return mHPF; }
    cQtSignalSlotContinuousControllerDriver* GetLPFDriver() const { return mLPF; }
    cPEQDriver* GetFilterDriver() const { return mFilter; }
    cQtSignalSlotContinuousControllerDriver* GetChairThresholdDriver() const { return mChairThreshold; }
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const { return mDepth; }
    cQtSignalSlotContinuousControllerDriver* GetHoldDriver() const { return mHold; }
    cQtListBoxBackendBase* GetNOMAttenuationDriver() const { return mNOMAttenuation; }
    cQtSignalSlotContinuousControllerDriver* GetChairOverrideDriver() const { return mChairOverride; }

    // The graph band a frequency driver stands for: 0 the HPF's, 1 the LPF's, -1 any other object.
    int BandOfDriver(const QObject* driver) const;
    // The page's frequency field of that driver was selected: the graph is asked to select its band.
    Q_INVOKABLE void graphRepresentedSelected(QObject* driver, bool selected);

signals:
    void RequestGraphBandSelection(UBYTE band);

public slots:
    // As graphRepresentedSelected, for the field whose driver sent the signal.
    void GraphRepresentedSelected(bool selected);
    void NOMModeChanged() {}
    void GainSharingChanged() {}
    void GraphBandSelected(SBYTE) {}

private:
    // One continuous driver: its member, name, range and the manager's parameter.
    struct sContinuousRow
    {
        cQtSignalSlotContinuousControllerDriver* cAMMSetupFormBackend::*mDriver;
        const char* mName;
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mParameter;
    };
    static const sContinuousRow kContinuousRows[];

    bool mDestroyed = false;
    cQtBooleanSwitchDriver* mNOMMode = nullptr;
    cQtBooleanSwitchDriver* mFollowFader = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHPF = nullptr;
    cQtSignalSlotContinuousControllerDriver* mLPF = nullptr;
    cPEQDriver* mFilter = nullptr;
    cQtSignalSlotContinuousControllerDriver* mChairThreshold = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDepth = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHold = nullptr;
    cQtListBoxBackendBase* mNOMAttenuation = nullptr;
    cQtSignalSlotContinuousControllerDriver* mChairOverride = nullptr;
};
