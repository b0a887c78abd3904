// The path element and the lazy wrapper: which wrapper the element follows and when it signals,
// a deleted wrapper, the element joined into a real QML path after a line, and a lazy path that is
// rebuilt only when the element takes it.
#include "tests/QtGUIComponents/qml/PathBackEndsTestSupport.h"

#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "QtGUIComponents/qml/QPainterPathWrapperParent.h"
#include "QtGUIComponents/qml/QuickPathPainterPath.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace
{
// The first point opens the path and each later one adds a line, so {{0, 0}, {4, 4}} gives one
// move and one line. The list must hold at least one point, since begin() is read before the loop.
QPainterPath Polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path(*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
    {
        path.lineTo(*point);
    }
    return path;
}

// An owner that counts how often its path is built.
class cCountingOwner : public QPainterPathWrapperParent
{
public:
    // The count goes up before the path is made, so build n ends at (n, 5). A test can tell from
    // the path alone which build it was given, not just how many there were.
    QPainterPath GetPainterPath() override
    {
        ++mBuilt;
        return Polyline({{0, 0}, {double(mBuilt), 5}});
    }
    int mBuilt = 0;
};

// Counting starts when the spies are made, so a test that creates them after its first setPath()
// leaves that call's signals out of the counts.
struct sElementSpies
{
    explicit sElementSpies(QQuickPathPainterPath& element)
        : mPathChanged(&element, &QQuickPathPainterPath::pathChanged), mChanged(&element, &QQuickPathElement::changed)
    {
    }
    QSignalSpy mPathChanged;
    // The contributed path became a different one. The owning QML path rebuilds on this signal, so
    // a needless one costs a redraw.
    QSignalSpy mChanged;
};
} // namespace

TEST(cQuickPathPainterPathTest, TheSameWrapperTwiceSignalsOnce)
{
    QPainterPathWrapper wrapper(nullptr);
    wrapper.setPainterPath(Polyline({{0, 0}, {4, 4}}));
    QQuickPathPainterPath element;
    sElementSpies spies(element);
    element.setPath(&wrapper);
    // Setting the wrapper already followed has to be silent: both counts below stay at 1.
    element.setPath(&wrapper);
    EXPECT_EQ(spies.mPathChanged.count(), 1);
    EXPECT_EQ(spies.mChanged.count(), 1);
    EXPECT_EQ(element.path(), &wrapper);
    EXPECT_EQ(element.contributedPath(), wrapper.painterPath());
}

TEST(cQuickPathPainterPathTest, AWrapperWithTheCurrentPathChangesTheWrapperNotThePath)
{
    const QPainterPath line = Polyline({{1, 1}, {9, 3}});
    QPainterPathWrapper first(nullptr);
    QPainterPathWrapper second(nullptr);
    first.setPainterPath(line);
    second.setPainterPath(line);
    QQuickPathPainterPath element;
    element.setPath(&first);
    sElementSpies spies(element);
    // Here the two signals part. The wrapper is another object, so pathChanged goes out, but its
    // path equals the one already taken, so changed does not.
    element.setPath(&second);
    EXPECT_EQ(spies.mPathChanged.count(), 1);
    EXPECT_EQ(spies.mChanged.count(), 0);
    // Only the wrapper followed now is heard.
    first.setPainterPath(Polyline({{0, 0}, {1, 1}}));
    EXPECT_EQ(spies.mChanged.count(), 0);
    second.setPainterPath(line);
    EXPECT_EQ(spies.mChanged.count(), 0) << "announced, but equal";
    second.setPainterPath(Polyline({{2, 2}, {3, 8}}));
    EXPECT_EQ(spies.mChanged.count(), 1);
    EXPECT_EQ(element.contributedPath(), second.painterPath());
}

TEST(cQuickPathPainterPathTest, ANullWrapperKeepsTheLastPathAndStopsFollowing)
{
    QPainterPathWrapper wrapper(nullptr);
    const QPainterPath line = Polyline({{0, 0}, {4, 4}});
    wrapper.setPainterPath(line);
    QQuickPathPainterPath element;
    element.setPath(&wrapper);
    sElementSpies spies(element);
    // Null ends the following but does not empty the element: path() turns null while
    // contributedPath() still returns the last line.
    element.setPath(nullptr);
    EXPECT_EQ(spies.mPathChanged.count(), 1);
    EXPECT_EQ(element.path(), nullptr);
    EXPECT_EQ(element.contributedPath(), line);
    // The old wrapper still exists and still announces. A connection left over from before the
    // null would show up here as a change.
    wrapper.setPainterPath(Polyline({{5, 5}, {6, 6}}));
    EXPECT_EQ(spies.mChanged.count(), 0);
    EXPECT_EQ(element.contributedPath(), line);
    // Set directly, only a different path signals.
    element.setPathInternal(line);
    EXPECT_EQ(spies.mChanged.count(), 0);
    element.setPathInternal(Polyline({{7, 7}, {8, 9}}));
    EXPECT_EQ(spies.mChanged.count(), 1);
}

TEST(cQuickPathPainterPathTest, ADeletedWrapperIsForgottenNotKept)
{
    QQuickPathPainterPath element;
    auto wrapper = std::make_unique<QPainterPathWrapper>(nullptr);
    wrapper->setPainterPath(Polyline({{0, 0}, {4, 4}}));
    element.setPath(wrapper.get());
    wrapper.reset();
    // Nobody called setPath(nullptr), so the element itself has to notice that the wrapper is gone
    // instead of returning a dangling pointer.
    EXPECT_EQ(element.path(), nullptr);
    // An update with no wrapper left must neither read the deleted object nor clear the path taken
    // from it.
    element.updatePathFromWrapper();
    EXPECT_EQ(element.contributedPath(), Polyline({{0, 0}, {4, 4}}));
}

