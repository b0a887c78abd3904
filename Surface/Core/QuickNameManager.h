#pragma once

// The 15 channel quick names that the touch screen offers for naming a
// channel with one touch, net object "Quick Name Manager": one parameter a
// name, kept whole in memory and in "ChannelQuickName.dat" (a version line
// and one name a line), replaced whole after every change by the process's
// pending files, off this thread; reads take what the file is about to hold.
// Syscall thread only; no lock. Created with the surface's managers; its owner deletes it under the
// message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/VersionedTextFile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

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

    // folder: the live quick-name folder, made with the file.
    explicit cQuickNameManager(QString folder);
    cQuickNameManager();
    ~cQuickNameManager() override;

    // For kind 0 a new file object in folder, owned by the caller; none for any other kind.
    QFile* GetFile(eQuickNameType kind, const QString& folder) const;
    // Reads what the file's path is about to hold.
    void ReadFile(eQuickNameType kind, QFile* file);
    // Posts the file; the disk is not waited for.
    void WriteFile(eQuickNameType kind);
    // Reads the show's copy as its unpack held it, then writes the live file.
    void LoadFromShowFile(QDir showFolder);
    // Runs on the file worker before each of this manager's writes: a test's slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }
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
    static nVersionedTextFile::tBody ReadLinesInto(QStringList& lines);
    void TakeFile(eQuickNameType kind, nVersionedTextFile::eReadResult result, const QStringList& lines);
    void StoreName(UBYTE index, const QString& name);
    void SetFromClient(const cJVNetMessage& message);
    void SetByParameter(const cJVNetMessage& message);

    std::function<void()> mBeforeWrite;
    cJVNetMessage mOutgoing;
    QStringList mNames;
    const QString mFolder;
};
