// TSaveLapFileForm: the "Save Lap Data ..." dialog a download shows to name, place and file the received lap file set.
#pragma once

#include "library/setup/SetupSheetHost.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// What the user chose in the dialog.
struct SaveLapChoice
{
    QString baseName; // the chosen lap file name without its extension: base + ".lap", ".gfc", ... are written
    int slot = 1; // the driver slot the set is to be opened into
    QString driverName; // the driver box's text
    QString trackName; // the track box's text
};

class TSaveLapFileForm : public QDialog
{
public:
    TSaveLapFileForm(QWidget* owner, SetupSheetContext& context);

    // The download's entry point, once the timer's memory is in the scratch files: rebuilds the driver list,
    // proposes the driver whose stored serial number is `timerSerialNo` (the last such driver; the driver last
    // chosen otherwise), and shows the dialog modally. The chosen name, slot, driver and track on "Store in
    // Lapfile"; none on "Cancel", after which no "received.*" file is left in the settings folder. The dialog
    // changes no setup sheet: the caller opens the set into the slot and applies the driver to its sheet
    // (SaveLapDialog::ApplyDriverToSetup).
    std::optional<SaveLapChoice> ExecuteForDownload(uint16_t timerSerialNo);

    // The track and driver last chosen (kept in the settings as "SaveLapTrackName" and "SaveLapDriverName").
    QString TrackName;
    QString DriverName;

    // Handlers.
    void FormShow();
    void TrackNameComboChange();
    void DriverNameComboChange();
    void SaveLapfileBtnClick();
    void CancelBtnClick();
    void AdvGlowButton1Click(); // clears the track
    void AdvGlowButton2Click(); // clears the driver

    QComboBox* TrackNameCombo = nullptr;
    QComboBox* DriverNameCombo = nullptr;
    QLabel* TrackPicture = nullptr;
    QLabel* DriverPicture = nullptr;
    QPushButton* ClearTrackBtn = nullptr;
    QPushButton* ClearDriverBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* StoreDataBaseBtn = nullptr; // "Store in DataBase": always disabled
    QPushButton* SaveLapfileBtn = nullptr; // "Store in Lapfile"
    QCheckBox* ClearQuorvaCheck = nullptr; // kept in the settings; no other effect
    // The choice of the last "Store in Lapfile".
    const SaveLapChoice& Choice() const { return m_Choice; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void SetPicture(QLabel* label, const QImage& image);

    SetupSheetContext& m_Context;
    SaveLapChoice m_Choice;
    bool m_UpdateView = true; // false while the boxes are filled
};
