#pragma once

// One automatic mic mixer's channel slots on the QML input-assign view, one strip per slot of its
// share (64 divided by the manager's count). The strips are made again when the count changes
// and told to show the manager's assignments again when they change. GUI thread; owned by the
// input-assign back end; no lock.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrip.h"

#include <QObject>
#include <QPointer>

class cAMMStrips : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cAMMStrip>* strips READ GetStrips CONSTANT)
    Q_PROPERTY(int ammNumber READ GetAMMNumber CONSTANT)
public:
    cAMMStrips(int amm, cUIAutoMicMixerManager* manager, QObject* parent);

    QQmlObjectListModel<cAMMStrip>* GetStrips() const { return mStrips; }
    int GetAMMNumber() const { return mAMM; }
    // One strip per slot of the mixer's share of the manager's count; the old strips go.
    void Rebuild();
    void Refresh();

    // Swaps the channels of two of this mixer's slots in one assignment, so that the engine never
    // sees one input in both. False, with a trace, for a slot outside the strips.
    Q_INVOKABLE bool swap(int first, int second);

private:
    const int mAMM;
    QPointer<cUIAutoMicMixerManager> mManager;
    QQmlObjectListModel<cAMMStrip>* const mStrips;
};
