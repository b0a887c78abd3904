#pragma once

// The controller simulator's receiver of the controller's display brightness: the base owns the
// brightness net object (named by the driver), whose three words arrive on the syscall thread and
// are copied to the GUI thread queued, where BrightnessValueChanged announces them. The simulated
// controls do not follow the brightness; the words are kept only for a reader on the GUI thread.
// Made and deleted on the GUI thread by its simulated controller, which calls DestroyDriver first.
#include "Common/SoftControls/IPCtlrLCDScreenBrightness.h"

#include <QObject>

#include <array>

class cQtSignalSlotIPCtlrBrightnessDriver : public QObject, public cIPCtlrBrightnessDriverBase
{
    Q_OBJECT
public:
    cQtSignalSlotIPCtlrBrightnessDriver(QObject* parent, const char* name);
    ~cQtSignalSlotIPCtlrBrightnessDriver() override;

    // Syscall thread.
    void SetBrightnessValue(UWORD first, UWORD second, UWORD third) override;

    // GUI thread: the last words received.
    std::array<UWORD, 3> GetBrightnessWords() const { return mWords; }

signals:
    void BrightnessValueChanged();

private:
    std::array<UWORD, 3> mWords{};
};
