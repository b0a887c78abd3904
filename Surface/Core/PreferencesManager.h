#pragma once

// The touch-screen pages' user preferences, net object "Preferences Manager":
// 21 booleans (methods 4096 to 4116) and one byte (4118), kept in
// "Preferences.dat" and replaced whole after every change by the process's
// pending files, off this thread (reads take what the file is about to
// hold); 4117 only tells the touch screen that a surface control was
// blocked. The manager gives the values no meaning. Syscall thread, except ControlBlocked; no lock of its
// own. Created with the surface's managers; its owner deletes it under the
// message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <array>
#include <functional>

class QTextStream;

class cPreferencesManager : public cNetObject
{
public:
    static constexpr const char* kName = "Preferences Manager";
    static constexpr const char* kFileName = "Preferences.dat";
    static constexpr UWORD kNumberOfParameters = 23;
    static constexpr UWORD kFirstMethod = 4096;
    static constexpr int kNumberOfBooleans = 21;
    static constexpr UWORD kControlBlocked = 4117;
    static constexpr UWORD kRFDeviceListSortMode = 4118;
    static constexpr int kFileVersion = 2;

    struct sBoolPreference
    {
        const char* mName; // the client's property
        bool mDefault;
    };
    static const std::array<sBoolPreference, kNumberOfBooleans> kBooleans;
    static constexpr UBYTE kDefaultSortMode = 0;

    // file: the live preferences file; its folder is made when it is written. What the file is
    // about to hold is read.
    explicit cPreferencesManager(QString file);
    cPreferencesManager();
    ~cPreferencesManager() override;

    // Every value to its default; nobody is told.
    void SetDefaults();
    void ReadFile(QTextStream& stream);
    void LoadFromShowFile(QTextStream& stream);
    // Posts the file; the disk is not waited for.
    void WriteFile();
    // Runs on the file worker before each of this manager's writes: a test's slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }
    // Any thread: takes the message-poll lock around the inform.
    void ControlBlocked();

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetBoolean(int index) const { return mBooleans[size_t(index)]; }
    UBYTE GetSortMode() const { return mSortMode; }
    const QString& GetFilePath() const { return mFilePath; }

private:
    // One line into one preference; invalid is set for a missing, empty or unparsable line.
    void LoadPreference(bool& preference, UWORD method, QTextStream& stream, bool& invalid);
    void LoadPreference(UBYTE& preference, UWORD method, QTextStream& stream, bool& invalid);
    // Stores a changed value and tells its subscribers; the file is not written.
    void LoadPreference(bool& preference, UWORD method, bool value);
    void LoadPreference(UBYTE& preference, UWORD method, UBYTE value);
    // The set step of a message: an equal value changes nothing; a new one is stored, written and
    // relayed. The sender hears the held value back either way.
    template <typename tValue> void SetPreference(tValue& preference, tValue value, const cJVNetMessage& message);
    // Resets to the defaults and tells every method whose value that changes.
    void ResetAndInform();

    std::function<void()> mBeforeWrite;
    cJVNetMessage mOutgoing;
    std::array<bool, kNumberOfBooleans> mBooleans{};
    UBYTE mSortMode = kDefaultSortMode;
    const QString mFilePath;
};
