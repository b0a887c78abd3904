// The graphics factory's frame: the cache key and its hash, the request rules (size 0, once per
// painter, size and style, null paintings asked again, painting outside the lock), the factory
// under eight threads, its request log, and the fill styles and named gradients turned into brushes.
#include "QtGUIComponents/FillStyle.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/StyleKey.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLinearGradient>
#include <QTemporaryDir>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The factory of the test painters below; its own singleton, apart from the program's.
struct sTestFactory
{
};
using tTestFactory = cGraphicsFactoryInterface<sTestFactory>;

// Paintings per painter and per "painter WxH style", from any thread.
class cPaintCounts
{
public:
    void Add(const char* painter, QSize size, const QString& style)
    {
        // Painters run on whichever thread asked for the image, so both maps change in one locked
        // step.
        std::lock_guard<std::mutex> guard(mLock);
        ++mByPainter[painter];
        ++mByRequest[Name(painter, size, style)];
    }
    int ByPainter(const char* painter)
    {
        std::lock_guard<std::mutex> guard(mLock);
        // operator[] adds a 0 for a painter not seen yet, so asking about one that never painted
        // gives 0. Reading can therefore write to the map and needs the lock as much as Add does.
        return mByPainter[painter];
    }
    // Returns a copy made under the lock, so the caller can compare it at leisure while other
    // threads may still be counting.
    std::map<std::string, int> ByRequest()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mByRequest;
    }
    // Belongs with DeleteInstance at the start of a case: a count left over, or an image still
    // cached, would make the number of paintings wrong.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mByPainter.clear();
        mByRequest.clear();
    }
    // Builds the key of mByRequest, such as "Red 40x20 ICON_SWAP"; a negative size keeps its sign,
    // as in "Red -4x20 ICON_SWAP". Some tests build their expected keys here and others spell them
    // out, so a change of format must be made in both.
    static std::string Name(const char* painter, QSize size, const QString& style)
    {
        return std::string(painter) + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
               " " + style.toStdString();
    }

private:
    std::mutex mLock;
    std::map<std::string, int> mByPainter;
    std::map<std::string, int> mByRequest;
};
// Global because GetPixmap is static in the painters and leaves them no object to keep counts in.
cPaintCounts gCounts;

// An image that shows its painter, size and style in its pixels, so that equal images mean the
// same request. Invalid sizes give a null image, as QImage does.
QImage Painted(const char* painter, QRgb base, QSize size, const QString& style)
{
    // Counted before the image is made, so a size that gives a null image still counts as a
    // painting. The case of -4 by 20 asked twice expects 2 for this reason.
    gCounts.Add(painter, size, style);
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
    {
        return image;
    }
    // The base colour tells the painters apart and the style's hash changes the fill. The hash of
    // one text stays the same within a run, so a repainting equals the first image pixel for
    // pixel.
    image.fill(base ^ qHash(style));
    for (int x = 0; x < size.width(); ++x)
    {
        // Draws a diagonal that starts again at the top row when it reaches the bottom: at 64 by
        // 32, x = 33 lands on row 1. A height of 0 has already returned as a null image, so the
        // modulo never divides by zero.
        image.setPixel(x, x % size.height(), QRgb(0xFF000000u | uint(x * 7919)));
    }
    return image;
}

// A painter is a type with a static GetPixmap. The factory takes the type as a template argument,
// while the cache's own calls take the address of that function, which keeps the painters' images
// apart. kName is the name the counts are kept under, and the request log is expected to show the
// same name.
struct sRedPainter
{
    static constexpr const char* kName = "Red";
    static QImage GetPixmap(QSize size, QString style) { return Painted(kName, 0xFFFF0000u, size, style); }
};
struct sBluePainter
{
    static constexpr const char* kName = "Blue";
    static QImage GetPixmap(QSize size, QString style) { return Painted(kName, 0xFF0000FFu, size, style); }
};
// Paints nothing: a null image for every request.
struct sNullPainter
{
    static constexpr const char* kName = "Null";
    static QImage GetPixmap(QSize size, QString style)
    {
        // Counts for itself because it does not go through Painted; without this the test could
        // not see that a null answer is painted again.
        gCounts.Add(kName, size, style);
        return QImage();
    }
};
// Composes its image from another painter's, asked of the factory while it paints.
struct sComposingPainter
{
    static constexpr const char* kName = "Composing";
    static QImage GetPixmap(QSize size, QString style)
    {
        gCounts.Add(kName, size, style);
        // The suffix gives the inner request a key of its own: asked for 24x12 BUTTON, this
        // fetches Blue's 24x12 BUTTON_PART. The same picture then ends up cached under both
        // painters, which makes two entries.
        return tTestFactory::GetImage<sBluePainter>(size, style + QStringLiteral("_PART"));
    }
};

