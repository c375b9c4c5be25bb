// The update wizard: our dialog over `WebUpdate`, and the choice of its language from the pressed language command.
#pragma once

#include "app/WebUpdate.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

enum class WizardLanguage {
    English,
    Danish,
    German,
    Spanish,
    Italian,
    Portuguese,
    Dutch,
    French,
};

// The wizard's language: the first pressed of Danish, German, English, Spanish, Italian, Portuguese, Dutch and
// French, in that order; English when none of them is pressed. `pressed` answers for a command name.
WizardLanguage ChooseWizardLanguage(const std::function<bool(const QString& command)>& pressed);
// The extension of the language file that holds the wizard's texts in `language` ("DAN", "DE", "ITA"), or an empty
// text for a language the program ships no file for (the wizard then speaks its built-in English).
QString WizardLanguageExtension(WizardLanguage language);

class UpdateWizard : public QDialog
{
    Q_OBJECT
public:
    // A text of the wizard in its language: `key` names it in the language file's "WebUpdateWizard" section.
    using Texts = std::function<QString(const QString& key, const QString& builtIn)>;

    UpdateWizard(WebUpdateSetup setup, Texts texts, QWidget* parent = nullptr);

    WebUpdate& Update() { return *m_Update; }
    // While a transfer runs, stops it and stays open to say so; otherwise closes the wizard.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString Text(const QString& key, const QString& builtIn) const;
    void ShowState();
    void ShowProgress(int fileIndex, qint64 done, qint64 total);

    Texts m_Texts;
    WebUpdate* m_Update = nullptr;
    QLabel* m_Info = nullptr;
    QListWidget* m_Files = nullptr;
    QProgressBar* m_Progress = nullptr;
    QPushButton* m_DownloadBtn = nullptr;
    QPushButton* m_CancelBtn = nullptr;
};
