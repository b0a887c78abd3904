// The driver tests' entry: one application object, whose event loop runs the drivers' queued signals.
#include "QtGUIComponents/Drivers/DriverQmlTypes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication application(argc, argv);
    // The value types the drivers' signals carry, as the program registers them.
    nDriverQmlTypes::Register();
    return RUN_ALL_TESTS();
}
