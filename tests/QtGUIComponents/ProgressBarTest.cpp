// The progress bar in the X server: its step rule, reports without a total, reports from other
// threads, its look grabbed at its geometry, its images per size, and real archive runs with it
// as the listener (an empty folder, a large file, a worker's run) read back with GNU tar.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "Common/ArchiveManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ProgressBar.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <thread>
#include <vector>

namespace
{
class ProgressBarTest : public cWidgetTest
{
protected:
    cProgressBar* MakeBar(int width, int minimumStep = 1)
    {
        cProgressBar* const bar = new cProgressBar(mWindow, minimumStep);
        bar->setGeometry(10, 20, width, 20);
        return bar;
    }
    // Every value the bar takes, and whether each was set on another thread than the GUI's (heard
    // on the thread that sets it).
    void Follow(cProgressBar* bar)
    {
        QObject::connect(
            bar, &QProgressBar::valueChanged, bar,
            [this](int value) {
                mValues.push_back(value);
                mOffThread = mOffThread || QThread::currentThread() != qApp->thread();
            },
            Qt::DirectConnection);
    }
    std::vector<int> mValues;
    bool mOffThread = false;
};

TEST_F(ProgressBarTest, ReportsMoveTheBarForwardByTheMinimumStepOnly)
{
    struct sReport
    {
        long long mDone;
        long long mTotal;
        int mValue;
    };
    struct sRun
    {
        int mWidth;
        int mStep;
        std::vector<sReport> mReports;
    };
    for (const sRun& run : std::vector<sRun>{
             // 255 pixels: every rise of 1 moves it.
             {255, 1, {{1, 255, 1}, {2, 255, 2}, {100, 255, 100}, {255, 255, 255}}},
             // 100 pixels: a rise of 2 draws nothing (2 x 100 / 255 = 0), 3 does.
             {100, 1, {{2, 255, 0}, {3, 255, 3}, {4, 255, 3}, {6, 255, 6}}},
             // Backwards is ignored; done as large as total fills it.
             {100, 1, {{50, 100, 127}, {10, 100, 127}, {100, 100, 255}}},
             // Without work in total nothing changes.
             {100, 1, {{5, 0, 0}, {5, -1, 0}, {0, 0, 0}, {1, 2, 127}, {2, 0, 127}}},
             // A larger step keeps small rises out until they add up.
             {255, 10, {{5, 255, 0}, {9, 255, 0}, {10, 255, 10}, {15, 255, 10}, {255, 255, 255}}},
             // Totals near the end of the range.
             {255, 1, {{1LL << 61, 1LL << 62, 127}, {(1LL << 62) - 1, 1LL << 62, 254}}},
             // More than the total fills the bar.
             {255, 1, {{300, 200, 255}}}})
    {
        cProgressBar* const bar = MakeBar(run.mWidth, run.mStep);
        EXPECT_EQ(bar->maximum(), 255);
        // A new bar is in QProgressBar's reset state; the runs start from nothing done.
        EXPECT_EQ(bar->value(), -1);
        bar->setValue(0);
        for (const sReport& report : run.mReports)
        {
            bar->ProgressUpdate(report.mDone, report.mTotal);
            EXPECT_EQ(bar->value(), report.mValue) << run.mWidth << " px, step " << run.mStep << ": " << report.mDone << "/"
                                            << report.mTotal;
        }
        bar->Finished();
        EXPECT_EQ(bar->value(), 255);
        delete bar;
    }
}

TEST_F(ProgressBarTest, FinishedFillsTheBarWhateverCameBefore)
{
    for (const long long total : {0LL, -5LL, 1000LL})
    {
        cProgressBar* const bar = MakeBar(200);
        bar->ProgressUpdate(1, total);
        bar->Finished();
        EXPECT_EQ(bar->value(), 255) << total;
        delete bar;
    }
}

// Reports from another thread wait for the bar's own thread, in order.
TEST_F(ProgressBarTest, ReportsFromAnotherThreadArriveQueuedOnTheBarsThread)
{
    cProgressBar* const bar = MakeBar(255);
    bar->setValue(0);
    Follow(bar);
    std::thread worker([bar] {
        for (long long done = 0; done <= 1000; done += 50)
        {
            bar->ProgressUpdate(done, 1000);
        }
        bar->ProgressUpdate(3, 0);
        bar->Finished();
    });
    worker.join();
    // Nothing applied until the GUI thread runs its events.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(mValues.empty());
    ASSERT_TRUE(WaitUntil([bar] { return bar->value() == 255; }));
    EXPECT_FALSE(mOffThread);
    EXPECT_TRUE(std::is_sorted(mValues.begin(), mValues.end()));
    ASSERT_FALSE(mValues.empty());
    EXPECT_EQ(mValues.front(), 12);
    EXPECT_EQ(mValues.back(), 255);
    delete bar;
}

// A bar deleted while reports are still queued for it drops them.
TEST_F(ProgressBarTest, ReportsQueuedForADeletedBarAreDropped)
{
    cProgressBar* const bar = MakeBar(255);
    std::thread worker([bar] {
        bar->ProgressUpdate(10, 100);
        bar->Finished();
    });
    worker.join();
    delete bar;
    RunEvents();
    EXPECT_EQ(TakeErrors(), "");
}

// The background, the bar over the filled part, and the end square (black, as high as the bar)
// with its right edge on the end of the filled part.
TEST_F(ProgressBarTest, PaintsBackgroundBarAndEndAtItsGeometry)
{
    cProgressBar* const bar = MakeBar(200);
    ShowWindow();
    const QColor track(29, 29, 29);
    const QColor fill(209, 211, 212);
    const QColor black(0, 0, 0);
    struct sLook
    {
        int mValue;
        std::vector<std::pair<QPoint, QColor>> mProbes;
    };
    for (const sLook& look : std::vector<sLook>{
             // At 0 the end lies left of the widget.
             {0, {{{0, 10}, track}, {{5, 10}, track}, {{199, 10}, track}}},
             // 128 of 255 fills 100 pixels: the bar from 2 to 79, the end from 80 to 99.
             {128, {{{1, 10}, black}, {{2, 10}, fill}, {{79, 10}, fill}, {{79, 2}, fill}, {{79, 1}, black},
                    {{80, 10}, black}, {{99, 10}, black}, {{100, 10}, track}, {{199, 10}, track}}},
             {255, {{{2, 10}, fill}, {{179, 10}, fill}, {{180, 10}, black}, {{199, 10}, black}}}})
    {
        bar->setValue(look.mValue);
        const QImage grab = bar->grab().toImage();
        ASSERT_EQ(grab.size(), QSize(200, 20));
        for (const auto& probe : look.mProbes)
        {
            EXPECT_EQ(grab.pixelColor(probe.first), probe.second)
                << look.mValue << " at " << probe.first.x() << "," << probe.first.y();
        }
    }
    delete bar;
}

// A new size paints new images; an earlier size finds its images in the cache.
TEST_F(ProgressBarTest, ResizingPaintsImagesOncePerSize)
{
    tProjectGraphicsFactory::Instance()->ClearCache();
    cProgressBar* const bar = MakeBar(200);
    ShowWindow();
    RunEvents();
    // The images of the size at construction and of the geometry set.
    const int first = tProjectGraphicsFactory::Instance()->CacheSize();
    EXPECT_EQ(first, 6);
    const QImage before = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ProgressBar>(QSize(200, 20), "PROGRESS_BAR");
    bar->resize(300, 30);
    RunEvents();
    EXPECT_EQ(tProjectGraphicsFactory::Instance()->CacheSize(), first + 3);
    bar->setValue(255);
    const QImage grab = bar->grab().toImage();
    EXPECT_EQ(grab.size(), QSize(300, 30));
    EXPECT_EQ(grab.pixelColor(200, 27), QColor(209, 211, 212));
    EXPECT_EQ(grab.pixelColor(280, 15), QColor(0, 0, 0));
    bar->resize(200, 20);
    RunEvents();
    EXPECT_EQ(tProjectGraphicsFactory::Instance()->CacheSize(), first + 3);
    EXPECT_EQ(before.cacheKey(),
              tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ProgressBar>(QSize(200, 20), "PROGRESS_BAR").cacheKey());
    delete bar;
}

class ProgressBarArchiveTest : public ProgressBarTest
{
protected:
    void SetUp() override
    {
        ProgressBarTest::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(QDir(mFolder.path()).mkpath("show"));
    }
    QString Path(const QString& name) const { return mFolder.filePath(name); }
    // The entries GNU tar lists in the archive the run wrote, sorted; "refused" when tar refuses it.
    QStringList TarNames(const QString& archive, const char* filter)
    {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QLatin1String(filter), QStringLiteral("-tf"), archive});
        if (!tar.waitForFinished(60000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        {
            return {QStringLiteral("refused")};
        }
        QStringList names = QString::fromLocal8Bit(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }
    void WriteFile(const QString& name, int bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray data(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
        {
            data[i] = char(i * 7 + i / 4096);
        }
        ASSERT_EQ(file.write(data), bytes);
    }
    QTemporaryDir mFolder;
};

// An empty folder reports nothing but the end; files archived with no total announced leave the
// bar alone until then.
TEST_F(ProgressBarArchiveTest, EmptyRunsFillTheBarAtTheEndOnly)
{
    cProgressBar* const bar = MakeBar(200);
    Follow(bar);
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(Path("show"), Path("out/empty"), cArchiveManager::COMPRESSION_GZIP, bar));
    EXPECT_EQ(mValues, std::vector<int>({255}));
    EXPECT_EQ(TarNames(Path("out/empty.tar.gz"), "-z"), QStringList());
    mValues.clear();
    bar->setValue(0);
    mValues.clear();
    WriteFile("show/a.bin", 100000);
    ASSERT_TRUE(cArchiveManager::Archive({Path("show/a.bin")}, 0, {"a.bin"}, Path("out/unknown.tar"),
                                         cArchiveManager::COMPRESSION_NONE, bar));
    EXPECT_EQ(mValues, std::vector<int>({255}));
    EXPECT_EQ(TarNames(Path("out/unknown.tar"), "--no-auto-compress"), QStringList({"a.bin"}));
    EXPECT_EQ(TakeErrors(), "");
    delete bar;
}

// A large folder moves the bar forwards in steps of at least a pixel, on the caller's thread.
TEST_F(ProgressBarArchiveTest, LargeRunMovesTheBarForwardsToTheEnd)
{
    cProgressBar* const bar = MakeBar(100);
    Follow(bar);
    WriteFile("show/big.bin", 6 << 20);
    WriteFile("show/small.bin", 1000);
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(Path("show"), Path("out/big"), cArchiveManager::COMPRESSION_GZIP, bar));
    ASSERT_GE(mValues.size(), 3u);
    EXPECT_TRUE(std::is_sorted(mValues.begin(), mValues.end()));
    for (size_t i = 1; i + 1 < mValues.size(); ++i)
    {
        EXPECT_GE((mValues[i] - mValues[i - 1]) * 100 / 255, 1) << i;
    }
    EXPECT_EQ(mValues.back(), 255);
    EXPECT_FALSE(mOffThread);
    EXPECT_EQ(TarNames(Path("out/big.tar.gz"), "-z"), QStringList({"show/big.bin", "show/small.bin"}));
    EXPECT_EQ(TakeErrors(), "");
    delete bar;
}

// A worker archives with the bar as its listener; the bar follows on the GUI thread.
TEST_F(ProgressBarArchiveTest, WorkersRunReachesTheBarOnItsThread)
{
    cProgressBar* const bar = MakeBar(255);
    Follow(bar);
    WriteFile("show/big.bin", 4 << 20);
    bool archived = false;
    std::thread worker([&] {
        archived = cArchiveManager::ArchiveDirectory(Path("show"), Path("out/worker"), cArchiveManager::COMPRESSION_BZIP2, bar);
    });
    ASSERT_TRUE(WaitUntil([bar] { return bar->value() == 255; }));
    worker.join();
    EXPECT_TRUE(archived);
    EXPECT_EQ(TarNames(Path("out/worker.tar.bz2"), "-j"), QStringList({"show/big.bin"}));
    EXPECT_FALSE(mOffThread);
    EXPECT_GE(mValues.size(), 2u);
    EXPECT_TRUE(std::is_sorted(mValues.begin(), mValues.end()));
    EXPECT_EQ(TakeErrors(), "");
    delete bar;
}
} // namespace
