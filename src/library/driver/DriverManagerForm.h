// TDriverManagerForm: the "Driver Manager" window that loads, saves and makes driver files with their pictures.
#pragma once

#include "library/driver/DriverFile.h"
#include "library/setup/SetupSheetHost.h"

#include <QByteArray>
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// A fixed-size modal window on top of the others. It edits one driver at a time; the driver list itself is
// the program's `DriverDirectory`, rebuilt when the window closes.
class TDriverManagerForm : public QDialog
{
public:
    TDriverManagerForm(QWidget* owner, SetupSheetContext& context);

    // The driver last read (`GetDriver`) and the file last loaded or saved.
    const DriverRecord& Driver() const { return m_Driver; }
    const QString& FileName() const { return m_FileName; }
    // The picture's bytes as they came from the file or the picture added; empty without one.
    const QByteArray& PictureBytes() const { return m_Picture; }
    bool PictureShown() const;

    // Handlers.
    void LoadBtnClick();
    void SaveBtnClick();
    void NewDriverBtnClick();
    void OkBtnClick();
    void DriverNameComboChange();
    void AdvGlowButton1Click(); // "Add" a picture
    void AdvGlowButton2Click(); // "Delete" the picture

    QLineEdit* DriverNameCombo = nullptr;
    QLineEdit* DriverHeightCombo = nullptr;
    QLineEdit* DriverWeightCombo = nullptr;
    QLineEdit* ExtraWeightCombo = nullptr;
    QLineEdit* LaptimerSerialCombo = nullptr;
    QLabel* DriverPicture = nullptr;
    QFrame* PictureBevel = nullptr; // shown in place of the picture when there is none
    QPushButton* AddPictureBtn = nullptr;
    QPushButton* DeletePictureBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* NewDriverBtn = nullptr;
    QPushButton* OkBtn = nullptr; // "Close"

    static constexpr qint64 kMaxPictureFileSize = 16 * 1024 * 1024; // bytes of a picture file "Add" takes

protected:
    void done(int result) override;

private:
    void ShowPicture(const QByteArray& bytes);
    void Tell(const QString& caption, const QString& text);

    SetupSheetContext& m_Context;
    DriverRecord m_Driver;
    QString m_FileName;
    QString m_LastOpenName; // the driver open dialog's last file
    QString m_LastPictureName; // the picture dialog's last file
    QByteArray m_Picture;
};
