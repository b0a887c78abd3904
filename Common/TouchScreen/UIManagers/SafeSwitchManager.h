#pragma once

// Mirrors the safe switch of the surface the touch screen follows: while it
// is held the safes overlays are shown (overlaysVisible), and letting it go
// applies the global safes overlay to the grids and sends it. A boolean
// switch driver linked both ways to the surface switch manager's safe-switch
// parameter, the console's when the surface runs without local objects, the
// editor's own (unprefixed) otherwise. Made on first use and released by the
// UI manager holder (DestroyDrivers, then a later delete); GUI thread, where
// the driver's value changes arrive.
#include "JVNet/Core/Types.h"

#include <QObject>

class cQtBooleanSwitchDriver;

class cSafeSwitchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool overlaysVisible READ overlaysVisible NOTIFY overlaysVisibleChanged)
public:
    static constexpr const char* kDriverName = "Safe Switch Manager";
    static constexpr UBYTE kReadInterval = 50;

    explicit cSafeSwitchManager(QObject* parent = nullptr);

    bool overlaysVisible() const;
    void DestroyDrivers();
    cQtBooleanSwitchDriver* GetDriver() const { return mDriver; }

signals:
    void overlaysVisibleChanged(bool OverlaysVisible);

public slots:
    void overlaysVisibleChangedSlot(bool OverlaysVisible);

private:
    cQtBooleanSwitchDriver* mDriver;
};
