#pragma once

// A screen's mirror point for the surface's TFT soft rotaries: publishes, to
// whoever links to it, the rotaries' page and the LEDs around the first two
// (colour ring, peak LED, in-switch LED), and tells the page when the page
// number comes back. It publishes by sending a message to itself, so every
// value reaches the subscribers on the syscall thread. The screen's dialog
// makes and deletes it on the GUI thread under the message-poll lock, no Qt
// parent; the stored page and colours are atomic, as both threads read them.
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cJVNetMessage;

class cTFTSoftRotaryManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kLeftName = "TFT Processing Soft Rotary Manager Name";
    static constexpr const char* kOtherName = "TFT Settings Soft Rotary Manager Name";
    static constexpr UWORD kNumberOfParameters = 18;
    static constexpr UWORD kPageMethod = 0x1003;
    static constexpr UWORD kFirstColourMethod = 0x1007;
    static constexpr UWORD kFirstPeakMethod = 0x1008;
    static constexpr UWORD kFirstInSwitchMethod = 0x100A;
    static constexpr UWORD kSecondColourMethod = 0x100E;
    static constexpr UWORD kSecondPeakMethod = 0x100F;
    static constexpr UWORD kSecondInSwitchMethod = 0x1011;
    // What the entry passes on: the page's neighbours up to the last LED method of either rotary.
    static constexpr UWORD kFirstForwardedMethod = 0x1004;
    static constexpr UWORD kLastForwardedMethod = 0x1015;

    explicit cTFTSoftRotaryManager(nTouchScreen::ePosition position);
    ~cTFTSoftRotaryManager() override;

    // Links nothing: the surface links to the manager.
    void CreateAssignments() {}
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Any thread. Each rotary keeps one colour, so the only LED index is 0; any other is refused, traced.
    void SetRotaryLEDColour(bool first, UBYTE index, eRGBLEDColours colour);
    void SendRotaryLEDState(bool first, UBYTE index);
    void TurnOffInSwitchLED(bool first);
    void TurnOffPeakLED(bool first);
    // Sends nothing when the page is current; the page is stored when the message comes back.
    void SetCurrentPage(UBYTE page);

    nTouchScreen::ePosition GetPosition() const { return mPosition; }
    UBYTE GetCurrentPage() const { return mCurrentPage.load(); }
    eRGBLEDColours GetLEDColour(bool first) const
    {
        return eRGBLEDColours((first ? mFirstColour : mSecondColour).load());
    }

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

signals:
    // On the manager's own (GUI) thread, queued from the syscall thread.
    void SoftRotaryPage(UBYTE page);

private:
    void SendToSelf(UWORD method, UBYTE value);

    const nTouchScreen::ePosition mPosition;
    std::atomic<UBYTE> mCurrentPage{0};
    std::atomic<UBYTE> mFirstColour{RGB_LED_OFF};
    std::atomic<UBYTE> mSecondColour{RGB_LED_OFF};
};