TEST(cQuickPathPainterPathTest, InAPathTheElementIsJoinedToTheLineBeforeIt)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Trelon 1.0\n"
                      "Path { startX: 0; startY: 0\n"
                      "    PathLine { x: 10; y: 0 }\n"
                      "    PathPainterPath { objectName: \"curve\" }\n"
                      "    PathLine { relativeX: 0; relativeY: 5 }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    auto* path = qobject_cast<QQuickPath*>(object.get());
    ASSERT_NE(path, nullptr);
    // The element is looked up by its objectName because QML created it; the test then sets the
    // wrapper from C++.
    auto* element = path->findChild<QQuickPathPainterPath*>(QStringLiteral("curve"));
    ASSERT_NE(element, nullptr);

    QPainterPathWrapper wrapper(nullptr);
    wrapper.setPainterPath(Polyline({{20, 0}, {20, 10}, {30, 10}}));
    element->setPath(&wrapper);
    const QPainterPath built = path->path();
    ASSERT_EQ(built.elementCount(), 6);
    // The wrapper's path starts with a move to (20, 0), which must arrive as a line from (10, 0),
    // or the outline would break in two. The last line is relative, so it starts from the
    // wrapper's end point: (30, 10) plus (0, 5) is (30, 15).
    const QPointF expected[] = {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {30, 10}, {30, 15}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(QPointF(built.elementAt(i).x, built.elementAt(i).y), expected[i]) << i;
        EXPECT_EQ(built.elementAt(i).type, i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement) << i;
    }
    // The owning path rebuilds when the wrapper changes.
    wrapper.setPainterPath(Polyline({{10, 0}, {10, 20}}));
    EXPECT_EQ(path->path().elementCount(), 4) << "the repeated end point is dropped";
    // The new path starts at (10, 0), where the line before it ended, leaving (0, 0), (10, 0),
    // (10, 20) and (10, 25). The relative line again follows the wrapper's new end.
    EXPECT_EQ(path->path().currentPosition(), QPointF(10, 25));
}

TEST(cLazyQPainterPathWrapperTest, APathIsBuiltOnlyWhenReadAfterAMark)
{
    cCountingOwner owner;
    cLazyQPainterPathWrapper wrapper(&owner, nullptr);
    QSignalSpy changed(&wrapper, &QPainterPathWrapperBase::painterPathChanged);
    EXPECT_TRUE(wrapper.painterPath().isEmpty()) << "nothing to build before a mark";
    EXPECT_EQ(owner.mBuilt, 0);
    wrapper.markDirty();
    // A second mark on a dirty wrapper still announces, but neither mark builds. Both are settled
    // by the single build of the next read.
    wrapper.markDirty();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(owner.mBuilt, 0);
    EXPECT_EQ(wrapper.painterPath(), Polyline({{0, 0}, {1, 5}}));
    EXPECT_EQ(wrapper.painterPath(), Polyline({{0, 0}, {1, 5}}));
    EXPECT_EQ(owner.mBuilt, 1);
    EXPECT_FALSE(wrapper.IsDirty());

    // Followed by the element, each mark is one build, made when the element takes the path.
    QQuickPathPainterPath element;
    // The wrapper is clean here, so the element takes the stored path and the owner is not asked
    // again.
    element.setPath(&wrapper);
    EXPECT_EQ(owner.mBuilt, 1);
    // The element reads the path while handling the signal, so the build has already happened when
    // markDirty() returns.
    wrapper.markDirty();
    EXPECT_EQ(owner.mBuilt, 2);
    EXPECT_EQ(element.contributedPath(), Polyline({{0, 0}, {2, 5}}));

    // With no owner there is nobody to ask for a path, so a marked wrapper has to return an empty
    // one.
    cLazyQPainterPathWrapper orphan(nullptr, nullptr);
    orphan.markDirty();
    EXPECT_TRUE(orphan.painterPath().isEmpty());
}

// update() builds at once, silently, and leaves the wrapper clean: the next read builds nothing.
TEST(cLazyQPainterPathWrapperTest, AnUpdateBuildsAtOnceWithoutAnnouncing)
{
    cCountingOwner owner;
    cLazyQPainterPathWrapper wrapper(&owner, nullptr);
    QSignalSpy changed(&wrapper, &QPainterPathWrapperBase::painterPathChanged);
    wrapper.markDirty();
    wrapper.update();
    EXPECT_EQ(owner.mBuilt, 1);
    EXPECT_FALSE(wrapper.IsDirty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(wrapper.painterPath(), Polyline({{0, 0}, {1, 5}}));
    EXPECT_EQ(owner.mBuilt, 1);
    // update() builds even when nothing is marked: the count goes from 1 to 2, still without a
    // signal.
    wrapper.update();
    EXPECT_EQ(owner.mBuilt, 2);
    EXPECT_EQ(changed.count(), 1);
    // A fresh wrapper of either kind holds an empty path.
    EXPECT_TRUE(QPainterPathWrapper(nullptr).painterPath().isEmpty());
    // Having an owner is not enough for a build. Without a mark the read returns the empty path,
    // and the count stays at 2.
    EXPECT_TRUE(cLazyQPainterPathWrapper(&owner, nullptr).painterPath().isEmpty());
    EXPECT_EQ(owner.mBuilt, 2);
}
