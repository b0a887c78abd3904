#pragma once

// One routing cell: the send between the cell's own channel, fixed for its
// life, and whichever channel Link is given. It owns a send-level control, a
// send-on switch, a pre/post switch and a pan control, each with a net object
// named after the cell, and links them by name to the engine parameters of
// that send; the has-flags tell QML which of them the send has. Made, linked
// and deleted on the GUI thread by its list's owner, which calls
// DestroyDrivers first; the drivers' values reach the cell's signals there.
// No lock of its own. The 5.1 and LCR+ cells of the main mix derive from it.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Routing/RoutingType.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <string>
#include <unordered_set>

class cChannel;
struct sChannelStripKey;

class cRoutingSendData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString shortName READ shortName NOTIFY shortNameChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(QString reallyShortName READ reallyShortName NOTIFY reallyShortNameChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* sendLevelBackend READ GetLevelDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* panBackend READ GetPanDriver CONSTANT)
    Q_PROPERTY(bool prePost READ prePost WRITE setPrePost NOTIFY prePostChanged)
    Q_PROPERTY(bool sendOn READ sendOn WRITE setSendOn NOTIFY sendOnChanged)
    Q_PROPERTY(bool hasLevel READ hasLevel NOTIFY hasLevelChanged)
    Q_PROPERTY(bool hasAssign READ hasAssign NOTIFY hasAssignChanged)
    Q_PROPERTY(bool hasPrePost READ hasPrePost NOTIFY hasPrePostChanged)
    Q_PROPERTY(bool hasPan READ hasPan NOTIFY hasPanChanged)
    Q_PROPERTY(bool stereo READ stereo CONSTANT)
    Q_PROPERTY(QColor colour READ colour NOTIFY colourChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)
    Q_PROPERTY(bool isMain READ isMain CONSTANT)
    Q_PROPERTY(bool is5P1 READ is5P1 CONSTANT)
    Q_PROPERTY(bool isLCRPlus READ isLCRPlus CONSTANT)
    Q_PROPERTY(bool isAux READ isAux CONSTANT)
    Q_PROPERTY(bool isRoutingToSelf READ isRoutingToSelf WRITE setIsRoutingToSelf NOTIFY isRoutingToSelfChanged)
public:
    // A send level word: 0 is off, 0x8000 unity; the control runs from -40 to +10 dB.
    static constexpr UWORD kMinimumLevel = 0x5800;
    static constexpr UWORD kMaximumLevel = 0x8A00;
    // Pan, surround and divergence positions.
    static constexpr UWORD kMaximumPosition = 74;
    static constexpr UBYTE kReadDivider = 50;
    static constexpr int kObjectNameCapacity = 128;

    // name: the per-screen list name, as ApplyPrefix of the screen position with "In", "Out",
    // "DCA" or "Mon" gives it. The channel must exist and outlive the cell.
    cRoutingSendData(const char* name, cChannel* channel, cRoutingType::eRoutingType type, QObject* parent);
    ~cRoutingSendData() override;
    cRoutingSendData(const cRoutingSendData&) = delete;
    cRoutingSendData& operator=(const cRoutingSendData&) = delete;

    virtual bool hasLevel() const { return mHasLevel; }
    virtual bool hasAssign() const { return mHasAssign; }
    virtual bool hasPrePost() const { return mHasPrePost; }
    virtual bool hasPan() const { return mHasPan; }
    virtual bool is5P1() const { return false; }
    virtual bool isLCRPlus() const { return false; }
    // Links (remove 0) or unlinks (any other value) the controls with the send between the cell
    // channel and linked, two-way, and updates the has-flags and isRoutingToSelf. An unlink uses
    // the parameters of the last link; without one it changes nothing.
    virtual void Link(cChannel* linked, UBYTE remove);
    // Releases the controls' net objects under the message-poll lock; the owner then deletes the cell.
    // The names of its drivers' net objects, while they are there.
    void AddNetObjectNames(std::unordered_set<std::string>& names) const;
    virtual void DestroyDrivers();

    // The kind of page that shows a channel, by its strip type.
    static cRoutingType::eRoutingType RoutingTypeFromChannel(const cChannel* channel);
    // The kind of send under which a cell of cell is shown beside linked; flag lets main and
    // matrix cells also stand for the receiving end.
    static cRoutingType::eRoutingType RoutingTypeFromChannel(const cChannel* cell, const cChannel* linked, bool flag);
    static cRoutingType::eRoutingType RoutingTypeFromStripTypes(SLONG cell, SLONG linked, bool flag);
    // The rule above for (cell channel, linked, flag); makes and removes no links.
    void SetRoutingTypeFromChannel(cChannel* linked, bool flag);

    QString shortName() const;
    QString name() const;
    int number() const { return mNumber; }
    QString reallyShortName() const;
    bool prePost() const;
    bool sendOn() const;
    bool stereo() const;
    QColor colour() const;
    bool hidden() const;
    bool isMain() const;
    bool isAux() const;
    bool isRoutingToSelf() const { return mIsRoutingToSelf; }
    void setIsRoutingToSelf(bool routingToSelf);

    void SetHasAssign(bool has);
    void SetHasLevel(bool has);
    void SetHasPrePost(bool has);
    void SetHasPan(bool has);

    // A key of no type and number 0 without a channel.
    sChannelStripKey GetChannelStripKey() const;
    cChannel* GetChannel() const { return mChannel; }
    cRoutingType::eRoutingType GetRoutingType() const { return mRoutingType; }
    cQtSignalSlotContinuousControllerDriver* GetLevelDriver() const { return mLevelDriver; }
    cQtSignalSlotContinuousControllerDriver* GetPanDriver() const { return mPanDriver; }
    cQtBooleanSwitchDriver* GetSendOnDriver() const { return mSendOnDriver; }
    cQtBooleanSwitchDriver* GetPrePostDriver() const { return mPrePostDriver; }
    // The engine object of the last link; empty before one.
    const char* GetLinkedObjectName() const { return mLinkedObjectName; }

