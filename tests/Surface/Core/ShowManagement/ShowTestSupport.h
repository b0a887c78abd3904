#pragma once

// What the show file manager's tests share: a data folder of their own (the
// file locations are fixed when the program loads, so main runs the tests in
// a child whose data home is a fresh folder), fake show components that
// record the order they are called in, a fake engine, and a registry on the
// test's thread with Qt events pumped for the pack.
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nShowTest
{
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Writes "<name>/<name>.dat" on a store; on a recall logs its name and what it read.
class cFakeArchiver : public cArchiverRestorerBase
{
public:
    explicit cFakeArchiver(std::string name) : mName(std::move(name)) {}
    bool GetArchiveComplete() const override { return mArchiveComplete; }
    bool GetRestoreComplete() const override { return mRestoreComplete; }
    bool HasFailed() const override { return mFails; }
    bool HasWriteFailed() const override { return mWriteFails; }
    void Archive(QDir showFolder) override
    {
        mArchiveComplete = mCompletesAtOnce;
        const QString name = QString::fromStdString(mName);
        showFolder.mkpath(name);
        QFile file(showFolder.filePath(name + "/" + name + ".dat"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        {
            QTextStream(&file) << "1\n" << name << " contents\n";
        }
    }
    void Restore(QDir showFolder, UBYTE) override
    {
        mRestoreComplete = mCompletesAtOnce;
        const QString name = QString::fromStdString(mName);
        cShowFolderFile file(showFolder.filePath(name + "/" + name + ".dat"));
        Log().push_back(mName + (file.exists() ? "" : " (no file)"));
    }

    std::string mName;
    bool mCompletesAtOnce = true;
    // Completes, but as a component that gave up part way.
    bool mFails = false;
    // Completes, but as a component one of whose files could not be written.
    bool mWriteFails = false;
    bool mArchiveComplete = true;
    bool mRestoreComplete = true;
};

inline cFakeArchiver*& Slot(int row)
{
    static cFakeArchiver* archivers[sShowArchiverTable::kNumberOfRows] = {};
    return archivers[row];
}
template <int tRow>
cArchiverRestorerBase* Make(const sShowArchiverContext&)
{
    static const char* const names[] = {"Libraries", "Scenes", "MeteringRepeater"};
    Slot(tRow) = new cFakeArchiver(names[tRow == 0 ? 0 : tRow == 35 ? 1 : 2]);
    return Slot(tRow);
}

// Rows 1 and 36 of the first list and the second list's row, the rest not kept.
inline const sShowArchiverTable& FakeTable()
{
    static sShowArchiverRow rows[sShowArchiverTable::kNumberOfRows] = {};
    for (int row = 0; row < sShowArchiverTable::kNumberOfRows; ++row)
    {
        rows[row] = {"none", nullptr};
    }
    rows[0] = {"first", &Make<0>};
    rows[35] = {"scenes", &Make<35>};
    rows[47] = {"metering repeater", &Make<47>};
    static const sShowArchiverTable table{rows, sShowArchiverTable::kNumberOfRows, nullptr, nullptr, nullptr,
                                          "InputConfig/InputConfig.dat"};
    return table;
}

class cFakeEngine : public cShowEngineConfigurations
{
public:
    sMixerConfigurationSettings GetMixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings GetInputConfiguration() const override { return {}; }
    void SendMixerConfiguration(const sMixerConfigurationSettings& settings) override
    {
        Log().push_back(settings == mMixer ? "mixer (engine's)" : "mixer (show's)");
    }
    void SendInputConfiguration(const sInputConfigurationSettings&) override { Log().push_back("input"); }
    void RecallCurrentSettings() override { Log().push_back("current settings"); }

    sMixerConfigurationSettings mMixer{};
};

// Runs tar as the system's scripts do; its exit code.
inline int Tar(const QStringList& arguments, const QString& folder, QByteArray* output = nullptr)
{
    QProcess tar;
    tar.setWorkingDirectory(folder);
    tar.start("tar", arguments);
    tar.waitForFinished(30000);
    if (output != nullptr)
    {
        *output = tar.readAllStandardOutput();
    }
    return tar.exitStatus() == QProcess::NormalExit ? tar.exitCode() : -1;
}

inline void WriteFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// A show archive made by tar from a "Show" folder built in a scratch folder.
inline void MakeTarShow(const QString& archivePath, const QByteArray& version,
                        const std::function<void(const QString& scratch)>& more = nullptr)
{
    const QString scratch = cFileLocations::DataDirectory() + "Scratch";
    QDir(scratch).removeRecursively();
    if (!version.isNull())
    {
        WriteFile(scratch + "/Show/Version.dat", version);
    }
    WriteFile(scratch + "/Show/Libraries/Libraries.dat", "1\nfrom tar\n");
    if (more)
    {
        more(scratch);
    }
    QDir().mkpath(QFileInfo(archivePath).absolutePath());
    QStringList members = QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    ASSERT_EQ(Tar(QStringList{"--format=ustar", "-czf", archivePath} + members, scratch), 0);
    QDir(scratch).removeRecursively();
}
} // namespace nShowTest
