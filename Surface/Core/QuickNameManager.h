#pragma once

// The 15 channel quick names that the touch screen offers for naming a
// channel with one touch, net object "Quick Name Manager": one parameter a
// name, kept whole in memory and in "ChannelQuickName.dat" (a version line
// and one name a line), rewritten after every change. Syscall thread only; no
// lock. Created with the surface's managers; its owner deletes it under the
// message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QDir>
#include <QString>
#include <QStringList>

class QFile;

enum eQuickNameType : UBYTE
{
    CHANNEL_QUICK_NAMES = 0,
};

class cQuickNameManager : public cNetObject
{
public:
    static constexpr const char* kName = "Quick Name Manager";
    static constexpr const char* kFileName = "ChannelQuickName.dat";
    static constexpr UWORD kNumberOfNames = 15;
    static constexpr UWORD kSetFromClient = 256;
    static constexpr UWORD kFirstNameMethod = 4096;
    static constexpr int kFileVersion = 1;
    // Names travel as at most 8 bytes of 8-bit text and a NUL.
    static constexpr int kWireNameLength = 8;

    // folder: the live quick-name folder, made when missing.
    explicit cQuickNameManager(QString folder);
    cQuickNameManager();
    ~cQuickNameManager() override;

    // For kind 0 a new file object in folder, owned by the caller; none for any other kind.
    QFile* GetFile(eQuickNameType kind, const QString& folder) const;
    void ReadFile(eQuickNameType kind, QFile* file);
    void WriteFile(eQuickNameType kind);
    void LoadFromShowFile(QDir showFolder);
    void SetQuickNameAndInform(UBYTE kind, UBYTE index, const QString& name);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const QStringList& GetNames() const { return mNames; }
    const QString& GetFolder() const { return mFolder; }

    // A name as it is kept: control characters (line breaks above all) taken out, so that the file
    // keeps one name a line.
    static QString CleanName(const QString& name);
    // The 9-byte wire form: the first 8 bytes of the name and a NUL.
    static void PutWireName(cJVNetMessage& message, const QString& name);

private:
    void StoreName(UBYTE index, const QString& name);
    void SetFromClient(const cJVNetMessage& message);
    void SetByParameter(const cJVNetMessage& message);

    cJVNetMessage mOutgoing;
    QStringList mNames;
    const QString mFolder;
};
