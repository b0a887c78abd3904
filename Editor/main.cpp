// The editor's entry: the single-instance guard, then the program's pieces
// around one run of the Qt event loop.
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorMain.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QSharedMemory>

#include <cstdio>

int main(int argc, char** argv)
{
    nEditorMain::LimitTheHeap();
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", QByteArray());
    QSharedMemory guard(QString::fromLatin1(nEditorMain::kSingleInstanceKey));
    if (cEditorProgram::IsAnotherInstanceRunning(guard))
    {
        qDebug("An instance of Tarquel Ostrand is already running.");
        QApplication application(argc, argv);
        QMessageBox::warning(nullptr, QStringLiteral("Tarquel Ostrand"),
                             QObject::tr("Tarquel Ostrand is already running. Only one instance can run at once."));
        guard.detach();
        return 0;
    }
    // The program runs unguarded if the segment cannot be made.
    guard.create(1);
    gApplicationStartTime = QDateTime::currentMSecsSinceEpoch();

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    int exitCode = 0;
    {
        QApplication application(argc, argv);
        cEditorProgram program;
        program.Start();
        nEditorMain::TrimTheHeapWhenIdle(*program.GetMainWindow()->quickWindow());
        exitCode = application.exec();
        program.ShutDown();
    }
    if (guard.isAttached())
    {
        guard.detach();
    }
    return exitCode;
}
