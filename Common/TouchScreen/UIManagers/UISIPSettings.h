#pragma once

// The touch screen's solo-in-place settings: the engine's SIP state and the PAFL bus used for SIP, as
// two drivers linked both ways with the stage box's "DCA Levels and Mutes", and the PAFL bus the
// surface uses now, which the SIP page compares with it. One for the whole touch screen, made by the
// UI manager holder on first read of sipSettings (its Qt child), which destroys its drivers before it
// deletes it. GUI thread; the drivers' values cross from the message thread by their own queued
// signals and the surface's PAFL number by the holder's queued relay. No lock of its own. Changes
// from a page need the current user's audio permission (traced and refused otherwise).
#include "JVNet/Core/Types.h"

#include <QObject>

class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cUISIPSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* sipPAFLNumberContinuousControllerDriver READ
                   GetSIPPAFLNumberDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* sipStateIntegerSwitchDriver READ GetSIPStateDriver CONSTANT)
    Q_PROPERTY(int surfacePAFLNumber READ GetSurfacePAFLNumber NOTIFY surfacePAFLNumberChanged)
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    static constexpr const char* kEngineObjectName = "DCA Levels and Mutes";
    static constexpr const char* kStateDriverName = "SIP State Switch";
    static constexpr const char* kPAFLNumberDriverName = "SIP PAFL Number Driver";
    static constexpr UWORD kStateParameter = 0x10B2;
    static constexpr UWORD kPAFLNumberParameter = 0x10B3;
    static constexpr UBYTE kReadDivider = 50;

    explicit cUISIPSettings(QObject* parent);
    ~cUISIPSettings() override;

    // The controller's net object, then the switch's; harmless to repeat.
    void DestroyDrivers();

    cQtSignalSlotContinuousControllerDriver* GetSIPPAFLNumberDriver() const { return mPAFLNumber; }
    cQtIntegerSwitchDriver* GetSIPStateDriver() const { return mState; }
    int GetSurfacePAFLNumber() const { return mSurfacePAFLNumber; }
    bool HavePermission() const;

public slots:
    void SurfacePAFLNumberChangedSlot(UBYTE number);

signals:
    void surfacePAFLNumberChanged();
    void havePermissionChanged();

private:
    void CreateDrivers();
    void CreateAssignments();

    int mSurfacePAFLNumber = 0;
    cQtIntegerSwitchDriver* mState = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPAFLNumber = nullptr;
};
