#pragma once

// Mirrors the freeze switch of the surface the touch screen follows as the
// pages' overlaysVisible: a boolean switch driver linked both ways to the
// surface switch manager's freeze parameter, the console's when the surface
// runs without local objects, the editor's own (unprefixed) otherwise.
// Made and released by the UI manager holder on the GUI thread.
#include <QObject>

class cQtBooleanSwitchDriver;

class cFreezeSwitchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool overlaysVisible READ overlaysVisible NOTIFY overlaysVisibleChanged)
public:
    static constexpr const char* kDriverName = "Freeze Switch Manager";

    explicit cFreezeSwitchManager(QObject* parent = nullptr);

    bool overlaysVisible() const;
    void DestroyDrivers();
    cQtBooleanSwitchDriver* GetDriver() const { return mDriver; }

signals:
    void overlaysVisibleChanged();

private:
    cQtBooleanSwitchDriver* mDriver;
};
