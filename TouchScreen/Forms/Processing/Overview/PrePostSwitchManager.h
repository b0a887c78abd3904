#pragma once

// Mirrors the surface's pre/post switch as the pages' overlaysVisible: a
// boolean switch driver linked both ways to the surface's "Control Surface
// Pre Post Switch", the console's when the surface runs without local
// objects, the editor's own (unprefixed) otherwise. Made and released by the
// UI manager holder on the GUI thread; the driver's value arrives queued.
#include <QObject>

class cQtBooleanSwitchDriver;

class cPrePostSwitchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool overlaysVisible READ overlaysVisible NOTIFY overlaysVisibleChanged)
public:
    static constexpr const char* kDriverName = "Pre Switch Manager";
    static constexpr const char* kSwitchName = "Control Surface Pre Post Switch";

    explicit cPrePostSwitchManager(QObject* parent = nullptr);

    bool overlaysVisible() const;
    void DestroyDrivers();
    cQtBooleanSwitchDriver* GetDriver() const { return mDriver; }

signals:
    void overlaysVisibleChanged();

private:
    cQtBooleanSwitchDriver* mDriver;
};
