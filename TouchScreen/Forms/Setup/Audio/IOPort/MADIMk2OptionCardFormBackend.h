#pragma once

// The I/O Port page of a MADI Mk2 card: three tabs (routing, BNC link status, optical link status),
// per link pair the rate mode and redundancy, radio grids choosing the link of each input block and
// the first block of each link, per link its status and ignore flags, and the sync source link.
// Everything but the sync source goes through the card's mirror, which keeps the routing rules; the
// sync source list box is linked both ways to the engine's card status object. Made by the slot
// back end on the GUI thread, its Qt child; the mirror is made and connected under the message-poll
// lock, so nothing reaches it half made. DestroyDrivers before deletion, harmless to repeat.
#include "Common/MADIOptionCard.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

#include <string>

class cMADIMk2OptionCardLinkInfo;
class cPortBPlusMADIMk2UIStatus;
class cTabModel;

class cMADIMk2OptionCardFormBackend : public cOptionCardFormBackendBase, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* syncSourceListSlection READ GetSyncSource CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* linkInfo READ GetLinkInfoBase CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* sampleRateListBoxesBackend READ GetSampleRatesBase CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* redundancyListBoxesBackend READ GetRedundanciesBase CONSTANT)
public:
    enum eMADIMk2Tabs
    {
        ROUTING = 0,
        BNC_STATUS = 1,
        OPTO_STATUS = 2,
    };
    Q_ENUM(eMADIMk2Tabs)
    static constexpr UWORD kSyncSourceParameter = 0x1001;

    cMADIMk2OptionCardFormBackend(UBYTE port, const cControlData& controlData, QObject* parent);
    ~cMADIMk2OptionCardFormBackend() override;

    void DestroyDrivers() override;

    cTabModel* GetTabModel() const { return mTabModel; }
    cPortBPlusMADIMk2UIStatus* GetMirror() const { return mMirror; }
    cQtListBoxBackend<UBYTE>* GetSyncSource() const { return mSyncSource; }
    QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>* GetLinkInfo() const { return mLinkInfo; }
    QQmlObjectListModelBase* GetLinkInfoBase() const { return mLinkInfo; }
    QQmlObjectListModel<cQtListBoxBackendBase>* GetSampleRates() const { return mSampleRates; }
    QQmlObjectListModelBase* GetSampleRatesBase() const { return mSampleRates; }
    QQmlObjectListModel<cQtListBoxBackendBase>* GetRedundancies() const { return mRedundancies; }
    QQmlObjectListModelBase* GetRedundanciesBase() const { return mRedundancies; }
    // Empty for a port above 1.
    const std::string& GetCardObjectName() const { return mCardObjectName; }

    // Note the order: the link first, as the grids give it.
    Q_INVOKABLE void inputRoutingRadioPressed(int LinkIndex, int InputBlockIndex);
    Q_INVOKABLE void outputRoutingRadioPressed(int LinkIndex, int OutputBlockIndex);
    Q_INVOKABLE void refreshInputRouting();
    Q_INVOKABLE void refreshOutputRouting();

signals:
    // One radio of the input or output grid.
    void inputBlockSourceLinkChangedSignal(int inputBlockIndex, int linkIndex, bool radioOn);
    void outputStartBlockChangedSignal(int linkIndex, int outputChannelBlockIndex, bool radioOn);

private slots:
    void RateModeChanged(UBYTE LinkIndex);
    void SetRateMode(int LinkPairIndex);
    void EnableRedundantChanged(UBYTE LinkPairIndex);
    void SetEnableRedundant(int LinkPairIndex);
    void InputBlockSourceLinkChanged(UBYTE InputBlockIndex);
    void OutputStartBlockChanged(UBYTE LinkIndex);

private:
    void ConnectMirror();
    void CopyLinkFromMirror(UBYTE link);
    void RefreshRadios();

    cTabModel* mTabModel;
    cPortBPlusMADIMk2UIStatus* mMirror = nullptr;
    QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>* mLinkInfo;
    cQtListBoxBackend<UBYTE>* mSyncSource = nullptr;
    QQmlObjectListModel<cQtListBoxBackendBase>* mSampleRates;
    QQmlObjectListModel<cQtListBoxBackendBase>* mRedundancies;
    std::string mCardObjectName;
    bool mDestroyed = false;
};
