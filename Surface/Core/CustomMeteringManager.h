#pragma once

// The four custom meter layouts that the touch-screen meter pages show, net
// object "Custom Metering Manager Name": each a list of rows of channel
// strips, one parameter a layout (4096 to 4099), each kept in its own text
// file "Custom1.dat" to "Custom4.dat" and rewritten after every change.
// Syscall thread only; no lock. Created with the surface's managers; its
// owner deletes it under the message-poll lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QDir>
#include <QList>
#include <QString>

#include <array>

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

    // folder: the live custom-metering folder, made when missing.
    explicit cCustomMeteringManager(QString folder);
    cCustomMeteringManager();
    ~cCustomMeteringManager() override;

    QFile* GetFile(UBYTE index, const QString& folder) const;
    void ReadFile(UBYTE index, QFile* file);
    void WriteFile(UBYTE index);
    void LoadFromShowFile(QDir showFolder);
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
    cJVNetMessage mOutgoing;
    std::array<tLayout, kNumberOfLayouts> mLayouts;
    const QString mFolder;
};
