// The program start: folders, first start, localiser, main window, splash, start-up windows, message loop.
#pragma once

class QApplication;

// Runs the program on an existing application object and returns its exit code.
int RunProgram(QApplication& app);
