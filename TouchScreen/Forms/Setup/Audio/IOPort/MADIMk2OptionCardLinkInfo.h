/*
 * Offers the state of one link as Qt properties that QML can bind to. The status properties have
 * no WRITE, so QML only reads them and C++ fills them through the setters; the ignore properties
 * can be written from either side. Both kinds of write end in the same setters, whose signals
 * refresh the bindings. For the ignore flags, the signal also wakes the page's slot, which
 * compares the flag with the one held for the card and sends it if they differ.
 */
#pragma once

// One MADI link's record on the MADI and MADI Mk2 pages' status panels: the status the card reports
// and its four ignore flags, which the page writes. Each setter stores and announces only a change.
// GUI thread only; a Qt child of its page.
#include <QObject>

// The pages store pointers to this class's setters, getters and signals in constant tables. A
// changed signature therefore breaks those tables as well as the properties.
class cMADIMk2OptionCardLinkInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int channelCount READ GetChannelCount NOTIFY channelCountChanged)
    Q_PROPERTY(bool symbolError READ GetSymbolError NOTIFY symbolErrorChanged)
    Q_PROPERTY(bool signalOK READ GetSignalOK NOTIFY signalOKChanged)
    Q_PROPERTY(bool clockOK READ GetClockOK NOTIFY clockOKChanged)
    Q_PROPERTY(bool streamLock READ GetStreamLock NOTIFY streamLockChanged)
    Q_PROPERTY(bool streamOK READ GetStreamOK NOTIFY streamOKChanged)
    Q_PROPERTY(bool parityError READ GetParityError NOTIFY parityErrorChanged)
    Q_PROPERTY(bool parityInverted READ GetParityInverted NOTIFY parityInvertedChanged)
    Q_PROPERTY(bool parityStuckLow READ GetParityStuckLow NOTIFY parityStuckLowChanged)
    Q_PROPERTY(bool parityStuckHigh READ GetParityStuckHigh NOTIFY parityStuckHighChanged)
    Q_PROPERTY(bool validInverted READ GetValidInverted NOTIFY validInvertedChanged)
    Q_PROPERTY(bool activeInverted READ GetActiveInverted NOTIFY activeInvertedChanged)
    Q_PROPERTY(bool ignoreParity READ GetIgnoreParity WRITE SetIgnoreParity NOTIFY ignoreParityChanged)
    Q_PROPERTY(bool ignoreValid READ GetIgnoreValid WRITE SetIgnoreValid NOTIFY ignoreValidChanged)
    Q_PROPERTY(bool ignoreActive READ GetIgnoreActive WRITE SetIgnoreActive NOTIFY ignoreActiveChanged)
    Q_PROPERTY(bool ignoreSymbolErrors READ GetIgnoreSymbolErrors WRITE SetIgnoreSymbolErrors NOTIFY ignoreSymbolErrorsChanged)
public:
    // Both pages pass themselves as parent, not the list model that the item is appended to, so
    // the item lives as long as the page.
    explicit cMADIMk2OptionCardLinkInfo(QObject* parent) : QObject(parent) {}
    ~cMADIMk2OptionCardLinkInfo() override;

    int GetChannelCount() const { return mChannelCount; }
    bool GetSymbolError() const { return mSymbolError; }
    bool GetSignalOK() const { return mSignalOK; }
    bool GetClockOK() const { return mClockOK; }
    bool GetStreamLock() const { return mStreamLock; }
    bool GetStreamOK() const { return mStreamOK; }
    bool GetParityError() const { return mParityError; }
    bool GetParityInverted() const { return mParityInverted; }
    bool GetParityStuckLow() const { return mParityStuckLow; }
    bool GetParityStuckHigh() const { return mParityStuckHigh; }
    bool GetValidInverted() const { return mValidInverted; }
    bool GetActiveInverted() const { return mActiveInverted; }
    // These four getters are also called through the pages' ignore tables, which expect a const
    // member without arguments that returns bool.
    bool GetIgnoreParity() const { return mIgnoreParity; }
    bool GetIgnoreValid() const { return mIgnoreValid; }
    bool GetIgnoreActive() const { return mIgnoreActive; }
    bool GetIgnoreSymbolErrors() const { return mIgnoreSymbolErrors; }

    void SetChannelCount(int value);
    // From here on each setter takes one bool and returns nothing, which lets a table row hold any
    // of them. The channel count takes an int, so the pages connect it on its own.
    void SetSymbolError(bool value);
    void SetSignalOK(bool value);
    void SetClockOK(bool value);
    void SetStreamLock(bool value);
    void SetStreamOK(bool value);
    void SetParityError(bool value);
    void SetParityInverted(bool value);
    void SetParityStuckLow(bool value);
    void SetParityStuckHigh(bool value);
    void SetValidInverted(bool value);
    void SetActiveInverted(bool value);
    // The four ignore setters are named as WRITE of their properties, so an assignment in QML
    // arrives here directly.
    void SetIgnoreParity(bool value);
    void SetIgnoreValid(bool value);
    void SetIgnoreActive(bool value);
    void SetIgnoreSymbolErrors(bool value);

signals:
    // No signal carries the new value or the link number: a listener calls the getter, and the
    // pages capture the link when they connect.
    void channelCountChanged();
    void symbolErrorChanged();
    void signalOKChanged();
    void clockOKChanged();
    void streamLockChanged();
    void streamOKChanged();
    void parityErrorChanged();
    void parityInvertedChanged();
    void parityStuckLowChanged();
    void parityStuckHighChanged();
    void validInvertedChanged();
    void activeInvertedChanged();
    // The pages listen to these four as well as the bindings; the status signals above have no
    // listener in the page code.
    void ignoreParityChanged();
    void ignoreValidChanged();
    void ignoreActiveChanged();
    void ignoreSymbolErrorsChanged();

private:
    // These defaults are what the first report is compared with. A link whose first reported flag
    // is false emits nothing, since the field already says so.
    int mChannelCount = 0;
    bool mSymbolError = false;
    bool mSignalOK = false;
    bool mClockOK = false;
    bool mStreamLock = false;
    bool mStreamOK = false;
    bool mParityError = false;
    bool mParityInverted = false;
    bool mParityStuckLow = false;
    bool mParityStuckHigh = false;
    bool mValidInverted = false;
    bool mActiveInverted = false;
    // The ignore flags start as false, so the first true reported for the card emits a signal. The
    // page's slot then finds both sides equal and sends nothing.
    bool mIgnoreParity = false;
    bool mIgnoreValid = false;
    bool mIgnoreActive = false;
    bool mIgnoreSymbolErrors = false;
};
