#pragma once

// One automatic mic mixer on the input assignment: a framed grid of receivers, one per channel of
// the mixer, as many shown as the mixer count leaves it (64, 32 or 16), with the mixer's name and a
// clear switch set into the bottom edge of the frame. A block dropped on a receiver fills it and the
// following shown channels of this mixer; what does not fit is dropped. After "Yes" the clear switch
// empties every channel. The receivers follow the manager's assignments: one change updates them as
// soon as the queued request is handled; changes that come while it waits are folded into one
// update, 2000 ms after the last of them, the widget hidden until then. GUI thread; the input
// assignment form owns it; it takes its receivers out of the drag-and-drop framework when it goes.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

#include <QColor>
#include <QPointer>

class cAMMChannelStripDropReceiver;
class cDragAndDropFramework;
class cFormBase;
class cPopupMessage;
class cSwitchWidget;

class cAMMDropWidget : public cLayerWidgetBase
{
    Q_OBJECT

public:
    typedef cUIAutoMicMixerManager::eAMMNumber eAMMNumber;
    static constexpr int kFoldMilliseconds = 2000;

    cAMMDropWidget(cFormBase* form, cDragAndDropFramework* framework, cUIAutoMicMixerManager* manager,
                   eAMMNumber number, QWidget* parent);
    ~cAMMDropWidget() override;

    // The channels of this mixer (64, 32, 16, 16); 0 for a number above 3.
    int MaxInputs() const;
    // The channels the current mixer count shows of it.
    int ShownInputs() const;
    int StripsPerRow() const;
    void UpdateLayout();
    void NumberOfAMMsChanged(UBYTE count);
    QColor GetAMMColour() const;
    static QColor AMMColour(int number);

    eLayersHaveSpace DoLayersHaveSpace(int start, int count) const override;
    using cLayerWidgetBase::DoLayersHaveSpace;
    void AssignMultiple(int start, QList<cChannelStripDragSource*> items) const override;
    using cLayerWidgetBase::AssignMultiple;

    eAMMNumber GetAMMNumber() const { return mNumber; }
    cAMMChannelStripDropReceiver* GetAMMReceiver(int channel) const;
    cSwitchWidget* GetClearSwitch() const { return mClearSwitch; }
    cPopupMessage* GetClearPopup() const { return mClearPopup; }
    int GetPendingUpdates() const { return mPendingUpdates; }
    bool IsFoldTimerRunning() const { return mTimer >= 0; }

signals:
    void UpdateKeysSignal();

public slots:
    void AMMInputsChanged();
    void UpdateKeysSlot();
    void ClearSwitchPressed();
    void PopupResult(cPopupMessage* popup, eMessageResult result);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cUIAutoMicMixerManager* mManager;
    eAMMNumber mNumber;
    UBYTE mNumberOfAMMs = 1;
    cSwitchWidget* mClearSwitch = nullptr;
    cPopupMessage* mClearPopup = nullptr;
    int mTimer = -1;
    UBYTE mPendingUpdates = 0;
    QPointer<cDragAndDropFramework> mFramework;
};
