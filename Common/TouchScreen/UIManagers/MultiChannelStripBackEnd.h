#pragma once

// What every strip back end of the processing overview shares: a view of one channel strip that
// makes Qt drivers and links them to its channel's engine objects while at least one handle
// (cMultiChannelStripBackEndPtr) holds it, and says when the last one has let go (unused()). The
// derived classes, one per kind of strip, live with the overview's forms; the empty one here.
// QML engine thread (the GUI thread) only: made, counted, shown and deleted there. No lock.
#include <QObject>

class cChannel;

class cMultiChannelStripBackEnd : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eStripType stripType READ GetStripType CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel CONSTANT)
    Q_PROPERTY(bool isUsingNEQ12 READ IsUsingNEQ12 CONSTANT)
public:
    enum eStripType
    {
        Empty = 0,
        Input = 1,
        MixOutput = 2,
        DCA = 3,
        Monitor = 4,
        FX = 5,
    };
    Q_ENUM(eStripType)

    // Long enough for every driver name the derived back ends print.
    static constexpr int kNetObjectNameLength = 128;

    explicit cMultiChannelStripBackEnd(QObject* parent);
    ~cMultiChannelStripBackEnd() override;

    virtual eStripType GetStripType() const = 0;
    virtual cChannel* GetChannel() const = 0;
    virtual bool IsUsingNEQ12() const { return false; }
    // Makes (remove false) or removes (remove true) the links of the drivers.
    virtual void CreateRemoveAllAssignments(bool remove, bool partial) = 0;
    virtual void InputConfigurationChanged() {}
    // The drivers go; harmless when called again.
    virtual void DestroyDrivers() = 0;

    // The first connection makes the links; the last disconnection says unused().
    void Connect();
    void Disconnect();
    int GetConnectionCount() const { return mConnectionCount; }
    // How many strip lists show the back end now.
    void Show() { ++mShowCount; }
    void Hide() { --mShowCount; }
    int GetShowCount() const { return mShowCount; }

    // "MultiChannel <strip type>,<number within the type> <suffix>" into a buffer of at least
    // kNetObjectNameLength characters; a null channel prints as strip 0,0.
    static void PrintNetObjectName(char* buffer, cChannel* channel, const char* suffix);

    // Set by the channel strip manager while it holds the teardown of an unused back end back until
    // the system builder is idle: the last handle then leaves the drivers and the deletion to it.
    void SetTeardownDeferred(bool deferred) { mTeardownDeferred = deferred; }
    bool IsTeardownDeferred() const { return mTeardownDeferred; }

signals:
    void unused();

private:
    int mConnectionCount = 0;
    int mShowCount = 0;
    bool mTeardownDeferred = false;
};

Q_DECLARE_METATYPE(cMultiChannelStripBackEnd*)
