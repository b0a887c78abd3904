#pragma once

// Owns the one QML engine that every touch-screen page and the main window share, so that the
// context properties and image providers set here ("_editor", "graphicsfactory", ...) reach them
// all. GUI thread: made complete on the first Instance() (no caller sees it half set up), deleted
// by the program's shut-down. The manager lock only guards publishing and taking the pointer; it is
// never held while the engine is built or deleted.
#include <QVariant>

#include <pthread.h>

#include <mutex>
#include <optional>

class QQmlEngine;
class QQmlIncubationController;

// The thread the program's QML engine was made on: none until the first engine, then kept, never
// cleared (code that must run on the engine thread compares with it). Any thread; its own lock.
class cQMLEngineThreadId
{
public:
    std::optional<pthread_t> Get() const;
    void Set(pthread_t thread);

private:
    mutable std::mutex mLock;
    std::optional<pthread_t> mThread;
};
extern cQMLEngineThreadId gQMLEngineThreadId;

class cQMLEngineManager
{
public:
    static constexpr const char* kContestedTrace = "cQMLEngineManager creation contested. access may NULL";
    static constexpr const char* kOtherThreadTrace =
        "Creating QMLEngine, but something has already been created on a different thread";

    // The one manager, made and configured on the first call.
    static cQMLEngineManager* Instance();
    // Deletes the manager, its engine and its incubation controller; nothing when there is none.
    static void DeleteInstance();
    // Whether a manager exists; never makes one.
    static bool HasInstance();

    cQMLEngineManager(const cQMLEngineManager&) = delete;
    cQMLEngineManager& operator=(const cQMLEngineManager&) = delete;

    QQmlEngine* GetEngine() const { return mEngine; }
    QQmlIncubationController* GetIncubationController() const { return mIncubationController; }
    // How many objects the incubation controller is still building.
    int IncubatingObjectCount() const;
    // Sets a property of the engine's root context.
    void SetRootContextProperty(const char* name, const QVariant& value);

private:
    cQMLEngineManager() = default;
    ~cQMLEngineManager();
    // Makes and configures the engine; once per manager, before it is published.
    void Init();

    QQmlEngine* mEngine = nullptr;
    QQmlIncubationController* mIncubationController = nullptr;
};
