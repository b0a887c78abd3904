#pragma once

// The input-assign view of the QML AMM page: the slots of the four automatic mic mixers, each
// mixer's as a list of strips, over the touch screen's AMM manager; the strips are made again
// when the manager's count changes and show its assignments again when they change. It also
// reports the AMM inputs' PAFL point, keeps the screen from changing while one of the page's
// lists is open, and takes every press and touch that reaches it so that nothing behind the view
// does. Made by the page's back end; GUI thread. The manager's signals arrive queued; no lock.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrips.h"

#include <QObject>
#include <QPointer>

class cAMMInputAssignFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cAMMStrips>* amms READ GetAMMs CONSTANT)
public:
    static constexpr int kNumberOfMixers = 4;

    cAMMInputAssignFormBackend(const cControlData& data, QObject* parent);

    QQmlObjectListModel<cAMMStrips>* GetAMMs() const { return mAMMs; }
    cUIAutoMicMixerManager* GetManager() const { return mManager; }
    // Every mixer's strips made again for the manager's count.
    void RebuildStrips();

    // Forbids, or allows again, screen and tab changes of this screen.
    void DisableScreenTransition(bool disable);
    bool event(QEvent* event) override;

signals:
    void AboutToClose();

public slots:
    void NumberOfAMMsListboxDisplayStateChanged(bool open);
    void AMMMeterSourceListboxDisplayStateChanged(bool open);
    void AMMInputPAFLSourceListboxDisplayStateChanged(bool open);
    // The list offers only "Post Preamp": any other point goes back to it.
    void NewAMMInputPAFLSourceSelected();
    void AMMInputPAFLSourceSetCurrentIndexBySquishSignal();
    // Only reports a point the page cannot show; changes nothing.
    void AMMInputPAFLSourceChanged(UBYTE source);
    void InputConfigurationChanged() {}
    void NumberOfAMMsChanged(UBYTE) {}
    void NewNumberOfAMMsSelected() {}
    void NewAMMMeterSourceSelected() {}
    void AMMMeterSourceChanged(UBYTE) {}

private:
    QPointer<cUIAutoMicMixerManager> mManager;
    QQmlObjectListModel<cAMMStrips>* const mAMMs;
};
