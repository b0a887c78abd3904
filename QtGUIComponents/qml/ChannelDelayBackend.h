#pragma once

// One channel's cell of the delay pages: the delay value (samples at 96 kHz)
// and the in/out switch (true: the delay is bypassed), both linked to the
// channel's delay intermediate in the engine. One cell serves both legs of a
// stereo pair, so only a left-hand side links. Made and destroyed on the GUI
// thread by a page back end, which calls DestroyDrivers before deleting it;
// driver values arrive queued there. The drivers are its QObject children.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QByteArray>
#include <QObject>

class cChannel;
class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cChannelDelayBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* delayDriver READ GetDelayDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inOutSwitchDriver READ GetInOutSwitchDriver CONSTANT)
    // Whether the delay value follows the screen's rotary: the page sets it for the selected cell
    // while no popup covers the grid.
    Q_PROPERTY(bool rotaryLinked READ IsRotaryLinked WRITE setRotaryLinked NOTIFY rotaryLinkedChanged)
public:
    static constexpr UWORD kInputMaximum = 0x7FFF;
    static constexpr UWORD kMixMaximum = 0xFFFF;
    static constexpr UWORD kLengthParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1001;
    // The delay driver's range, which the rotary reads.
    static constexpr UWORD kRangeParameter = 0x1002;
    static constexpr UBYTE kReadDivider = 50;

    // The channel is not owned and must outlive the cell.
    cChannelDelayBackend(const cControlData& controlData, cChannel* channel, QObject* parent);
    ~cChannelDelayBackend() override;

    void CreateUI();
    // 0 makes the links, any other value takes them away.
    void CreateAssignments(UBYTE remove);
    void DestroyDrivers();

    // The engine object the cell links to; empty, with a trace, for a channel of another kind.
    QByteArray IntermediateName() const;

    cChannel* GetChannel() const { return mChannel; }
    cQtSignalSlotContinuousControllerDriver* GetDelayDriver() const { return mDelay; }
    cQtBooleanSwitchDriver* GetInOutSwitchDriver() const { return mInOut; }
    bool IsRotaryLinked() const { return mRotaryLinked; }

public slots:
    // Binds the delay value to the screen's external controller, or lets it go; a screen without
    // one (the editor's) binds nothing.
    void setRotaryLinked(bool linked);

signals:
    void rotaryLinkedChanged(bool linked);

private:
    cChannel* const mChannel;
    cQtSignalSlotContinuousControllerDriver* mDelay = nullptr;
    cQtBooleanSwitchDriver* mInOut = nullptr;
    bool mDriversDestroyed = false;
    bool mRotaryLinked = false;
};
