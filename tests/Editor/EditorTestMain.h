#pragma once

// The editor tests' process: a widgets application (offscreen unless the test
// runs under a real X server) whose settings and data tree lie in the test
// sandbox's folders, given before the program loaded, a temporary folder for
// what the tests write themselves, and a recording event logger for the whole run.
#include "tests/Support/RecordingEventLogger.h"

#include <QString>

cRecordingEventLogger& EditorTestLogger();
// A temporary folder of this run's own, for pictures and files the tests write.
QString EditorTestFolder();
// Makes the folder and the application, or ends the program outside the sandbox; call first in main.
void StartEditorTestProcess(int& argc, char** argv);
// A test program's whole main: the process started, then the shared QML engine made before any run, as
// in the program, and gone after the last.
int RunEditorTests(int& argc, char** argv);

class cConnectionFormBackend;
// Answers each show-recall question of the page with "Continue" and no recall, as a user does when
// there is no show to recall; for tests that run up to the released interface.
void ContinueEveryShowRecallQuestion(cConnectionFormBackend* page);
