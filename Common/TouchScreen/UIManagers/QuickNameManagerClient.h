#pragma once

// The touch screen's copy of the surface's 15 quick names ("Quick Name
// Manager"), for the quick-name grid: seek object "Quick Name Manager Client",
// linked one way to the manager's 15 name parameters, which send their value
// when linked and on every change. A name received on the message thread is
// only handed to the GUI thread through a queued signal; the names are kept
// and changed on the GUI thread alone, so there is no lock for them. An edit
// made before the server has been found waits, the latest per index, until
// the find answers; the waiting edits and the server's handle are guarded by
// the message-poll lock. Made on the GUI thread under the message-poll lock by
// its owner, which calls DestroyDrivers (under that lock) before deleting it.
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/QuickNameManager.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

class cJVNetMessage;

Q_DECLARE_METATYPE(eQuickNameType)

class cQuickNameManagerClient : public QObject, public cSeekObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Quick Name Manager Client";
    static constexpr UBYTE kNumberOfNames = UBYTE(cQuickNameManager::kNumberOfNames);
    static constexpr UWORD kFirstNameMethod = cQuickNameManager::kFirstNameMethod;
    static constexpr UWORD kSetMethod = cQuickNameManager::kSetFromClient;
    // The text of a name on the wire: at most 8 bytes of UTF-8, then a NUL.
    static constexpr int kWireNameBytes = cQuickNameManager::kWireNameLength;

    explicit cQuickNameManagerClient(QObject* parent = nullptr);
    ~cQuickNameManagerClient() override;

    // The server is the surface discovery object's prefix and "Quick Name Manager"; the other form
    // reads the prefix from the surface discovery.
    void CreateAssignments();
    void CreateAssignments(const std::string& surfacePrefix);
    void DestroyDrivers();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // GUI thread. The 15 names of kind 0 in index order; an empty list for another kind.
    QStringList GetQuickNames(eQuickNameType type) const;
    // Stores and announces a changed name and sends it to the server; an index above 14 is traced.
    void SetQuickNameAtIndex(eQuickNameType type, QString name, UBYTE index);
    // Edits not yet sent for want of the server; read it under the message-poll lock.
    size_t GetNumberOfWaitingEdits() const { return mWaitingEdits.size(); }
    // Written on the message thread: read them under the message-poll lock.
    UWORD GetServerConnectionId() const { return mServerConnectionId; }
    UWORD GetServerHandle() const { return mServerHandle; }

    // At most kWireNameBytes of the name's UTF-8, never ending inside a character.
    static QByteArray WireName(const QString& name);

signals:
    void QuickNamesChanged(eQuickNameType Type);
    void PrivateQuickNameSet(eQuickNameType Type, UBYTE Index, QString Name);

private slots:
    void NewQuickNameSet(eQuickNameType Type, UBYTE Index, QString Name);

private:
    // Stores a changed channel name and tells of it; false for a bad index, another type or no change.
    bool StoreName(eQuickNameType type, UBYTE index, const QString& name);
    // Under the message-poll lock: method 256 with the type, index and wire name to the found server.
    void SendToServer(UBYTE type, UBYTE index, const QByteArray& wire);
    // Under the message-poll lock: starts finding the server unless a find is open.
    void SeekServer();
    QStringList mQuickNames;
    std::string mServerPath;
    // Edits waiting for the server's find, by type and index; under the message-poll lock.
    std::map<std::pair<UBYTE, UBYTE>, QByteArray> mWaitingEdits;
    UWORD mServerConnectionId = 0xFFFF;
    UWORD mServerHandle = 0xFFFF;
};
