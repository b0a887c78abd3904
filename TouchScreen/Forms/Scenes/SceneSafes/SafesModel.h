#pragma once

// What the safes pages read of one safes family (inputs, mixes, DCAs and the
// others): its tab text and whether the tab shows, the roots of its column
// and row header trees, every cell under its key and the All cell. One
// object per family, made once by the safes-model manager and only rebuilt
// after that (see SafesModelImpl.h); GUI thread only, rebuilt there and read
// there by QML.
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

#include <vector>

class cChannelProxyManager;
class cSurfaceHardwareDiscoveryBase;

class cSafesModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(cSceneSafeNode* columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(cSceneSafeNode* rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(CellModel cells READ cells NOTIFY cellsChanged)
    Q_PROPERTY(cSceneSafeCell* allNode READ allNode NOTIFY allNodeChanged)
    Q_PROPERTY(bool shouldShow READ shouldShow CONSTANT)
public:
    virtual QString name() const = 0;
    virtual const CellModel& cells() const = 0;
    virtual cSceneSafeNode* columns() const = 0;
    virtual cSceneSafeNode* rows() const = 0;
    virtual cSceneSafeCell* allNode() const = 0;
    virtual bool shouldShow() const = 0;
    // Lays the family out anew for the scene-safe manager's mixer configuration; either object may
    // be null where it is not there yet, and the grid is then laid out without it.
    virtual void Rebuild(const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase* hardware) = 0;
    // The same rebuild from the family's places as the grids' walk gives them (in walk order), for a
    // caller that walks once for all families. Places the same as the last layout's keep its nodes
    // and their states; the signals of a rebuild come all the same.
    virtual nSafeTypes::eSafeFamily Family() const = 0;
    virtual void Rebuild(const std::vector<nGlobalSafesOverlay::sPlace>& places) = 0;
    // Both at once: the places for the families whose trees are laid out from them, the objects for the
    // builders of the others.
    virtual void Rebuild(const std::vector<nGlobalSafesOverlay::sPlace>& places, const cChannelProxyManager* proxies,
                         const cSurfaceHardwareDiscoveryBase* hardware) = 0;
    // "Unknown" for a key that names no cell of the model.
    virtual QString GetCellNameForHash(QString key) const = 0;

    // The views that draw the model now. While none does, the safes-model manager may leave a new
    // configuration's layout until one does: thirty thousand cells nobody sees are no work for the
    // frame of a channel switch. Every AddViewer is matched by one RemoveViewer.
    void AddViewer()
    {
        if (++mViewers == 1)
        {
            emit shownChanged(true);
        }
    }
    void RemoveViewer()
    {
        if (mViewers > 0 && --mViewers == 0)
        {
            emit shownChanged(false);
        }
    }
    bool IsShown() const { return mViewers > 0; }
    // Asks for the layout a view would get, now, for a caller about to work on every cell of the
    // model whether shown or not (a page's "all on").
    void LayOutNow() { emit layOutWanted(); }

signals:
    void shownChanged(bool shown);
    void layOutWanted();
    void columnsChanged();
    void rowsChanged();
    void cellsChanged();
    void allNodeChanged();

protected:
    explicit cSafesModel(QObject* parent) : QObject(parent) {}

private:
    int mViewers = 0;
};
