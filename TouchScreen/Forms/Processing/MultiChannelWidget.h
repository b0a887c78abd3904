#pragma once

// The processing overview's grid of one screen: for each spill state (unspilt, DCA 1) six layer
// proxies over the bank's strip lists, keeping the strips of this widget's range (the main widget
// strips 0 to 7, the east one 8 to 11); the section geometry the strip pages are laid out by; the
// virtual-sound-check and master-section modes; the copy/paste and listen highlights; and the
// touch that opens the processing screen on a strip's channel and tab.
// GUI thread only; the drivers' values arrive through their queued signals. No lock.
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/ProcessingTabs.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cBank;
class cChannel;
class cChannelStrip;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cMultiChannelStripProxy;
class cSingleBankModel;
class cOverlaysPossible;
class cUserInterfaceDialog;

// The grid's spill states as QML knows their list (registered under this name).
typedef QQmlObjectListModel<cSingleBankModel> CompleteBankModel;

class cMultiChannelWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(CompleteBankModel* layerModel READ GetLayerModel CONSTANT)
    Q_PROPERTY(int currentSpill READ GetCurrentSpill NOTIFY currentSpillChanged)
    Q_PROPERTY(bool highlightWidgetsVisible READ AreHighlightWidgetsVisible NOTIFY highlightWidgetsVisibleChanged)
    // Whether any overlay a strip section can carry may show: a copy, paste or reset pending, the listen
    // switch on or a point listened to, or the safes shown. A strip page makes its sections' overlays
    // only once one may, since most visits never show them.
    Q_PROPERTY(bool overlaysPossible READ AreOverlaysPossible NOTIFY overlaysPossibleChanged)
    Q_PROPERTY(int virtualSoundCheckMode READ GetVirtualSoundCheckMode NOTIFY virtualSoundCheckModeChanged)
    Q_PROPERTY(cChannel* selectedChannel READ GetSelectedChannel WRITE setSelectedChannel NOTIFY selectedChannelChanged)
    Q_PROPERTY(int start READ GetStart CONSTANT)
    Q_PROPERTY(double screenScalingFactor READ GetScreenScalingFactor CONSTANT)
    Q_PROPERTY(bool isMasterSection READ IsMasterSection NOTIFY isMasterSectionChanged)
    Q_PROPERTY(int firstMasterStripNumber READ GetFirstMasterStripNumber CONSTANT)
    // What the grid page needs besides: the bank whose current layer shows, and whether the
    // strips are numbered as the right screen's.
    Q_PROPERTY(cBank* bank READ GetBankObject CONSTANT)
    Q_PROPERTY(bool rightScreen READ IsRightScreen CONSTANT)
public:
    enum eSection
    {
        Preamp = 0,
        DAtten = 1,
        Gate = 2,
        InsertA = 3,
        Filters = 4,
        PEQ = 5,
        GEQ = 6,
        Comp = 7,
        MixComp = 8,
        InsertB = 9,
        Routing = 10,
        Output = 11,
        FX = 12,
    };
    Q_ENUM(eSection)

    static constexpr UWORD kVirtualSoundCheckModeParameter = 0x1066;
    static constexpr UWORD kMasterModeParameter = 0x101E;
    static constexpr int kFirstMasterStripNumber = 8;
    static constexpr const char* kNoCopyPasteResetManagerTrace = "Copy Paste Reset manager not created";
    static constexpr const char* kNoListenManagerTrace = "Listen manager not created";

    cMultiChannelWidget(int start, int end, const char* name, bool masterCapable, const cControlData& controlData,
                        QObject* parent);
    ~cMultiChannelWidget() override;

    QQmlObjectListModel<cSingleBankModel>* GetLayerModel() const { return mLayerModel; }
    int GetCurrentSpill() const { return int(mCurrentSpill); }
    bool AreHighlightWidgetsVisible() const { return mTargetHighlight || mListenHighlight; }
    bool AreOverlaysPossible() const;
    int GetVirtualSoundCheckMode() const;
    cChannel* GetSelectedChannel() const;
    int GetStart() const { return mStart; }
    int GetEnd() const { return mEnd; }
    double GetScreenScalingFactor() const;
    bool IsMasterSection() const;
    int GetFirstMasterStripNumber() const { return kFirstMasterStripNumber; }
    cBank* GetBankObject() const;
    bool IsRightScreen() const { return GetPosition() == nTouchScreen::Right; }
    bool IsMasterCapable() const { return mMasterCapable; }
    bool IsBankSpilt() const { return mBankSpilt; }
    cMultiChannelStripProxy* GetProxy(cBankModel::eSpillState state, int layer) const;
    cQtIntegerSwitchDriver* GetVirtualSoundCheckDriver() const { return mVirtualSoundCheckDriver; }
    cQtBooleanSwitchDriver* GetMasterModeDriver() const { return mMasterModeDriver; }

    // The section geometry, scaled by the theme's factor; any other value is 125 high at 0.
    Q_INVOKABLE double blockHeight(eSection section) const;
    Q_INVOKABLE double blockYOffset(eSection section) const;
    static int BaseHeight(int section);
    static int BaseOffset(int section);

    void DestroyDrivers();
    // Queues the virtual-sound-check link again.
    void LinkVirtualSoundCheck();

public slots:
    void touched(cChannel* channel, cProcessingTabs::eTab tab);
    void setSelectedChannel(cChannel* channel);
    void BankSwitcherSpiltChanged(bool spilt);
    void SpillChannelChangedSlot(cChannel* channel);
    void SetTargetHighlightWidgetsVisible(bool visible = true);
    void SetListenHighlightsVisible(bool visible = true);

signals:
    void currentSpillChanged(int spill);
    void highlightWidgetsVisibleChanged();
    void overlaysPossibleChanged();
    void virtualSoundCheckModeChanged();
    void selectedChannelChanged(cChannel* channel);
    void isMasterSectionChanged();

private:
    void Setup(int start, int end, const char* name);
    void ConnectSignals();
    cUserInterfaceDialog* Dialog() const;
    cBankModel* ScreenBankModel() const;
    bool CurrentSpillChannelIsSet() const;

    const int mStart;
    const int mEnd;
    const bool mMasterCapable;
    QQmlObjectListModel<cSingleBankModel>* mLayerModel = nullptr;
    bool mBankSpilt = false;
    UBYTE mCurrentSpill = cBankModel::Unspilt;
    cQtIntegerSwitchDriver* mVirtualSoundCheckDriver = nullptr;
    cQtBooleanSwitchDriver* mMasterModeDriver = nullptr;
    bool mTargetHighlight = false;
    bool mListenHighlight = false;
    cOverlaysPossible* mOverlaysPossible = nullptr;
};

Q_DECLARE_METATYPE(cMultiChannelWidget*)
