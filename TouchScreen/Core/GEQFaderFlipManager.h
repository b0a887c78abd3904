#pragma once

// The touch screen's GEQ fader-flip state: which channel's graphic EQ the surface's faders show
// and at which page of bands. The page asks for a channel with setGEQChannel (each press of the
// same channel goes on a page, and off after the last page the console has); the state goes to the
// surface's bank switcher manager as one 3-byte message (page, strip type, strip number), and the
// page the bank switcher reports back is taken as the state. The strip LCDs and the south strips
// follow stateChanged and geqChannelChanged.
//
// Made, linked and destroyed on the GUI thread by the UI manager holder. The state and the channel
// change on the GUI thread only: a state message, which arrives on the syscall thread, is checked
// there and applied on the GUI thread, queued. No lock of its own; InformBankSwitcher takes the
// message-poll lock around the send.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>

class cJVNetMessage;

class cGEQFaderFlipManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(eGEQFaderFlipState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool showHighlights READ showHighlights NOTIFY showHighlightsChanged)
    Q_PROPERTY(cChannel* geqChannel READ geqChannel WRITE setGEQChannel NOTIFY geqChannelChanged)
public:
    enum eGEQFaderFlipState
    {
        Off = 0,
        Page1 = 1,
        Page2 = 2,
        Page3 = 3,
    };
    Q_ENUM(eGEQFaderFlipState)

    static constexpr const char* kName = "GEQ Fader Flip Manager";
    static constexpr UWORD kNumberOfParameters = 2;
    // Out to the bank switcher manager and back from it: page, strip type, strip number.
    static constexpr UWORD kStateMethod = 0x1000;
    static constexpr UWORD kStateLength = 3;
    // In from the surface's GEQ fader-flip switch: one boolean byte, not acted on.
    static constexpr UWORD kHardwareSwitchMethod = 0x1001;
    static constexpr const char* kFlipSwitchName = "Control Surface GEQ Fader Flip Switch";
    static constexpr UWORD kFlipSwitchParameter = 0x1000;
    static constexpr UWORD kBankSwitcherParameter = 0x1004;

    // The unit type is the surface discovery object's at construction (unknown without one).
    cGEQFaderFlipManager(const char* name, QObject* parent);
    // The same with the unit type given, for a console whose surface has not reported yet.
    cGEQFaderFlipManager(const char* name, eUnitType unitType, QObject* parent);
    ~cGEQFaderFlipManager() override;

    // The QML module "GEQFaderManager" 1.0 with the states as "GEQFaders"; once, any number of calls.
    static void RegisterQmlTypes();
    // The state itself for 0 to 3, else 0.
    static int PageNumberFromState(int state);

    eGEQFaderFlipState state() const { return mState; }
    bool showHighlights() const { return mShowHighlights; }
    cChannel* geqChannel() const { return mGEQChannel.data(); }
    eUnitType GetUnitType() const { return mUnitType; }

    // The links to the flip switch and both ways to the bank switcher manager, queued on the
    // system builder; made at construction.
    void CreateAssignments();
    // GUI thread: the current state to the bank switcher manager, under the message-poll lock.
    void InformBankSwitcher();
    // Syscall thread: a state message checked (length, value), then applied on the GUI thread.
    void FaderFlipStateMessageReceived(const cJVNetMessage& message);
    // Unregisters the net object; again does nothing.
    void DestroyDrivers();

    // Syscall thread: the state and the switch parameters, the rest to the default handling.
    void EntrypointMessage(cJVNetMessage& message) override;

public slots:
    void HardwareSwitchPressed(bool pressed);
    void setGEQChannel(cChannel* channel);
    void cancelFaderFlip();

signals:
    void stateChanged(cGEQFaderFlipManager::eGEQFaderFlipState state);
    void showHighlightsChanged(bool showHighlights);
    void geqChannelChanged(cChannel* channel);

private:
    // GUI thread: the page the bank switcher reports; the channel stays.
    void ApplyReportedState(eGEQFaderFlipState state);
    // The state after a press for the same channel; false when the press changes nothing.
    bool NextPage(eGEQFaderFlipState& next) const;
    void ChangeState(eGEQFaderFlipState state);
    void ClearChannel();

    eGEQFaderFlipState mState = Off;
    // A channel goes with its channel manager; the flip then shows none.
    QPointer<cChannel> mGEQChannel;
    bool mShowHighlights = false;
    const eUnitType mUnitType;
};