public slots:
    // Only with the assignment permission of the send (a trace otherwise, nothing changes); an
    // equal value does nothing. The driver sends the new value to its parameter.
    void setPrePost(bool prePost);
    void setSendOn(bool sendOn);

signals:
    void prePostChanged(bool prePost);
    void sendOnChanged(bool sendOn);
    void hasLevelChanged(bool has);
    void hasAssignChanged(bool has);
    void hasPrePostChanged(bool has);
    void hasPanChanged(bool has);
    void colourChanged(QColor colour);
    void shortNameChanged(QString shortName);
    void nameChanged(QString name);
    void reallyShortNameChanged(QString reallyShortName);
    void hiddenChanged(bool hidden);
    void isRoutingToSelfChanged(bool routingToSelf);

protected:
    // A subclass's control name: the format filled with the list name, the construction's routing
    // type and the strip suffix, as the base's own.
    std::string ControlName(const char* format) const;
    // The channel whose multi-channel image the subclasses link: the linked channel on an Input
    // cell, the cell channel otherwise.
    cChannel* ImageChannel(cChannel* linked) const;

private:
    // A DCA, monitor or mute-group assignment: only the on switch, at p.
    void LinkAssignment(cChannel* member, cChannel* owner, UBYTE remove);
    void LinkSend(cChannel* linked, UBYTE remove);
    // The names a routing send's parameters live in (copied into mLinkedObjectName).
    void ChooseSendObject(cChannel* linked);

    cChannel* const mChannel;
    cRoutingType::eRoutingType mRoutingType;
    const cRoutingType::eRoutingType mNamingType;
    const std::string mListName;
    std::string mSuffix;
    // Children of this object.
    cQtSignalSlotContinuousControllerDriver* mLevelDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPanDriver = nullptr;
    cQtBooleanSwitchDriver* mSendOnDriver = nullptr;
    cQtBooleanSwitchDriver* mPrePostDriver = nullptr;
    int mNumber = 0;
    bool mHasLevel = false;
    bool mHasAssign = false;
    bool mHasPrePost = false;
    bool mHasPan = false;
    bool mIsRoutingToSelf = false;
    // Which permission the on switch needs: that of the last link's kind of assignment.
    nPermissions::eUserPermissions mAssignPermission = nPermissions::CHANNEL_ASSIGNMENTS;
    char mLinkedObjectName[kObjectNameCapacity] = "";
    // The last link's send: on, level, pre/post, pan and the send's index word.
    struct sCachedSend
    {
        UWORD mOnParam = 0;
        UWORD mLevelParam = 0;
        UWORD mPrePostParam = 0;
        UWORD mPanParam = 0;
        UWORD mSendIndex = 0;
        bool mValid = false;
        // The link was made (a routing type other than None and an object to link to).
        bool mRouted = false;
    } mCached;
};