enum ePainter
{
    RED,
    BLUE,
    NONE,
};

struct sRequest
{
    ePainter mPainter;
    QSize mSize;
    // Points at a string literal in the requests below, so copying a request into another thread's
    // list copies no text and the pointer stays valid.
    const char* mStyle;
};

// The factory takes its painter as a type, which a table of cases cannot hold, so this turns the
// enumerator into the matching template call.
QImage Request(const sRequest& request)
{
    const QString style = QLatin1String(request.mStyle);
    switch (request.mPainter)
    {
    case RED: return tTestFactory::GetImage<sRedPainter>(request.mSize, style);
    case BLUE: return tTestFactory::GetImage<sBluePainter>(request.mSize, style);
    case NONE: return tTestFactory::GetImage<sNullPainter>(request.mSize, style);
    }
    // Reached only by a value that has no case above. A new painter needs its own case, or its
    // requests come back null without ever reaching the factory.
    return QImage();
}

class GraphicsFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops what an earlier test may have left in the singleton, so that the first request of
        // each test meets an empty cache.
        tTestFactory::DeleteInstance();
        gCounts.Clear();
    }
    void TearDown() override { tTestFactory::DeleteInstance(); }
};
} // namespace

// Fixes the exact formula, not just that equal keys hash alike. The style is hashed without the
// seed, and the seed is then mixed in by XOR.
TEST(StyleKey, HashIsTheStylesHashXorWidthXorHeightWithTheSeed)
{
    struct sCase
    {
        QSize mSize;
        const char* mStyle;
        uint mSeed;
    };
    // XOR ignores order, so 120 by 40 and 40 by 120 both contribute 80, and a square such as 33 by
    // 33 contributes 0. The negative width checks the conversion to unsigned: -3 becomes
    // 0xFFFFFFFD, XOR 7 gives 0xFFFFFFFA, and the seed 0xFFFFFFFF turns that into 5 before the
    // style's hash is added in.
    const sCase cases[] = {
        {QSize(0, 20), "PROGRESS_BAR", 0},      {QSize(120, 40), "ICON_SWAP", 0},
        {QSize(40, 120), "ICON_SWAP", 0},       {QSize(33, 33), "LIST_ITEM_SELECTED", 0},
        {QSize(120, 40), "ICON_SWAP", 0x5eed},  {QSize(-3, 7), "", 0xFFFFFFFFu},
    };
    for (const sCase& c : cases)
    {
        const QString style = QLatin1String(c.mStyle);
        EXPECT_EQ(qHash(cStyleKey(c.mSize, style), c.mSeed),
                  qHash(style) ^ uint(c.mSize.width()) ^ uint(c.mSize.height()) ^ c.mSeed)
            << c.mStyle << " " << c.mSize.width() << "x" << c.mSize.height();
    }
}

// Because different sizes can share a hash, the comparison has to look at width, height and style
// itself. The swapped size, 40 by 120, is the case that the hash alone could not tell apart; the
// last line shows that the style is compared with regard to case.
TEST(StyleKey, KeysAreEqualWhenSizeAndStyleAre)
{
    const cStyleKey key(QSize(120, 40), QStringLiteral("ICON_SWAP"));
    EXPECT_TRUE(key == cStyleKey(QSize(120, 40), QStringLiteral("ICON_SWAP")));
    EXPECT_FALSE(key == cStyleKey(QSize(121, 40), QStringLiteral("ICON_SWAP")));
    EXPECT_FALSE(key == cStyleKey(QSize(120, 41), QStringLiteral("ICON_SWAP")));
    EXPECT_FALSE(key == cStyleKey(QSize(40, 120), QStringLiteral("ICON_SWAP")));
    EXPECT_FALSE(key == cStyleKey(QSize(120, 40), QStringLiteral("icon_swap")));
}

