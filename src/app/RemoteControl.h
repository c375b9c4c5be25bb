// Scripted control of the running program for demonstrations and screenshots: commands by name over a local socket.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class TMainForm;

// Listens on the local socket named by the environment variable TRELVIK_REMOTE (nothing happens without it). The
// socket is open to the user who started the program only. Something at that path that is no socket is never
// removed: the control is then not started, with a message on the standard error stream.
// One line a request, one line an answer:
//   command NAME        runs the command as a click would (answered before it runs, so a dialog it opens
//                       does not hold the answer back)            -> "ok", or "error ..."
//                       (the main window's, else a shown tool window's command bar)
//   tab NAME            shows a tab of the command bar             -> "ok", or "error ..."
//   page NAME INDEX     shows a page of a shown tab widget         -> "ok", or "error ..."
//   rect NAME           screen rectangle of the visible widget or window with that object name, or of the window
//                       whose title contains NAME                  -> "x y width height", or "error ..."
//   modal               the title of the modal window in front     -> "title", or "none"
//   dismiss             closes the modal window in front as Escape does (answered before it closes)
//                                                                  -> "ok", or "error no modal window"
class RemoteControl : public QObject
{
    Q_OBJECT
public:
    explicit RemoteControl(TMainForm& form, QObject* parent = nullptr);
    // Starts listening when TRELVIK_REMOTE is set; false when it is not set or the socket cannot be made (then said
    // on the standard error stream).
    bool Start();
    // Answers one request line (also used by the tests).
    QString Answer(const QString& request);

private:
    void Read(QLocalSocket* socket);

    TMainForm& m_Form;
    QLocalServer* m_Server = nullptr;
};
