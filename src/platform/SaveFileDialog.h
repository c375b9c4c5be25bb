// The save dialog on screen: the name typed in its name box is the name saved, or it is refused with a reason.
#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

// Qt's own save dialog reads double quotes in the name box as a list of names ("a "wet" b.lap" becomes "wet.lap")
// and lets through names the file system cannot hold. This one takes the typed text whole, as one name in the
// dialog's folder; adds the dialog's extension when a one-extension filter is chosen and the name does not end with
// it (under any other filter, only to a name without any point, as Qt does); and refuses, with a message through
// `refuse`, a name that cannot be created in its folder (too long, characters the file system does not take, no
// such folder, no permission). A refused name leaves the dialog open. Text that names a folder opens it.
class SaveFileDialog : public QFileDialog
{
public:
    // `refuse` gets the dialog's title and the reason as plain text; without one a message box says it.
    explicit SaveFileDialog(QWidget* parent, std::function<void(const QString&, const QString&)> refuse = {});

    // The full name chosen, once the dialog was accepted.
    const QString& ChosenFile() const { return m_Chosen; }

    // The full name the text `typed` of the name box stands for in `folder`, with the extension added as described
    // above (`oneExtension`: the chosen filter lists the single extension `defaultSuffix`).
    static QString NameFor(const QString& folder, const QString& typed, const QString& defaultSuffix,
                           bool oneExtension);
    // Why the file `path` could not be written, or empty when it can: a scratch file of the same name with room for
    // the suffixes of the program's temporary files is created in its folder and removed again.
    static QString CannotHold(const QString& path);

protected:
    void accept() override;

private:
    // True when the chosen filter lists exactly one pattern, "*." + the default extension.
    bool OneExtensionFilter() const;
    void Warn(const QString& reason);

    std::function<void(const QString&, const QString&)> m_Refuse;
    QString m_Chosen;
};
