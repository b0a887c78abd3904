#pragma once

// The mirror of one control's MIDI setting of a surface MIDI strip: the
// message bytes as a list for the page (0xFF stands for the value), and for a
// key its "local" flag. Linked two ways to the strip's MIDI controller, it
// takes settings and flags only from a publisher it is linked to (its delete
// list), drops a setting shorter than its count byte says, and hands the
// bytes to the GUI thread, where the list is rebuilt. Messages arrive on the
// syscall thread; everything else runs on the GUI thread, which sends under
// the message-poll lock. Made and unregistered under that lock by its back
// end. No lock of its own.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QQmlVariantListModel;

class cMIDIStripNetObject : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetRowName CONSTANT)
    Q_PROPERTY(bool isLocal READ GetIsLocal WRITE setIsLocal NOTIFY isLocalChanged)
    Q_PROPERTY(bool hasLocalSwitch READ GetHasLocalSwitch WRITE setHasLocalSwitch NOTIFY hasLocalSwitchChanged)
    Q_PROPERTY(QQmlVariantListModel* midiStringBytes READ GetMIDIStringBytes CONSTANT)
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kSettingMethod = 0x1000;
    static constexpr UWORD kLocalMethod = 0x1001;
    // The longest setting the strip keeps.
    static constexpr int kMaximumBytes = 15;
    // The byte that stands for the control's value.
    static constexpr int kVariableByte = 0xFF;

    cMIDIStripNetObject(QString name, const char* netObjectName, QObject* parent);
    ~cMIDIStripNetObject() override;

    // The row label; GetName is the net object's name.
    QString GetRowName() const { return mName; }
    bool GetIsLocal() const { return mIsLocal; }
    bool GetHasLocalSwitch() const { return mHasLocalSwitch; }
    QQmlVariantListModel* GetMIDIStringBytes() const { return mBytes; }
    // The list as bytes; an entry outside 0 to 255 is taken modulo 256.
    QByteArray GetBytes() const;

    // Queue the link from the object's parameter to our setting (or flag), two ways, the current
    // value asked for at once; remove non-zero takes it away. LinkIsLocal marks the switch shown.
    void LinkSetting(const char* object, UWORD parameter, UBYTE remove);
    void LinkIsLocal(const char* object, UWORD parameter, UBYTE remove);
    // Unregisters under the message-poll lock; again does nothing.
    void DestroyDrivers();
    // Without it the page's edits are not sent (the user lacks the MIDI strip permission).
    void SetEditable(bool editable) { mEditable = editable; }
    bool IsEditable() const { return mEditable; }

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

public slots:
    void setIsLocal(bool local);
    void setHasLocalSwitch(bool has);
    // The list's bytes to every subscriber, count first (at most 15 bytes).
    void midiSettingsChanged();
    void MIDIIsLocalChanged(bool local);

signals:
    // A flag from the strip, emitted on the GUI thread; set by a queued connection.
    void MIDIIsLocalSignal(bool local);
    void isLocalChanged(bool local);
    void hasLocalSwitchChanged(bool has);

private:
    // GUI thread: the list emptied, then the bytes of a setting of 1 to 15 bytes.
    void TakeSetting(const QByteArray& bytes, int count);
    void Link(const char* object, UWORD parameter, UWORD ours, UBYTE remove);
    void Send(UWORD method, const QByteArray& data);
    bool IsFromPublisher(const cJVNetMessage& message) const;

    const QString mName;
    bool mIsLocal = false;
    bool mHasLocalSwitch = false;
    bool mEditable = true;
    QQmlVariantListModel* mBytes = nullptr;
};
