#pragma once

// Shows a QML page a test writes itself: the page goes into the test's folder as a file (so that
// its relative imports and errors name a real place) and the view shows it once loaded. A failure
// names the page's first error. GUI thread.
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QQuickView>
#include <QTemporaryDir>
#include <QUrl>

inline ::testing::AssertionResult ShowQmlPage(QQuickView& view, const QTemporaryDir& folder, const QString& name,
                                              const QByteArray& page)
{
    QFile file(folder.filePath(name));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
    {
        return ::testing::AssertionFailure() << "cannot write " << name.toStdString();
    }
    file.close();
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    if (view.status() != QQuickView::Ready)
    {
        return ::testing::AssertionFailure() << view.errors().value(0).toString().toStdString();
    }
    view.show();
    if (!WaitUntil([&] { return view.isExposed(); }))
    {
        return ::testing::AssertionFailure() << name.toStdString() << " never shown";
    }
    return ::testing::AssertionSuccess();
}
