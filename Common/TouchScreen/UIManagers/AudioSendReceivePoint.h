#pragma once

// The touch screen's patch points: a send point for every place that can
// deliver audio and a receive point for every place that can take it. A
// receive point is fed by exactly one send point; a send point lists the
// receive points it feeds, or only the unassigned receive point when it feeds
// none. The patching manager creates every point once, owns them and changes
// the patch only inside its operations; channels, FX units, sockets, PAFL
// objects and dynamics units claim points through the two parent bases.
// Points live on the GUI thread. The patch itself (a receive point's send
// point, a send point's plain list) may change on the message thread under
// the manager's point mutex; the list model QML sees changes on the GUI
// thread only. Lock order: the manager's point mutex, then a send point's
// mMutex.
// A patch change or a name change costs the same however large the bay: a
// point's texts are made again at once only when something is connected to
// hear the change, else when they are next read on the point's thread; a list
// model that nothing watches is brought in line when it is next handed out.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/AudioPointTexts.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class cAudioSendReceivePointManager;
class cAudioSendPoint;
class cAudioReceivePoint;
class cAudioSendPointParent;
class cAudioReceivePointParent;

// The kind of object that parents a point.
enum eAudioPointParent
{
    AUDIO_POINT_PARENT_NONE = 0,
    AUDIO_POINT_PARENT_CHANNEL = 1,
    AUDIO_POINT_PARENT_FX_UNIT = 2,
    AUDIO_POINT_PARENT_SOCKET = 3,
    AUDIO_POINT_PARENT_PAFL = 4,
    AUDIO_POINT_PARENT_DYNAMICS = 5,
};

// One patching task, the only way to change the patch.
struct sAudioPatchTask
{
    enum eKind
    {
        NO_TASK = -1,
        SET_TARGET_TO_HAVE_SOURCE = 0,
        UNASSIGN_RECEIVE_POINT = 1,
        UNASSIGN_SEND_POINT = 2,
    };
    int mKind = NO_TASK;
    cAudioReceivePoint* mReceivePoint = nullptr;
    cAudioSendPoint* mSendPoint = nullptr;
    bool IsValid() const { return mKind != NO_TASK; }
};

// What the two point classes share: key, texts, parent flag, name listening.
class cAudioPointBase : public cNameChangeListener
{
public:
    const sChannelStripKey& GetChannelStripKey() const { return mKey; }
    // Texts that went stale are made here first when read on the point's thread.
    QString GetDescription() const;
    QString GetShortDescription() const;
    QString GetParentBasedName() const;
    cAudioSendReceivePointManager* GetManager() const { return mManager; }
    bool IsUpdatedFlagSet() const { return mUpdated; }
    // Name listening at the manager's name and colour manager, by the patching manager.
    void StartListening();
    void StopListening();

protected:
    explicit cAudioPointBase(cAudioSendReceivePointManager* manager) : mManager(manager) {}
    ~cAudioPointBase() = default;
    // Stores the new key and moves the name listening to it; false when nothing need be refreshed.
    bool StoreChannelStripKey(const sChannelStripKey& key);
    // What this point's texts are made of now. GUI thread.
    sAudioPointTextInputs TextInputs(UBYTE type, UWORD number, bool inputPairMatters, bool parentIsSocket,
                                     const QString& socketName) const;
    // Each stores a new text and says whether it differs from the one held.
    bool StoreDescription(const QString& text) const;
    bool StoreShortDescription(const QString& text) const;
    bool StoreParentBasedName(const QString& text) const;

    // Which texts are to be made again: the description with the short one, the parent-based name.
    enum eStale : UBYTE
    {
        STALE_DESCRIPTIONS = 1,
        STALE_PARENT_BASED_NAME = 2,
    };
    // Any thread.
    void MarkStale(UBYTE texts) { mStale.fetch_or(texts); }
    // True when the texts were stale, which they no longer are; the caller makes them.
    bool TakeStale(UBYTE texts) const { return (mStale.fetch_and(UBYTE(~texts)) & texts) != 0; }
    // A refresh of the texts is queued, heard by something; true when none was before.
    bool MarkQueued(UBYTE texts) { return (mQueued.fetch_or(texts) & texts) == 0; }
    void ClearQueued(UBYTE texts) { mQueued.fetch_and(UBYTE(~texts)); }
    // Stale texts that no queued refresh will make, made here without telling anyone.
    void MakeIfStale(UBYTE texts) const;
    // The point class makes and stores its texts without telling anyone, on its own thread.
    virtual bool OnOwnThread() const = 0;
    virtual void MakeDescriptions() const = 0;
    virtual void MakeParentBasedName() const = 0;

