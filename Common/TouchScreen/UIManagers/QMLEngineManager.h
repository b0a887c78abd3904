#pragma once

// Owns the one QML engine that every touch-screen page and the main window
// share, so that context properties such as "_inhibit" reach them all. GUI
// thread only: made on first use, deleted by main at shut-down.
#include <QObject>

class QQmlEngine;

class cQMLEngineManager : public QObject
{
    Q_OBJECT
public:
    static cQMLEngineManager* Instance();
    static void DeleteInstance();
    static bool HasInstance();

    QQmlEngine* GetEngine() const { return mEngine; }
    // How many objects the engine's incubation controller is still building; 0 without one.
    int IncubatingObjectCount() const;
    // Sets a property of the engine's root context.
    void SetRootContextProperty(const char* name, const QVariant& value);

private:
    cQMLEngineManager();
    ~cQMLEngineManager() override;

    QQmlEngine* mEngine;
};
