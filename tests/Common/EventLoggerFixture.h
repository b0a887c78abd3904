#pragma once

// Shared by the event logger's tests: a file event logger over a fresh
// temporary data folder, started and stopped as the program does (through
// the controller), with everything it signals recorded on the main thread.
#include "Common/EventLogger.h"
#include "Common/FileEventLogger.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

constexpr const char* kLogFileName = "OstrandEventLog.log";

// The lines of a text file, without their line ends; empty when it cannot be read.
inline QStringList FileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return QStringList();
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
    {
        lines.removeLast();
    }
    return lines;
}

// The text field of each line, as the logger reads it back.
inline QStringList LineTexts(const QStringList& lines)
{
    QStringList texts;
    for (QString line : lines)
    {
        QTextStream stream(&line);
        sTraceEvent event;
        stream >> event;
        texts << QString::fromUtf8(event.mText);
    }
    return texts;
}

// Writes events with the given texts as log lines into path, replacing it.
inline void WriteLogLines(const QString& path, const QStringList& texts)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << path.toStdString();
    QTextStream stream(&file);
    for (const QString& text : texts)
    {
        sTraceEvent event;
        event.mDateTime = QDateTime::currentDateTime();
        event.SetText(text.toUtf8());
        event.mLevel = EventLogger::EVENT_LOG_EVENT;
        event.mCode = -1;
        stream << event;
    }
}

inline QStringList NumberedTexts(const QString& prefix, int count)
{
    QStringList texts;
    for (int index = 0; index < count; ++index)
    {
        texts << prefix + QString::number(index);
    }
    return texts;
}

class cEventLoggerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("CommonEventLoggerTest");
        ASSERT_TRUE(mDataFolder.isValid());
        mLogFolder = mDataFolder.filePath(QStringLiteral("EventLogs"));
        mExportFolder = mDataFolder.filePath(QStringLiteral("ExportedEventLogs/Ostrand"));
    }
    void TearDown() override { Stop(); }

    QString LogPath(int generation = 0) const
    {
        const QString path = QDir(mLogFolder).filePath(QString::fromLatin1(kLogFileName));
        return generation == 0 ? path : path + QLatin1Char('.') + QString::number(generation);
    }

    // Every line of every generation, oldest first.
    QStringList AllLogLines() const
    {
        QStringList lines;
        for (int generation = cFileEventLogger::kGenerations; generation >= 0; --generation)
        {
            lines += FileLines(LogPath(generation));
        }
        return lines;
    }

    // Returns once the logger has read back its files, as InitEventLogger does.
    void Start()
    {
        mEvents.clear();
        mLogger = new cFileEventLogger(mLogFolder, QString::fromLatin1(kLogFileName), mExportFolder);
        cBaseEventLogger* logger = mLogger;
        QObject::connect(logger, &cBaseEventLogger::EventOccurred, &mReceiver,
                         [this](sTraceEvent event) { mEvents.push_back(event); });
        QObject::connect(logger, &cBaseEventLogger::SendPriorEventList, &mReceiver,
                         [this](QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method)
                         {
                             mPriorEvents = events;
                             mPriorAddress = {connectionId, handle, method};
                             ++mPriorLists;
                         });
        QObject::connect(logger, &cBaseEventLogger::EventLogsCleared, &mReceiver, [this] { ++mCleared; });
        QObject::connect(logger, &cBaseEventLogger::EventLogsCopied, &mReceiver,
                         [this](bool ok) { mCopied.push_back(ok); });
        QObject::connect(logger, &cBaseEventLogger::EventLogsArchived, &mReceiver,
                         [this](bool ok) { mArchived.push_back(ok); });
        mController.reset(cEventLoggerController::InitEventLogger(logger));
        ASSERT_NE(mController, nullptr);
    }
    // Every event reported so far is written when this returns.
    void Stop()
    {
        mController.reset();
        mLogger = nullptr;
    }

    // The list as the logger holds it now, through its own request.
    QList<sTraceEvent> PriorEvents()
    {
        const int before = mPriorLists;
        mLogger->RequestPriorEventList(1, 2, 3);
        EXPECT_TRUE(WaitUntil([&] { return mPriorLists > before; }));
        return mPriorEvents;
    }
    bool WaitForEvents(size_t count)
    {
        return WaitUntil([&] { return mEvents.size() >= count; });
    }
    // Whether an event of this level holding part has been reported.
    bool HasEvent(EventLogger::eEventLogLevel level, const QString& part) const
    {
        for (const sTraceEvent& event : mEvents)
        {
            if (event.mLevel == level && QString::fromUtf8(event.mText).contains(part))
            {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir mDataFolder;
    QString mLogFolder;
    QString mExportFolder;
    QObject mReceiver;
    cFileEventLogger* mLogger = nullptr;
    std::unique_ptr<cEventLoggerController> mController;

    std::vector<sTraceEvent> mEvents;
    QList<sTraceEvent> mPriorEvents;
    std::vector<UWORD> mPriorAddress;
    int mPriorLists = 0;
    int mCleared = 0;
    std::vector<bool> mCopied;
    std::vector<bool> mArchived;
};