    cAudioSendReceivePointManager* mManager;
    bool mValidateOnChange = false;
    bool mUpdated = false;
    sChannelStripKey mKey;
    // Made again when stale on a read; GUI thread.
    mutable QString mDescription;
    mutable QString mShortDescription;
    mutable QString mParentBasedName;
    mutable std::atomic<UBYTE> mStale{0};
    std::atomic<UBYTE> mQueued{0};
};

// The parent, the update flag and the text requests, the same for both point classes; tParent is
// the parent base of the point's kind. The point class gives the two request signals.
template <class tParent>
class cAudioPointOfParent : public cAudioPointBase
{
public:
    tParent* GetParent() const { return mParent; }
    eAudioPointParent GetParentType() const
    {
        return mParent != nullptr ? mParent->GetParentType() : AUDIO_POINT_PARENT_NONE;
    }
    // The flag; cleared when the point's own parent reads it.
    bool IsUpdated(const tParent* parent)
    {
        const bool updated = mUpdated;
        if (parent != nullptr && parent == mParent)
        {
            mUpdated = false;
        }
        return updated;
    }
    // By the parent bases only. A socket's name is its points' parent-based name, so a socket
    // coming or going refreshes it.
    void SetParent(tParent* parent, bool validate);
    // Any thread: the texts go stale and the request signals go out. The texts are made again
    // later on the point's own thread when something hears their change, else on their next read.
    // A refresh is queued before the text goes stale, so that a read in between keeps the text
    // held and the refresh still finds the change to announce.
    void UpdateDescription()
    {
        RequestDescription();
        MarkStale(STALE_DESCRIPTIONS);
    }
    void UpdateParentBasedName()
    {
        RequestParentBasedName();
        MarkStale(STALE_PARENT_BASED_NAME);
    }
    void UpdateAllDescriptions()
    {
        UpdateDescription();
        UpdateParentBasedName();
    }
    void UpdateName(sChannelStripKey, const QString&) override { UpdateAllDescriptions(); }

protected:
    explicit cAudioPointOfParent(cAudioSendReceivePointManager* manager) : cAudioPointBase(manager) {}
    ~cAudioPointOfParent() = default;
    // Emit the point's request signals and queue the refreshes that are heard.
    virtual void RequestDescription() = 0;
    virtual void RequestParentBasedName() = 0;
    bool ParentIsSocket() const { return GetParentType() == AUDIO_POINT_PARENT_SOCKET; }
    QString SocketName() const;

    tParent* mParent = nullptr;
};

class cAudioReceivePoint : public QObject, public cAudioPointOfParent<cAudioReceivePointParent>
{
    Q_OBJECT
    Q_PROPERTY(cAudioSendPoint* audioSendPoint READ GetSendPoint NOTIFY SendPointChanged)
    Q_PROPERTY(QString shortDescription READ GetShortDescription NOTIFY ShortDescriptionChanged)
    Q_PROPERTY(QString description READ GetDescription NOTIFY DescriptionChanged)
public:
    cAudioReceivePoint(UBYTE targetType, UWORD number, cAudioSendReceivePointManager* manager);
    ~cAudioReceivePoint() override;

    const sAudioTarget& GetTarget() const { return mTarget; }
    // Any thread: the point that feeds it.
    cAudioSendPoint* GetSendPoint() const { return mSendPoint.load(); }
    const cAudioSendPoint* GetPatchedSendPoint() const { return GetSendPoint(); }
    bool Equals(const cAudioReceivePoint* other) const;
    void SetChannelStripKey();
    // GUI thread: the feeding point's parent-based name, or "No SendPoint set for" this point.
    QString GetSendPointsParentBasedName() const;

