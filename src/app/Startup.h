// The program start: folders, first start, localiser, main window, splash, start-up windows, message loop.
#pragma once

class QApplication;

// The program's names: "VELTRA Trelvik" is its title; the desktop adds it to a window title that does not end
// with it.
void SetApplicationNames(QApplication& app);
// Runs the program on an existing application object and returns its exit code.
int RunProgram(QApplication& app);
