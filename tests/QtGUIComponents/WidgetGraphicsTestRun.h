#pragma once

// The run of a widget test program, once its platform is chosen: one application, the widget
// graphics globals made as the program makes them, the traces in logger, and the font chain's
// top link cleaned after the event loop as the programs clean it. atEnd, when given, runs last,
// while the application still exists.
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <gtest/gtest.h>

#include <QApplication>

inline int RunWithWidgetGraphics(int& argc, char** argv, cEventLoggerInterface& logger,
                                 void (*atEnd)() = nullptr)
{
    QApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&logger);
    InitWidgetGraphicsGlobals(1.0f);
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cProjectFontManager::Cleanup();
    cEventLoggerInterface::SetInstance(nullptr);
    if (atEnd != nullptr)
    {
        atEnd();
    }
    return result;
}
