#pragma once

// The four custom meter layouts that the touch-screen meter pages show, net
// object "Custom Metering Manager Name": each a list of rows of channel
// strips, one parameter a layout (4096 to 4099), each kept in its own text
// file "Custom1.dat" to "Custom4.dat" and replaced whole after every change,
// by the process's pending files off this thread; reads take what a file is
// about to hold. Syscall thread only; no lock. Created with the surface's managers; its
// owner deletes it under the message-poll lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/VersionedTextFile.h"

#include <QDir>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QFile;
class QTextStream;

class cCustomMeteringManager : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Metering Manager Name";
    static constexpr const char* kFileNameFormat = "Custom%1.dat";
    static constexpr UBYTE kNumberOfLayouts = 4;
    static constexpr UWORD kFirstLayoutMethod = 4096;
    static constexpr UWORD kFirstClientSetMethod = 256;
    static constexpr int kFileVersion = 1;
    // A payload counts rows and all keys in one byte each.
    static constexpr int kMaximumRows = 255;
    static constexpr int kMaximumKeys = 255;

    using tRow = QList<sChannelStripKey>;
    using tLayout = QList<tRow>;

    // folder: the live custom-metering folder, made with the first file written.
    explicit cCustomMeteringManager(QString folder);
    cCustomMeteringManager();
    ~cCustomMeteringManager() override;

    QFile* GetFile(UBYTE index, const QString& folder) const;
    // Reads what the file's path is about to hold.
    void ReadFile(UBYTE index, QFile* file);
    // Posts the layout's file; the disk is not waited for.
    void WriteFile(UBYTE index);
    // Reads the show's copies as its unpack held them, then writes the live files.
    void LoadFromShowFile(QDir showFolder);
    // Runs on the file worker before each of this manager's writes: a test's slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }
    void AddCustomeMetersToMessage(cJVNetMessage& message, UBYTE index) const;
    // False, with a trace and the layout unchanged, for a payload whose counts run past its length.
    bool GetCustomeMetersFromMessage(const cJVNetMessage& message, UBYTE index);
    void InformCustomMeter(UBYTE index);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const tLayout& GetLayout(UBYTE index) const { return mLayouts[index]; }
    const QString& GetFolder() const { return mFolder; }

    // One row line; pieces that are not "type,number" are traced and skipped.
    static tRow ReadRowIn(QTextStream& stream);
    static void WriteRowOut(QTextStream& stream, const tRow& row);
    // Whether a layout fits the payload's one-byte counts.
    static bool Fits(const tLayout& layout);
    // A payload as a layout; false when its counts run past its length or past the one-byte limits.
    static bool ParseLayout(const cJVNetMessage& message, tLayout& layout);

private:
    using tReader = nVersionedTextFile::eReadResult (*)(const QString&, int, const nVersionedTextFile::tBody&);
    void TakeFile(UBYTE index, const QString& path, tReader reader);

    std::function<void()> mBeforeWrite;
    cJVNetMessage mOutgoing;
    std::array<tLayout, kNumberOfLayouts> mLayouts;
    const QString mFolder;
};
