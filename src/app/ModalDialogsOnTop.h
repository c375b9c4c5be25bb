// Keeps every modal dialog above the tool windows that stay on top (the track map, the magnifier, the data
// information window): a dialog that blocks the program is never hidden behind one of them.
#pragma once

#include <QObject>

class QEvent;

// Installed on the application: each window that is shown modally is raised into the stay-on-top layer for as long
// as it is shown, where it opens above the tool windows already there.
class ModalDialogsOnTop : public QObject
{
public:
    explicit ModalDialogsOnTop(QObject* parent = nullptr);
    ~ModalDialogsOnTop() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