    // Inside the manager's operations only.
    void SetSendPoint(cAudioSendPoint* point);
    void Unassign();
    // The manager's flush, on the GUI thread.
    void SendPointChangesComplete();
    // The display order of receive points: true when a comes before b.
    static bool AudioTargetCompare(const cAudioReceivePoint* a, const cAudioReceivePoint* b);
    static int TargetRank(UBYTE targetType);
    void PrintSendPoint() const;
    // Which of the manager's change lists hold this point, so that recording it is not a search.
    // The manager's, under its point mutex.
    enum eRecorded : UBYTE
    {
        RECORDED_FOR_UI = 1,
        RECORDED_FOR_NETWORK = 2,
    };
    UBYTE mRecorded = 0;
    // Something hears SendPointsParentBasedNameChanged; any thread.
    bool HearsSendPointsParentBasedName() const;
    // The feeding point's parent-based name changed: SendPointsParentBasedNameChanged when point
    // still feeds this one. GUI thread.
    void UpdateSendPointsParentBasedName(cAudioSendPoint* point);

protected:
    void RequestDescription() override;
    void RequestParentBasedName() override;
    bool OnOwnThread() const override;
    void MakeDescriptions() const override;
    void MakeParentBasedName() const override;

signals:
    void RequestUpdateDescription();
    void RequestUpdateParentBasedName();
    void DescriptionChanged(QString description);
    void ShortDescriptionChanged(QString description);
    void ParentBasedNameChanged(cAudioReceivePoint* point);
    void SendPointsParentBasedNameChanged(cAudioReceivePoint* point);
    void SendPointHasChanged(cAudioReceivePoint* point);
    void SendPointChanged();

private slots:
    void PrivateUpdateDescription();
    void PrivateUpdateParentBasedName();

private:
    sAudioPointTextInputs TextInputs() const;
    // Something is connected to hear a change of the description or the short description.
    bool DescriptionsHeard() const;

    std::atomic<cAudioSendPoint*> mSendPoint{nullptr};
    sAudioTarget mTarget;
};

class cAudioSendPoint : public QObject, public cAudioPointOfParent<cAudioSendPointParent>
{
    Q_OBJECT
    Q_PROPERTY(QString shortDescription READ GetShortDescription NOTIFY ShortDescriptionChanged)
    Q_PROPERTY(QString description READ GetDescription NOTIFY DescriptionChanged)
    Q_PROPERTY(bool isMutedSendPoint READ IsMutedSendPoint CONSTANT)
    Q_PROPERTY(cAudioSendPointParent* sendPointParent READ GetParent CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* receivePoints READ GetReceivePointsModel CONSTANT)
public:
    cAudioSendPoint(UBYTE sourceType, UWORD number, cAudioSendReceivePointManager* manager);
    ~cAudioSendPoint() override;

    const sAudioSource& GetSource() const { return mSource; }
    bool IsMutedSendPoint() const { return mSource.mSourceType == SOURCE_MUTED_CHANNEL; }
    bool Equals(const cAudioSendPoint* other) const;
    // GUI thread: the list QML shows, in step with the plain list after each flush while it is
    // watched, and when handed out here.
    QQmlObjectListModel<cAudioReceivePoint>* GetReceivePointsModel() const;

    void SetChannelStripKey();

    // By cAudioReceivePoint::SetSendPoint only.
    void AddReceivePoint(cAudioReceivePoint* point);
    void RemoveReceivePoint(cAudioReceivePoint* point);
    // Any thread, under mMutex.
    cAudioReceivePoint* GetFirstReceivePoint() const;
    QList<cAudioReceivePoint*> GetReceivePoints() const;
    void ValidateList();
    void UnassignAll();
    // The manager's flush, on the GUI thread.
    void ReceivePointChangesComplete();
    bool IsStereoRightHandSide() const;
    // "Muted" for the muted point, else the fed points' descriptions in list order.
    QString GetConcatenatedReceivePointDescriptions() const;
    // The first fed point's parent-based name.
    QString GetReceivePointsParentBasedName() const;
    void PrintReceivePoints() const;
    // Something hears ConcatenatedReceivePointDescriptionsChanged; any thread.
    bool HearsConcatenatedReceivePointDescriptions() const;
    // A fed point's description changed: the joined text is made once after a burst. GUI thread.
    void ReceivePointDescriptionChanged();
    // In the manager's change list of send points, so that recording it again is not a search. The
    // manager's, under its point mutex.
    bool mRecordedForUI = false;

protected:
    void RequestDescription() override;
    void RequestParentBasedName() override;
    bool OnOwnThread() const override;
    void MakeDescriptions() const override;
    void MakeParentBasedName() const override;

signals:
    void RequestUpdateDescription();
    void RequestUpdateParentBasedName();
    void DescriptionChanged(QString description);
    void ShortDescriptionChanged(QString description);
    void ParentBasedNameChanged(cAudioSendPoint* point);
    void ConcatenatedReceivePointDescriptionsChanged(QString descriptions, cAudioSendPoint* point);
    void ReceivePointHasChanged(cAudioSendPoint* point);

private slots:
    void PrivateUpdateDescription();
    void PrivateUpdateParentBasedName();

private:
    void TellManager();
    sAudioPointTextInputs TextInputs() const;
    bool DescriptionsHeard() const;
    // Something hears this point's parent-based name or, through a fed point, its change.
    bool ParentBasedNameHeard() const;
    // GUI thread: brings the model in line with the plain list in one insert, one remove or one
    // reset; one that nothing watches is only marked, unless handing out.
    void SyncModel(bool handingOut) const;

