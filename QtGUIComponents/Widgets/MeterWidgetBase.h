#pragma once

// Base of every meter-like widget (bar meter, VU meter, pulsing and
// multi-state LEDs): a widget that a meter display driver feeds on the
// syscall thread. Nothing scales, paints or links before the leaf's Init.
// The widget announces its deletion (AboutToBeDeleted) before it is half
// destroyed so that its driver goes first; listeners may hear it twice.
#include "JVNet/Core/MeterDriverBase.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <atomic>

class cMeterWidgetBase : public cSquishableWidget, public cMeterDriverBase
{
    Q_OBJECT
public:
    explicit cMeterWidgetBase(QWidget* parent);
    ~cMeterWidgetBase() override;

    void SetName(const char* name) override;
    virtual void SetConnected(bool connected) = 0;
    virtual void IgnoreMeterSuppression(bool ignore) = 0;

    void SignalDeletion() { emit AboutToBeDeleted(); }
    bool IsSetUp() const { return mSetUp; }

signals:
    void AboutToBeDeleted();

protected:
    // Read by the syscall thread's linking checks.
    std::atomic<bool> mSetUp{false};
};