// Each case is a run of requests on a fresh factory: what was painted, what the cache keeps and
// which answers were null.
TEST_F(GraphicsFactoryTest, RequestsArePaintedOncePerPainterSizeAndStyle)
{
    // mPaintings counts calls of the painters, mEntries is the cache size after the whole run, and
    // mNull holds one answer for each request, in the order asked.
    struct sCase
    {
        const char* mName;
        std::vector<sRequest> mRequests;
        std::map<std::string, int> mPaintings;
        int mEntries;
        std::vector<bool> mNull;
    };
    // Two cases rest on colliding hashes: 40 by 20 and 20 by 40 both contribute 60, while 20 by 20
    // and 40 by 40 both contribute 0. A cache that trusted the hash alone would return an image of
    // the wrong size there and paint once instead of twice.
    const sCase cases[] = {
        {"size 0 by 20: null image, nothing painted or kept", {{RED, QSize(0, 20), "PROGRESS_BAR"}}, {}, 0, {true}},
        {"size 20 by 0 and 0 by 0 likewise",
         {{RED, QSize(20, 0), "PROGRESS_BAR"}, {BLUE, QSize(0, 0), "PROGRESS_BAR"}},
         {},
         0,
         {true, true}},
        {"the same size and style twice: painted once",
         {{RED, QSize(40, 20), "ICON_SWAP"}, {RED, QSize(40, 20), "ICON_SWAP"}},
         {{"Red 40x20 ICON_SWAP", 1}},
         1,
         {false, false}},
        {"one style at two sizes: painted twice, both kept",
         {{RED, QSize(40, 20), "ICON_SWAP"}, {RED, QSize(20, 40), "ICON_SWAP"}, {RED, QSize(40, 20), "ICON_SWAP"},
          {RED, QSize(20, 40), "ICON_SWAP"}},
         {{"Red 40x20 ICON_SWAP", 1}, {"Red 20x40 ICON_SWAP", 1}},
         2,
         {false, false, false, false}},
        {"two painters, one size and style: one image each",
         {{RED, QSize(40, 20), "PANEL"}, {BLUE, QSize(40, 20), "PANEL"}, {BLUE, QSize(40, 20), "PANEL"}},
         {{"Red 40x20 PANEL", 1}, {"Blue 40x20 PANEL", 1}},
         2,
         {false, false, false}},
        {"sizes whose hashes collide stay apart",
         {{RED, QSize(20, 20), "LED"}, {RED, QSize(40, 40), "LED"}, {RED, QSize(20, 20), "LED"}},
         {{"Red 20x20 LED", 1}, {"Red 40x40 LED", 1}},
         2,
         {false, false, false}},
        {"a null painting is asked for again",
         {{NONE, QSize(40, 20), "NOTHING"}, {NONE, QSize(40, 20), "NOTHING"}},
         {{"Null 40x20 NOTHING", 2}},
         0,
         {true, true}},
        {"a negative size goes to the painter, on every request",
         {{RED, QSize(-4, 20), "ICON_SWAP"}, {RED, QSize(-4, 20), "ICON_SWAP"}},
         {{"Red -4x20 ICON_SWAP", 2}},
         0,
         {true, true}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // SetUp runs once for the whole test, so each case has to empty the cache and the counts
        // itself; otherwise an image from the case before could answer its first request.
        tTestFactory::DeleteInstance();
        gCounts.Clear();
        std::vector<bool> nulls;
        for (const sRequest& request : c.mRequests)
        {
            nulls.push_back(Request(request).isNull());
        }
        EXPECT_EQ(gCounts.ByRequest(), c.mPaintings);
        EXPECT_EQ(tTestFactory::Instance()->CacheSize(), c.mEntries);
        EXPECT_EQ(nulls, c.mNull);
    }
}

TEST_F(GraphicsFactoryTest, LaterRequestsGetTheFirstPaintingAndStoresReplaceIt)
{
    const QImage first = tTestFactory::GetImage<sRedPainter>(QSize(30, 10), QStringLiteral("TAB"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(30, 10));
    const QImage second = tTestFactory::GetImage<sRedPainter>(QSize(30, 10), QStringLiteral("TAB"));
    // cacheKey identifies the shared pixel data, so this is stricter than comparing pixels: an
    // equal image painted a second time would fail it.
    EXPECT_EQ(second.cacheKey(), first.cacheKey()) << "a shared copy of the cached image";
    // This pointer stays good only until the next DeleteInstance, which here comes in TearDown.
    cGraphicsFactoryCache* const factory = tTestFactory::Instance();
    EXPECT_EQ(factory->FindCachedImage(&sRedPainter::GetPixmap, QSize(30, 10), QStringLiteral("TAB")), first);
    // The lookups change one part of the key at a time, first the painter and then the height by
    // one pixel. They ask the cache directly, so a miss gives a null image and paints nothing.
    EXPECT_TRUE(factory->FindCachedImage(&sBluePainter::GetPixmap, QSize(30, 10), QStringLiteral("TAB")).isNull());
    EXPECT_TRUE(factory->FindCachedImage(&sRedPainter::GetPixmap, QSize(30, 11), QStringLiteral("TAB")).isNull());

    QImage replacement(QSize(30, 10), QImage::Format_RGB32);
    replacement.fill(Qt::green);
    // Stores over an existing key: the entry is replaced, so the size stays 1, and the next
    // request gets the green image without calling the painter, whose count stays at 1.
    factory->CacheImage(&sRedPainter::GetPixmap, QSize(30, 10), QStringLiteral("TAB"), replacement);
    EXPECT_EQ(tTestFactory::GetImage<sRedPainter>(QSize(30, 10), QStringLiteral("TAB")), replacement);
    EXPECT_EQ(factory->CacheSize(), 1);
    EXPECT_EQ(gCounts.ByPainter(sRedPainter::kName), 1);

    // A null image stored counts as none: the next request paints.
    factory->CacheImage(&sRedPainter::GetPixmap, QSize(30, 10), QStringLiteral("TAB"), QImage());
    EXPECT_TRUE(factory->FindCachedImage(&sRedPainter::GetPixmap, QSize(30, 10), QStringLiteral("TAB")).isNull());
    // Compares with first by content, not by cacheKey, since this is a new painting of the same
    // request; the painter's count goes from 1 to 2.
    EXPECT_EQ(tTestFactory::GetImage<sRedPainter>(QSize(30, 10), QStringLiteral("TAB")), first);
    EXPECT_EQ(gCounts.ByPainter(sRedPainter::kName), 2);
}

// A painter may ask the factory for another image while it paints: the cache is not locked
// meanwhile. Run on a thread of its own so that a lock held across the painting fails the test
// instead of hanging it.
TEST_F(GraphicsFactoryTest, APainterMayAskTheFactoryWhileItPaints)
{
    // The promise is shared with the thread because a thread that hangs is detached and may
    // outlive this function; a promise on the stack would be gone by then.
    auto done = std::make_shared<std::promise<QImage>>();
    std::future<QImage> result = done->get_future();
    std::thread asker([done] {
        done->set_value(tTestFactory::GetImage<sComposingPainter>(QSize(24, 12), QStringLiteral("BUTTON")));
    });
    if (result.wait_for(std::chrono::seconds(15)) != std::future_status::ready)
    {
        // A std::thread destroyed while still joinable ends the whole program, so the thread must
        // be let go before FAIL returns from the test.
        asker.detach();
        FAIL() << "the nested request never returned: the cache stays locked while a painter paints";
    }
    asker.join();
    const QImage image = result.get();
    EXPECT_FALSE(image.isNull());
    // Both the outer and the inner request are painted once, and both are kept. An inner image
    // that bypassed the cache would leave only one entry.
    EXPECT_EQ(gCounts.ByRequest(),
              (std::map<std::string, int>{{"Composing 24x12 BUTTON", 1}, {"Blue 24x12 BUTTON_PART", 1}}));
    EXPECT_EQ(tTestFactory::Instance()->CacheSize(), 2);
}

// Eight threads at once, over and over on a fresh cache: every request made by many threads and
// those made by one are painted once each, and every thread gets the same images.
TEST_F(GraphicsFactoryTest, EightThreadsGetEqualImagesEachPaintedOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 25;
    // Four styles with three requests each give 12 shared requests. With its own style added every
    // thread makes 13, and the cache should end with 12 + 8 = 20 entries.
    std::vector<sRequest> shared;
    static const char* const kStyles[] = {"PANEL", "ICON_SWAP", "LIST_ITEM_SELECTED", "PROGRESS_BAR_END"};
    for (const char* style : kStyles)
    {
        shared.push_back({RED, QSize(64, 32), style});
        shared.push_back({BLUE, QSize(64, 32), style});
        shared.push_back({RED, QSize(32, 64), style});
    }
    static const char* const kOwnStyles[kThreads] = {"OWN_0", "OWN_1", "OWN_2", "OWN_3",
                                                     "OWN_4", "OWN_5", "OWN_6", "OWN_7"};
    for (int round = 0; round < kRounds; ++round)
    {
        tTestFactory::DeleteInstance();
        gCounts.Clear();
        // Sized before the threads start, so each one appends only to its own inner vector and the
        // outer one never moves; no lock is needed for the results.
        std::vector<std::vector<QImage>> images(kThreads);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            // t is captured by value because the loop goes on changing it while the threads start;
            // the rest is shared by reference and outlives them, since they are joined within the
            // round.
            threads.emplace_back([&, t] {
                std::vector<sRequest> requests = shared;
                requests.push_back({BLUE, QSize(16, 16), kOwnStyles[t]});
                // Each thread starts at a different request, so that they meet on every key.
                std::rotate(requests.begin(), requests.begin() + t, requests.end());
                // A starting gate: each thread reports in and spins until all eight have, so that
                // they reach the empty cache together rather than one after another as they are
                // created.
                ++ready;
                while (ready.load() < kThreads)
                {
                    std::this_thread::yield();
                }
                for (const sRequest& request : requests)
                {
                    images[t].push_back(Request(request));
                }
                // Undoes the rotation of the requests so that index i means the same request in
                // every thread. With t = 2 the answers arrive for requests 2 to 12, then 0 and 1;
                // moving the last two to the front restores the order.
                std::rotate(images[t].begin(), images[t].end() - t, images[t].end());
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        std::map<std::string, int> expected;
        for (const sRequest& request : shared)
        {
            expected[cPaintCounts::Name(request.mPainter == RED ? "Red" : "Blue", request.mSize,
                                        QLatin1String(request.mStyle))] = 1;
        }
        for (const char* own : kOwnStyles)
        {
            expected[cPaintCounts::Name("Blue", QSize(16, 16), QLatin1String(own))] = 1;
        }
        // Comparing whole maps catches a request painted twice as well as one that is missing.
        // ASSERT ends the test at the first bad round, and the message tells which one.
        ASSERT_EQ(gCounts.ByRequest(), expected) << "round " << round;
        ASSERT_EQ(tTestFactory::Instance()->CacheSize(), int(expected.size()));
        for (int t = 1; t < kThreads; ++t)
        {
            // Runs over the 12 shared requests only. Index 12 holds the thread's own style, which
            // differs from thread to thread and so cannot be compared with thread 0.
            for (size_t i = 0; i < shared.size(); ++i)
            {
                ASSERT_FALSE(images[t][i].isNull());
                ASSERT_EQ(images[t][i], images[0][i]) << "thread " << t << " request " << i << " round " << round;
            }
        }
    }
}

// The request log: a line for every request, hit or miss, as "painter<TAB>WxH<TAB>style", each
// whole while eight threads ask at once.
TEST_F(GraphicsFactoryTest, EveryRequestOfEightThreadsIsLoggedOnALineOfItsOwn)
{
    constexpr int kThreads = 8;
    constexpr int kRepeats = 20;
    const sRequest requests[] = {
        {RED, QSize(64, 32), "PANEL"},
        {BLUE, QSize(64, 32), "PANEL"},
        {RED, QSize(120, 40), "LIST_ITEM_SELECTED"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("graphics.log"));
    // Set before the first thread starts and removed after the last has been joined, because
    // changing the environment while other threads may read it is not reliable.
    qputenv("OSTRAND_GRAPHICS_LOG", QFile::encodeName(path));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            ++ready;
            while (ready.load() < kThreads)
            {
                std::this_thread::yield();
            }
            for (int repeat = 0; repeat < kRepeats; ++repeat)
            {
                for (const sRequest& request : requests)
                {
                    EXPECT_FALSE(Request(request).isNull());
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Turning the log off has to take effect on a factory that already exists, which the request
    // after it checks.
    qunsetenv("OSTRAND_GRAPHICS_LOG");
    // Asked after the log has stopped: not in it.
    Request({RED, QSize(8, 8), "AFTER"});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<std::string, int> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
    {
        // A newline at the end of the file leaves an empty last piece after the split, which is no
        // request.
        if (!line.isEmpty())
        {
            ++lines[line.toStdString()];
        }
    }
    // Each line is expected 8 x 20 = 160 times, 480 in all. Two lines written into each other
    // would show up as a key not listed here and also leave the counts short, so the map
    // comparison finds both.
    const std::map<std::string, int> expected = {
        {"Red\t64x32\tPANEL", kThreads * kRepeats},
        {"Blue\t64x32\tPANEL", kThreads * kRepeats},
        {"Red\t120x40\tLIST_ITEM_SELECTED", kThreads * kRepeats},
    };
    EXPECT_EQ(lines, expected);
    // Each request was painted once, however often it was logged.
    EXPECT_EQ(gCounts.ByPainter("Red"), 3);
    // Red's 3 are the two logged requests and the one made after the log stopped; Blue has a
    // single request, so it stays at 1 despite 160 log lines.
    EXPECT_EQ(gCounts.ByPainter("Blue"), 1);
}

// Here the threads race to create the singleton itself, before any image is asked for; SetUp has
// deleted the instance, so none of them finds it ready.
TEST_F(GraphicsFactoryTest, EightThreadsMakeOneFactory)
{
    constexpr int kThreads = 8;
    std::vector<cGraphicsFactoryCache*> seen(kThreads, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads)
            {
                std::this_thread::yield();
            }
            // Each thread writes its own element, and the joins below make the values visible to
            // the main thread before it reads them.
            seen[t] = tTestFactory::Instance();
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Has to come before the loop, because Instance() makes a factory when there is none and would
    // hide that the threads had left none behind.
    ASSERT_TRUE(tTestFactory::HasInstance());
    for (cGraphicsFactoryCache* factory : seen)
    {
        EXPECT_EQ(factory, tTestFactory::Instance());
    }
    tTestFactory::DeleteInstance();
    EXPECT_FALSE(tTestFactory::HasInstance());
}

// The program's own factory: made once however many threads ask at once, and made again empty
// after the release at shut-down.
TEST(ProjectGraphicsFactory, ThreadsAskingTogetherGetOneInstanceAndARestartGetsAnEmptyOne)
{
    // The first call clears what other tests may have left; the second shows that deleting with no
    // instance present is allowed.
    tProjectGraphicsFactory::DeleteInstance();
    tProjectGraphicsFactory::DeleteInstance();
    ASSERT_FALSE(tProjectGraphicsFactory::HasInstance());
    // One set_value releases every holder of the shared future. Each task gets its own copy of it
    // through the capture, so both wait for the same signal.
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    auto ask = [start] {
        start.wait();
        return static_cast<cGraphicsFactoryCache*>(tProjectGraphicsFactory::Instance());
    };
    // launch::async forces a thread for each task. Under the default policy a task may be put off
    // until get(), and the two would then run one after the other without meeting.
    std::future<cGraphicsFactoryCache*> first = std::async(std::launch::async, ask);
    std::future<cGraphicsFactoryCache*> second = std::async(std::launch::async, ask);
    go.set_value();
    cGraphicsFactoryCache* const instance = first.get();
    EXPECT_EQ(second.get(), instance);
    EXPECT_EQ(tProjectGraphicsFactory::Instance(), instance);

    // The painter is only part of the key when storing, so a null one will do. The pixels are not
    // filled in, but the image is not null and therefore counts as an entry.
    tProjectGraphicsFactory::Instance()->CacheImage(nullptr, QSize(2, 2), QStringLiteral("KEPT"),
                                                   QImage(2, 2, QImage::Format_ARGB32));
    EXPECT_EQ(tProjectGraphicsFactory::Instance()->CacheSize(), 1);
    tProjectGraphicsFactory::DeleteInstance();
    EXPECT_FALSE(tProjectGraphicsFactory::HasInstance());
    // Instance() makes a new factory here, and its size of 0 shows that the KEPT image went with
    // the old one. The last call leaves no instance for later tests.
    EXPECT_EQ(tProjectGraphicsFactory::Instance()->CacheSize(), 0);
    tProjectGraphicsFactory::DeleteInstance();
}

namespace
{
struct sStop
{
    double mPosition;
    QColor mColour;
};

// The brush's gradient line and stops; false when it is no linear gradient.
bool LinearOf(const QBrush& brush, QPointF& start, QPointF& end, std::vector<sStop>& stops)
{
    // A plain brush has no gradient, so the null check comes before the type is asked. The type
    // check is also what permits the static_cast below, as QGradient has no virtual functions to
    // cast by.
    const QGradient* gradient = brush.gradient();
    if (gradient == nullptr || gradient->type() != QGradient::LinearGradient)
    {
        return false;
    }
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    // The results are copied out, because the gradient belongs to the brush and callers may pass a
    // temporary that ends with the call.
    start = linear->start();
    end = linear->finalStop();
    stops.clear();
    for (const QGradientStop& stop : linear->stops())
    {
        stops.push_back({stop.first, stop.second});
    }
    return true;
}

// Turns stops into text so that a failure prints them readably and positions are compared at six
// decimals: a green stop in the middle becomes "0.500000:#00ff00 ". The colour's name leaves out
// alpha, so alpha takes no part in the comparison.
std::string Describe(const std::vector<sStop>& stops)
{
    std::string text;
    for (const sStop& stop : stops)
    {
        text += std::to_string(stop.mPosition) + ":" + stop.mColour.name().toStdString() + " ";
    }
    return text;
}
} // namespace

TEST(FillStyle, ConstructorsSetEveryField)
{
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    struct sCase
    {
        const char* mName;
        sFillStyle mFill;
        bool mGradient;
        bool mHorizontal;
        QColor mFirst;
        QColor mMiddle;
        QColor mLast;
        bool mUseMiddle;
        double mStart;
        double mMiddlePosition;
        double mEnd;
    };
    // A colour that a constructor is not given stays an invalid QColor, which is not equal to
    // black; only the default fill has three black ones. The three-colour form turns the middle
    // colour on by itself, while the last case shows that it can be given and still be turned off.
    const sCase cases[] = {
        {"default", sFillStyle(), false, false, Qt::black, Qt::black, Qt::black, false, 0, 0.5, 1},
        {"plain", sFillStyle(red), false, false, red, QColor(), QColor(), false, 0, 0.5, 1},
        {"two colours", sFillStyle(true, red, blue), true, true, red, QColor(), blue, false, 0, 0.5, 1},
        {"three colours", sFillStyle(false, red, green, blue), true, false, red, green, blue, true, 0, 0.5, 1},
        {"every field", sFillStyle(true, red, green, blue, false, 0.1, 0.4, 0.9), true, true, red, green, blue, false,
         0.1, 0.4, 0.9},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mFill.mGradient, c.mGradient);
        EXPECT_EQ(c.mFill.mHorizontal, c.mHorizontal);
        EXPECT_EQ(c.mFill.mFirstColour, c.mFirst);
        EXPECT_EQ(c.mFill.mMiddleColour, c.mMiddle);
        EXPECT_EQ(c.mFill.mLastColour, c.mLast);
        EXPECT_EQ(c.mFill.mUseMiddle, c.mUseMiddle);
        EXPECT_DOUBLE_EQ(c.mFill.mStartPosition, c.mStart);
        EXPECT_DOUBLE_EQ(c.mFill.mMiddlePosition, c.mMiddlePosition);
        EXPECT_DOUBLE_EQ(c.mFill.mEndPosition, c.mEnd);
    }
}

// A size or rectangle must make no difference to a plain fill; all three overloads give the first
// colour and no gradient.
TEST(FillStyle, APlainFillGivesASolidBrushForEveryForm)
{
    for (const sFillStyle& fill : {sFillStyle(), sFillStyle(QColor(10, 20, 30))})
    {
        for (const QBrush& brush :
             {fill.CreateBrush(), fill.CreateBrush(QSizeF(40, 20)), fill.CreateBrush(QRectF(10, 20, 100, 50))})
        {
            EXPECT_EQ(brush.style(), Qt::SolidPattern);
            EXPECT_EQ(brush.color(), fill.mFirstColour);
            EXPECT_EQ(brush.gradient(), nullptr);
        }
    }
}

TEST(FillStyle, GradientsRunAlongTheirSizeOrRectangle)
{
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    enum eForm
    {
        NO_ARGUMENT,
        SIZE,
        RECTANGLE,
    };
    struct sCase
    {
        const char* mName;
        sFillStyle mFill;
        eForm mForm;
        QPointF mStart;
        QPointF mEnd;
        std::vector<sStop> mStops;
    };
    const QRectF rect(10, 20, 100, 50);
    // For the rectangle at (10, 20), 100 wide and 50 high, a horizontal line ends at x = 10 + 100
    // = 110 and a vertical one at y = 20 + 50 = 70. The other coordinate stays at the top left
    // corner, so the line never runs diagonally. With a size the line starts at (0, 0) instead.
    const sCase cases[] = {
        {"two-colour horizontal, rectangle", sFillStyle(true, red, blue), RECTANGLE, QPointF(10, 20), QPointF(110, 20),
         {{0, red}, {1, blue}}},
        {"two-colour vertical, rectangle", sFillStyle(false, red, blue), RECTANGLE, QPointF(10, 20), QPointF(10, 70),
         {{0, red}, {1, blue}}},
        {"horizontal, size", sFillStyle(true, red, blue), SIZE, QPointF(0, 0), QPointF(40, 0), {{0, red}, {1, blue}}},
        {"vertical, size", sFillStyle(false, red, blue), SIZE, QPointF(0, 0), QPointF(0, 30), {{0, red}, {1, blue}}},
        {"no argument: QLinearGradient's own line", sFillStyle(true, red, blue), NO_ARGUMENT, QPointF(0, 0),
         QPointF(1, 1), {{0, red}, {1, blue}}},
        {"three colours", sFillStyle(false, red, green, blue), SIZE, QPointF(0, 0), QPointF(0, 30),
         {{0, red}, {0.5, green}, {1, blue}}},
        {"middle colour not used", sFillStyle(false, red, green, blue, false, 0.2, 0.5, 0.8), SIZE, QPointF(0, 0),
         QPointF(0, 30), {{0.2, red}, {0.8, blue}}},
        {"own positions", sFillStyle(true, red, green, blue, true, 0.1, 0.3, 0.9), SIZE, QPointF(0, 0),
         QPointF(40, 0), {{0.1, red}, {0.3, green}, {0.9, blue}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each form calls a different overload, so a change to how one places its line does not
        // show in the cases of the others.
        const QBrush brush = c.mForm == NO_ARGUMENT ? c.mFill.CreateBrush()
                             : c.mForm == SIZE      ? c.mFill.CreateBrush(QSizeF(40, 30))
                                                    : c.mFill.CreateBrush(rect);
        QPointF start;
        QPointF end;
        std::vector<sStop> stops;
        // ASSERT, because start, end and stops are left unset when the brush has no linear
        // gradient, and the checks below would only add misleading failures.
        ASSERT_TRUE(LinearOf(brush, start, end, stops));
        EXPECT_EQ(start, c.mStart);
        EXPECT_EQ(end, c.mEnd);
        EXPECT_EQ(Describe(stops), Describe(c.mStops));
    }
}

TEST(ProjectGradients, EachNamedFillHasItsDirectionAndStops)
{
    using tNamed = const sFillStyle& (*)();
    struct sCase
    {
        const char* mName;
        // A function pointer rather than a fill, so that the test can call the function twice and
        // see whether the same object comes back.
        tNamed mFill;
        bool mHorizontal;
        std::vector<sStop> mStops;
    };
    const QColor black(0, 0, 0);
    const sCase cases[] = {
        {"FS_SilverGradent", &cProjectGradients::FS_SilverGradent, true,
         {{0, QColor(167, 169, 172)}, {0.5, QColor(230, 230, 230)}, {1, QColor(167, 169, 172)}}},
        {"FS_Grey_Blue", &cProjectGradients::FS_Grey_Blue, true,
         {{0, QColor(42, 57, 61)}, {0.5, QColor(71, 81, 84)}, {1, QColor(42, 57, 61)}}},
        {"FS_Outset", &cProjectGradients::FS_Outset, false, {{0, QColor(149, 188, 227)}, {1, black}}},
        {"FS_Inset", &cProjectGradients::FS_Inset, false, {{0, black}, {1, QColor(149, 188, 227)}}},
        {"FS_ButtonGreyOutline", &cProjectGradients::FS_ButtonGreyOutline, false,
         {{0, QColor(188, 190, 192)}, {1, QColor(128, 130, 133)}}},
        {"FS_KeyboardButton", &cProjectGradients::FS_KeyboardButton, false,
         {{0, QColor(224, 224, 224)}, {1, QColor(134, 145, 157)}}},
        {"FS_YellowRotary", &cProjectGradients::FS_YellowRotary, false,
         {{0, QColor(251, 176, 64)}, {1, QColor(249, 237, 50)}}},
        {"FS_RedRotary", &cProjectGradients::FS_RedRotary, false, {{0, QColor(168, 30, 45)}, {1, QColor(236, 28, 36)}}},
        {"FS_GreenRotary", &cProjectGradients::FS_GreenRotary, false,
         {{0, QColor(57, 181, 74)}, {1, QColor(140, 197, 64)}}},
        {"FS_WhiteRotary", &cProjectGradients::FS_WhiteRotary, false,
         {{0, QColor(230, 230, 230)}, {1, QColor(255, 255, 255)}}},
        {"FS_BlueRotary", &cProjectGradients::FS_BlueRotary, false, {{0, QColor(45, 45, 110)}, {1, QColor(80, 80, 230)}}},
        {"FS_MagentaRotary", &cProjectGradients::FS_MagentaRotary, false,
         {{0, QColor(100, 45, 100)}, {1, QColor(200, 80, 200)}}},
        {"FS_CyanRotary", &cProjectGradients::FS_CyanRotary, false, {{0, QColor(0, 110, 110)}, {1, QColor(0, 255, 255)}}},
    };
    const QSizeF size(80, 24);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const sFillStyle& fill = c.mFill();
        // Compares addresses, not values: a function that built a new fill on each call would fail
        // even with equal colours. Callers may therefore keep the reference.
        EXPECT_EQ(&fill, &c.mFill()) << "one fill for the program's life";
        EXPECT_TRUE(fill.mGradient);
        EXPECT_EQ(fill.mHorizontal, c.mHorizontal);
        QPointF start;
        QPointF end;
        std::vector<sStop> stops;
        ASSERT_TRUE(LinearOf(fill.CreateBrush(size), start, end, stops));
        EXPECT_EQ(start, QPointF(0, 0));
        // Width and height differ, so a mixed-up direction shows: a horizontal fill ends at (80,
        // 0) and a vertical one at (0, 24).
        EXPECT_EQ(end, c.mHorizontal ? QPointF(80, 0) : QPointF(0, 24));
        EXPECT_EQ(Describe(stops), Describe(c.mStops));
    }
}