    QQmlObjectListModel<cAudioReceivePoint>* mReceivePoints;
    // The model lags the plain list; GUI thread.
    mutable bool mModelStale = false;
    // Guards mList, which is kept in display order: by rank, then type, then number, so that points
    // go in and out by binary search and no flush need sort it.
    mutable QMutex mMutex;
    QList<cAudioReceivePoint*> mList;
    sAudioSource mSource;
    // A joined text is on its way; GUI thread.
    bool mJoinPending = false;
};

// The base of every object that owns receive points for display and validation.
class cAudioReceivePointParent
{
public:
    explicit cAudioReceivePointParent(eAudioPointParent kind) : mParentType(kind) {}
    virtual ~cAudioReceivePointParent();
    virtual void UpdateReceivePoint() = 0;
    virtual void ClaimChildTarget(UBYTE targetType, UWORD number, cAudioSendReceivePointManager* manager,
                                  bool validate);
    virtual void ValidateReceivePointChanges() {}
    // A socket parent gives its name, which its points show as their parent-based name; GUI thread.
    virtual QString GetSocketName() const { return QString(); }

    eAudioPointParent GetParentType() const { return mParentType; }
    QList<cAudioReceivePoint*> GetClaimedReceivePoints() const;
    void ReleaseAllReceivePoints();
    QList<sAudioPatchTask> CreateUnassignReceivePointTasks() const;
    void PrintReceivePoints() const;

private:
    eAudioPointParent mParentType;
    QList<QPointer<cAudioReceivePoint>> mPoints;
    QPointer<cAudioSendReceivePointManager> mManager;
};

// The base of every object that owns send points for display and validation.
class cAudioSendPointParent
{
public:
    explicit cAudioSendPointParent(eAudioPointParent kind) : mParentType(kind) {}
    virtual ~cAudioSendPointParent();
    virtual void UpdateSendPoint() = 0;
    virtual void ClaimChildSource(UBYTE sourceType, UWORD number, cAudioSendReceivePointManager* manager,
                                  bool validate);
    virtual void ValidateSendPointChanges() {}
    // A socket parent gives its name, which its points show as their parent-based name; GUI thread.
    virtual QString GetSocketName() const { return QString(); }

    eAudioPointParent GetParentType() const { return mParentType; }
    QList<cAudioSendPoint*> GetClaimedSendPoints() const;
    void ReleaseAllSendPoints();
    QList<sAudioPatchTask> CreateUnassignSendPointTasks() const;
    void PrintSendPoints() const;

private:
    eAudioPointParent mParentType;
    QList<QPointer<cAudioSendPoint>> mPoints;
    QPointer<cAudioSendReceivePointManager> mManager;
};

// Holds the muted send point for the source lists of the pages.
class cSendPointHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cAudioSendPoint* audioSendPoint READ GetSendPoint CONSTANT)
    Q_PROPERTY(QString reallyShortNameMono READ GetReallyShortNameMono CONSTANT)
public:
    cSendPointHolder(cAudioSendPoint* point, QObject* parent) : QObject(parent), mPoint(point) {}
    cAudioSendPoint* GetSendPoint() const { return mPoint; }
    QString GetReallyShortNameMono() const { return QString(); }

private:
    cAudioSendPoint* mPoint;
};

// Defined with the points, for the two parent bases.
extern template class cAudioPointOfParent<cAudioReceivePointParent>;
extern template class cAudioPointOfParent<cAudioSendPointParent>;

Q_DECLARE_OPAQUE_POINTER(cAudioSendPointParent*)
Q_DECLARE_METATYPE(cAudioSendPointParent*)
