#pragma once

// Base of every control that holds a continuous position (rotaries, value
// boxes, faders, pan controls, list boxes): the position as a float from 0 to
// 1, pointer movement turned into position changes for the four controller
// types, and the state of the control's link to an external hardware
// controller, shown as a glow. What both threads touch is atomic: the drivers'
// action tick reads the position and whether a gesture is under way, and
// network values write the position and the range on the syscall thread,
// while gestures write the position and dragging and read the range on the GUI
// thread. The range is one value, so a gesture never sees half of a change.
// Everything else is the GUI thread's. Emits AboutToBeDeleted first thing in
// its destructor.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include "JVNet/Core/Types.h"

#include <atomic>

class QGraphicsDropShadowEffect;
class cTextDisplay;

class cUserControl : public cSingleTouchWidget
{
    Q_OBJECT
    Q_PROPERTY(int Position READ CurrentPos WRITE SetCurrentIntPosSquish)
    Q_PROPERTY(bool ControlConnected READ IsControlConnected)
    Q_PROPERTY(bool MousePressRedirect READ CanMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ CanMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    // A fixed underlying type: a value from outside that names no type stays a value, and is traced.
    enum eContinuousControllerType : int
    {
        DELTA = 0,
        LINEAR = 1,
        NON_LINEAR = 2,
        DELAYED_DELTA = 3,
    };

    cUserControl(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cUserControl() override;

    // The control's own change: a leaf stores it through UpdateToPos and emits PositionChanged on a change.
    virtual void SetCurrentPos(float position) = 0;
    // A change from outside (the driver, on the syscall thread): stored and redrawn, no signal.
    virtual void UpdateToPos(float position) = 0;
    virtual void SetBypassed(bool bypassed);
    // Null, with a trace, unless a leaf owns a text display.
    virtual cTextDisplay* GetTextDisplay();
    virtual void VisualUpdate();
    void setObjectName(const QString& name) override;

    float GetPosition() const { return mPosition.load(); }
    // Counts the changes of what a linear driver's tick reads (position, dragging); counted
    // after each change, so a tick that loads it first and finds last tick's count has
    // nothing new to read from any control. Any thread.
    static ULONG GetTickStateCount() { return sTickStateCount.load(std::memory_order_acquire); }
    // Moves on after every change of the count above and after every read a driver asks of its
    // next tick: while it stands still, the registry passes the linear drivers' ticks by. Any thread.
    static const std::atomic<ULONG>* GetTickWake() { return &sTickWake; }
    static void NoteTickWake() { sTickWake.fetch_add(1, std::memory_order_release); }
    bool IsDragging() const { return mDragging; }
    int CurrentPos() const;
    void SetCurrentIntPosSquish(int value);
    void SetContinuousControlSettings(UWORD minimum, UWORD maximum, bool levelType);
    void SetContinuousControllerType(eContinuousControllerType type) { mContinuousControllerType = type; }
    eContinuousControllerType GetContinuousControllerType() const { return mContinuousControllerType; }
    bool AreContinuousControlSettingsSet() const { return mRange.load().mSet; }
    UWORD GetStepMultiplier() const { return mRange.load().mStepMultiplier; }
    SWORD GetDeltaRemainder() const { return mDeltaRemainder; }
    // The position a pointer movement leads to; stores nothing but the delta remainder.
    float GetNewFloatForDelta(int dx, int dy, bool fine, float divisor);

    static UWORD GetUWORDForFloat(float position, UWORD minimum, UWORD maximum, bool levelType);
    static float GetFloatForUWORD(UWORD value, UWORD minimum, UWORD maximum, bool levelType);
    static UWORD ClampValue(int value, UWORD minimum, UWORD maximum);
    static UWORD EncodeLevelTypeValue(const UWORD& value, UWORD minimum, bool levelType);
    static UWORD DecodeLevelTypeValue(const UWORD& value, UWORD minimum, bool levelType);
    float ApplyDeltaForSmallRange(UWORD range, SWORD delta, UWORD minimum, UWORD maximum, bool levelType);
    float ApplyDeltaForLargeRange(double range, SWORD delta, UWORD minimum, UWORD maximum, bool levelType);
    float ApplyRawModifierInt(SWORD delta, unsigned steps, UWORD minimum, UWORD maximum, bool levelType);

    void SetExternalControlSuspended(bool suspended);
    void SetDontToggleConnection(bool dontToggle) { mDontToggleConnection = dontToggle; }
    void SetMouseControlSuspended(bool suspended) { mMouseControlSuspended = suspended; }
    bool IsMouseControlSuspended() const { return mMouseControlSuspended; }
    void SetMouseControlForced(bool forced) { mMouseControlForced = forced; }
    bool IsMouseControlForced() const { return mMouseControlForced; }
    bool ShowsConnectedWhileTouched() const { return mShowConnectedWhileTouched; }
    void EnableExternalControlEffect(bool enabled);
    bool IsControlConnected() const { return mControlConnected; }
    bool IsDisplayedAsConnected() const { return mDisplayAsConnected; }
    bool IsExternalControlEnabled() const { return mExternalControlEnabled; }
    bool IsBypassed() const { return mBypassed; }
    QGraphicsDropShadowEffect* GetExternalControlEffect() const { return mExternalControlEffect; }

    // Shown or hidden on the GUI thread whatever thread asks; RequestShow or RequestHide is emitted.
    void ThreadSafeShow();
    void ThreadSafeHide();
    void SetOpaque();
    void SignalDeletion() { emit AboutToBeDeleted(); }
    void SetMousePressRedirect(bool) { mMousePressRedirect = false; }
    void SetMouseReleaseRedirect(bool) { mMouseReleaseRedirect = false; }
    bool CanMousePressRedirect() const { return mMousePressRedirect; }
    bool CanMouseReleaseRedirect() const { return mMouseReleaseRedirect; }

signals:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void DisplayAsConnected(bool Active);
    void ConnectionChanged(bool ConnectedToExternalControl);
    void PositionChanged(float Position);
    void RequestShow();
    void RequestHide();
    void AboutToBeDeleted();
    void DraggingChanged(bool Dragging);

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();
    void SetDisplayAsConnectedToExternalControl(bool Connected);
    void DisplayAsConnectedToExternalControl();
    void DisplayAsDisconnectedFromExternalControl();
    void PublicToggleConnection();
    void PublicRequestConnection();
    void PublicRequestDisconnection();
    void Repaint();

protected:
    // What the rotary, value, fader and pan leaves do in their gestures.
    void BeginDragGesture();
    void EndDragGesture();
    void StorePosition(float position)
    {
        mPosition.store(position);
        NoteTickStateChange();
    }
    void SetDragging(bool dragging)
    {
        mDragging = dragging;
        NoteTickStateChange();
    }

    std::atomic<bool> mDragging{false};

private:
    void ThreadSafeSetVisible(bool visible);

    // The controller range a driver gives, written whole.
    // Aligned to its size so that every compiler loads and stores it whole in one instruction;
    // clang calls the atomic library for a copy of a less aligned one.
    struct alignas(8) sRange
    {
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mStepMultiplier;
        bool mLevelType;
        bool mSet;
    };

    // The raw value of the current position in minimum..maximum.
    int CurrentRaw(UWORD minimum, UWORD maximum) const;
    float StepFromRaw(int raw, int step, UWORD minimum, UWORD maximum, bool levelType) const;
    static float LargeRangeFraction(int counts);
    static void NoteTickStateChange()
    {
        sTickStateCount.fetch_add(1, std::memory_order_release);
        NoteTickWake();
    }

    static inline std::atomic<ULONG> sTickStateCount{0};
    static inline std::atomic<ULONG> sTickWake{0};

    std::atomic<float> mPosition{0.0f};
    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    bool mControlConnected = false;
    bool mDisplayAsConnected = false;
    bool mExternalControlSuspended = false;
    bool mDontToggleConnection = false;
    bool mMouseControlSuspended = false;
    bool mMouseControlForced = false;
    bool mBypassed = false;
    bool mExternalControlEnabled;
    bool mShowConnectedWhileTouched;
    eContinuousControllerType mContinuousControllerType = LINEAR;
    bool mExternalControlEffectEnabled = false;
    QGraphicsDropShadowEffect* mExternalControlEffect = nullptr;
    std::atomic<sRange> mRange{sRange{0, 0xFFFF, 1, false, false}};
    static_assert(std::atomic<sRange>::is_always_lock_free, "a tick must never wait for the range");
    UWORD mLargeRangeThreshold = 136;
    UBYTE mMaxCountsPerStep = 10;
    SWORD mDeltaRemainder = 0;
};
