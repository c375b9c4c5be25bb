// A setup sheet's behaviour: values in and out of its controls, templates, buttons, camber, caption, showing.
#include "library/setup/SetupForm.h"

#include "library/driver/DriverDirectory.h"
#include "library/driver/SaveLapDialog.h"
#include "library/setup/CamberPictures.h"
#include "library/setup/SetupListHtml.h"
#include "library/setup/SetupTemplate.h"
#include "library/setup/ToeInSpinBox.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "model/setup/LaptimerPageTexts.h"
#include "model/setup/SetupSheetTexts.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/PlainText.h"
#include "platform/SmallImages.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString OpenFilter()
{
    // The filter is passed through Tr, so it can be translated; its text and pattern pairs are
    // separated by "|", and the open filter says "file" where the save filter says "files".
    return Tr("Setup file (*.set)|*.set|All files (*.*)|*.*");
}
QString SaveFilter()
{
    return Tr("Setup files (*.set)|*.set|All files (*.*)|*.*");
}

// The read-out labels of the "Laptimer" page are the named labels there.
QList<QLabel*> ReadOutLabels(const QWidget* form)
{
    // Searches every QLabel descendant of the form at any depth, so labels on all pages are
    // tested; the result is empty when no name matches.
    QList<QLabel*> labels;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if ((name.startsWith(QStringLiteral("Setup")) && name.endsWith(QStringLiteral("Label")))
            || name == QStringLiteral("lblAUXSerial") || name == QStringLiteral("lblREC2VSerial"))
            labels.append(label);
    }
    return labels;
}

} // namespace

// The order of steps matters: the layout must exist before BuildButtons adds its bar to it,
// BuildPages fills m_Combos before Combo() is used below, and ShowCamber needs the camber labels
// that BuildPages creates.
TSetupForm::TSetupForm(QWidget* owner, SetupSheetContext& context, int slot, std::function<QString(int)> slotDriverName)
    : QDialog(owner), m_Context(context), m_Slot(slot), m_SlotDriverName(std::move(slotDriverName))
{
    // Slot 0 gives "SetupForm"; slot 2, for example, gives "SetupForm2".
    setObjectName(slot == 0 ? QStringLiteral("SetupForm") : QStringLiteral("SetupForm%1").arg(slot));
    setWindowTitle(Tr("Setup"));
    setWindowIcon(SmallImage(SmallImageSetupSheet));
    setModal(true);
    // Closing this window does not count towards quitting the application when it is the last one
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_LastSaveName = SetupTemplate::DefaultSaveName();
    auto* layout = new QVBoxLayout(this);
    // Hidden until SetNoSetupBlock(true) shows it.
    NoSetupLabel = new QLabel(QStringLiteral("This lap file has no room for a kart setup: nothing on this sheet can "
                                             "be stored with it."),
                              this);
    NoSetupLabel->setObjectName(QStringLiteral("NoSetupLabel"));
    NoSetupLabel->setWordWrap(true);
    NoSetupLabel->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold; padding: 4px"));
    NoSetupLabel->setVisible(false);
    layout->addWidget(NoSetupLabel);
    // The pager gets stretch factor 1, so it takes the height left over by the notice and the
    // button bar.
    AdvOfficePager1 = new QTabWidget(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    layout->addWidget(AdvOfficePager1, 1);
    BuildPages();
    BuildLaptimerPages();
    BuildButtons();
    // textEdited fires only on typing, not on setEditText, and activated fires on a pick from the
    // list, so both user paths reach DriverNameComboChange.
    QComboBox* driverName = Combo(SetupFieldId::DriverNameCombo);
    connect(driverName->lineEdit(), &QLineEdit::textEdited, this, [this] { DriverNameComboChange(); });
    connect(driverName, &QComboBox::activated, this, [this] { DriverNameComboChange(); });
    // Paints picture index 0 for both cambers until SetData supplies other indices.
    ShowCamber();
    resize(760, 560);
}

TSetupForm::~TSetupForm()
{
    // A focused box reports the end of its editing while it is taken down: nothing of the sheet may answer.
    for (QComboBox* combo : m_Combos)
        combo->lineEdit()->disconnect(this);
}

QComboBox* TSetupForm::Combo(SetupFieldId id) const
{
    // An id outside 0..kSetupComboCount-1 gives nullptr; the callers in this file pass fixed ids
    // and use the result without a check.
    const int index = int(id);
    return index >= 0 && index < kSetupComboCount ? m_Combos[size_t(index)] : nullptr;
}

KartSetupData TSetupForm::Data() const
{
    KartSetupData data;
    // Reads each combo's current text into the slot of the same index, so the data's order follows
    // the field ids.
    for (int i = 0; i < kSetupComboCount; ++i)
        data.combos[size_t(i)] = m_Combos[size_t(i)]->currentText();
    data.toeIn = ToeInEdit->value();
    data.toeInEmpty = ToeInEdit->IsEmpty();
    data.date = DateEdit->date();
    // The time box shows seconds: a time it shows unchanged keeps its milliseconds.
    const QTime shown = TimeEdit->time();
    // Example: m_ShownTime 10:15:30.250 and the box showing 10:15:30 gives 10:15:30.250; if the
    // user changes it to 10:16:30, the shown value with 0 ms is used. Before any valid time has
    // been set, the shown time is used.
    data.time = m_ShownTime.isValid() && shown.hour() == m_ShownTime.hour() && shown.minute() == m_ShownTime.minute()
            && shown.second() == m_ShownTime.second()
        ? m_ShownTime
        : shown;
    // The camber values come from the members, not from the pictures, because the labels only
    // display those indices.
    data.camberTop = m_CamberTop;
    data.camberBottom = m_CamberBottom;
    data.notes = AdvMemo->toPlainText();
    data.engineComment = EngineMemo->toPlainText();
    return data;
}

void TSetupForm::SetData(const KartSetupData& data)
{
    // Handlers do nothing while m_UpdateView is false. exchange keeps the previous value, so a
    // nested fill restores the flag as it found it.
    const bool update = std::exchange(m_UpdateView, false);
    for (const SetupField& field : SetupFields()) {
        if (field.kind != SetupFieldKind::Combo)
            continue;
        // The entry length limits typing only: a longer text from a lap file or a template is shown whole (a line
        // edit would cut it to its limit), so "OK" without an edit gives back what was there.
        const QString& text = data.combos[size_t(field.id)];
        QComboBox* combo = m_Combos[size_t(field.id)];
        // Example: entryLength 20 and a 25-character text set the limit to 25; a 12-character text
        // keeps it at 20.
        combo->lineEdit()->setMaxLength(std::max<int>(field.entryLength, int(text.size())));
        combo->setEditText(text);
    }
    ToeInEdit->ShowValue(ClampToeIn(data.toeIn), data.toeInEmpty);
    // An invalid date or time leaves the box and m_ShownTime as they were.
    if (data.date.isValid())
        DateEdit->setDate(data.date);
    if (data.time.isValid()) {
        TimeEdit->setTime(data.time);
        m_ShownTime = data.time;
    }
    // The indices are passed through ValidCamberIndex before ShowCamber paints them.
    m_CamberTop = ValidCamberIndex(data.camberTop);
    m_CamberBottom = ValidCamberIndex(data.camberBottom);
    ShowCamber();
    AdvMemo->setPlainText(data.notes);
    EngineMemo->setPlainText(data.engineComment);
    m_UpdateView = update;
}

void TSetupForm::ShowCamber()
{
    CamberTop->setPixmap(CamberPicture(m_CamberTop));
    CamberBottom->setPixmap(CamberPicture(m_CamberBottom));
}

void TSetupForm::SetLists(const QStringList& split, const QStringList& engine, const QStringList& tire)
{
    // The raw lines are kept for SplitLines() and the other accessors; the boxes show the
    // rich-text rendering of them.
    m_SplitLines = split;
    m_EngineLines = engine;
    m_TireLines = tire;
    SplitListBox->setHtml(SetupListRichText(split));
    EngineListBox->setHtml(SetupListRichText(engine));
    TireListBox->setHtml(SetupListRichText(tire));
}

void TSetupForm::ClearLabels()
{
    // Empties every read-out label found by name, then the three lists.
    for (QLabel* label : ReadOutLabels(this))
        label->clear();
    SetLists({}, {}, {});
}

void TSetupForm::UpdateLabels(const TLapFile& lapFile)
{
    // Clearing first means a read-out that the new lap file gives no text for does not keep the
    // previous file's text.
    ClearLabels();
    const LaptimerPageTexts texts = LaptimerPageTextsFor(lapFile);
    for (const LaptimerLabelText& entry : texts.labels)
        if (auto* label = findChild<QLabel*>(entry.label))
            label->setText(entry.text);
    SetLists(texts.splitList, texts.engineList, texts.tireList);
}

void TSetupForm::ClearSetup()
{
    // Starts from the current values so that Clear decides what survives; per the header, the date
    // and the time stay.
    KartSetupData data = Data();
    data.Clear();
    SetData(data);
    // The caption depends on the driver name, which has just been emptied.
    UpdateCaption();
}

bool TSetupForm::SaveSetup(const QString& fileName, QString* error)
{
    return SetupTemplate::Save(fileName, Data(), m_Context.host.CamberBottomKeys(), error);
}

// Load fills a copy of the current values. On failure it returns before SetData, so the sheet
// stays unchanged.
bool TSetupForm::LoadSetup(const QString& fileName, QString* error)
{
    KartSetupData data = Data();
    if (!SetupTemplate::Load(fileName, data, m_Context.host.CamberBottomKeys(), error))
        return false;
    SetData(data);
    UpdateCaption();
    return true;
}

void TSetupForm::UpdateCaption()
{
    const Session& session = m_Context.session;
    SetupCaptionInput input;
    input.selectedDriver = session.SelectedDriver();
    input.slot1Open = session.SlotOpen(1);
    // Slots 1..3 map to array indices 0..2. For this sheet's own slot the name is read live from
    // its combo; the other slots' names come from m_SlotDriverName.
    for (int n = 1; n <= 3; ++n) {
        input.slotDriverNames[size_t(n - 1)] =
            n == m_Slot ? Combo(SetupFieldId::DriverNameCombo)->currentText() : m_SlotDriverName(n);
        input.slotFileNames[size_t(n - 1)] = session.SlotFileName(n);
    }
    input.ownDriverName = Combo(SetupFieldId::DriverNameCombo)->currentText();
    const SetupCaption caption = SetupCaptionFor(input);
    // The host is told only when the caption logic picks a different selected driver.
    if (caption.selectedDriver != input.selectedDriver)
        m_Context.host.SelectDriver(caption.selectedDriver);
    setWindowTitle(PlainWindowTitle(caption.caption));
    // A name button slot of 0 means no button is updated.
    if (caption.nameButtonSlot != 0)
        m_Context.host.SetDriverNameButton(caption.nameButtonSlot, caption.nameButtonText, caption.screenTipFileName);
}

void TSetupForm::PrepareForSlot(int runCount)
{
    SetupRunComboBox->clear();
    SetupRunComboBox->addItems(SetupRunList(runCount));
    // Index 0 is "All runs", per the header.
    SetupRunComboBox->setCurrentIndex(0);
    SetupRunComboBox->setEnabled(true);
    // OK stays disabled for a lap file without room for a setup.
    OkBtn->setEnabled(!m_NoSetupBlock);
    UpdateCaption();
}

void TSetupForm::PrepareAsGeneral()
{
    SetupRunComboBox->clear();
    SetupRunComboBox->addItems(SetupRunList(0));
    SetupRunComboBox->setCurrentIndex(0);
    SetupRunComboBox->setEnabled(false);
    OkBtn->setEnabled(false);
    setWindowTitle(GeneralSetupCaption());
}

void TSetupForm::SetNoSetupBlock(bool noBlock)
{
    m_NoSetupBlock = noBlock;
    NoSetupLabel->setVisible(noBlock);
    // Only the value pages are disabled; the read-only lap-timer pages and Cancel remain usable.
    for (QWidget* page : m_EditPages)
        page->setEnabled(!noBlock);
    for (QPushButton* button : {LoadBtn, SaveBtn, ClearAllBtn, OkBtn})
        button->setEnabled(!noBlock);
}

void TSetupForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // 1. The colours of the main window's scheme.
    setPalette(PaletteForScheme(m_Context.host.ColourSchemeName()));
    // 2. and 3. The track and driver name lists, each box keeping its text.
    RefillTrackNames();
    m_Context.drivers.SearchDrivers();
    RefillDriverNames();
    // 4. The sheet as shown is kept as "backup.set". Cancel returns a slot's sheet to the values the session
    // holds, which are exactly these, so an unwritable settings folder costs nothing but this copy.
    SetupTemplate::Save(SetupTemplate::BackupPath(m_Context.folders.settings), Data(),
                        m_Context.host.CamberBottomKeys());
}

void TSetupForm::RefillTrackNames()
{
    QComboBox* combo = Combo(SetupFieldId::TrackNameCombo);
    // The edit text is saved before clear() and restored afterwards, with handlers silenced
    // meanwhile, so refilling neither loses the typed name nor triggers a driver look-up.
    const QString text = combo->currentText();
    const bool update = std::exchange(m_UpdateView, false);
    combo->clear();
    combo->addItems(SaveLapDialog::TrackNames(m_Context.folders.tracks));
    combo->setEditText(text);
    m_UpdateView = update;
}

void TSetupForm::RefillDriverNames()
{
    // Same pattern as RefillTrackNames; showEvent calls SearchDrivers first, so Names() reflects
    // the current driver folder.
    QComboBox* combo = Combo(SetupFieldId::DriverNameCombo);
    const QString text = combo->currentText();
    const bool update = std::exchange(m_UpdateView, false);
    combo->clear();
    combo->addItems(m_Context.drivers.Names());
    combo->setEditText(text);
    m_UpdateView = update;
}

void TSetupForm::AddToHistory(QComboBox* combo)
{
    // Called when editing finishes. An empty text, or one already in the list by exact match, adds
    // nothing.
    const QString text = combo->currentText();
    if (text.isEmpty() || combo->findText(text, Qt::MatchExactly) >= 0)
        return;
    combo->addItem(text);
    // Sorting moves the new entry, so it is looked up again to select it; for example, adding "C"
    // to "B","D" selects index 1.
    combo->model()->sort(0);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

QComboBox* TSetupForm::FocusedCombo() const
{
    // Focus normally sits on a combo's line edit, so the search walks up from the focused widget
    // through its parents until it reaches one of the sheet's combos; the result is nullptr if
    // focus lies outside them.
    for (const QWidget* w = focusWidget(); w; w = w->parentWidget())
        for (QComboBox* combo : m_Combos)
            if (combo == w)
                return combo;
    return nullptr;
}

void TSetupForm::Delete1Click()
{
    QComboBox* combo = FocusedCombo();
    // Only an entry whose text equals the box's current text exactly is removed; a typed text that
    // is not in the list does nothing.
    const int entry = combo ? combo->findText(combo->currentText(), Qt::MatchExactly) : -1;
    if (entry < 0)
        return;
    combo->removeItem(entry);
    combo->setEditText(QString());
}

void TSetupForm::DeleteAll1Click()
{
    QComboBox* combo = FocusedCombo();
    // The whole list is cleared only when the current text is one of its entries.
    if (!combo || combo->findText(combo->currentText(), Qt::MatchExactly) < 0)
        return;
    combo->clear();
    combo->setEditText(QString());
}

void TSetupForm::CamberTopMouseDown()
{
    // Both camber clicks are ignored while the lap file has no setup block, so the pictures cannot
    // be edited.
    if (m_NoSetupBlock)
        return;
    // NextCamberIndex gives the following picture index, which is then repainted.
    m_CamberTop = NextCamberIndex(m_CamberTop);
    ShowCamber();
}

void TSetupForm::CamberBottomMouseDown()
{
    if (m_NoSetupBlock)
        return;
    m_CamberBottom = NextCamberIndex(m_CamberBottom);
    ShowCamber();
}

void TSetupForm::DriverNameComboChange()
{
    // Skipped while the controls are being filled, and when the driver list reports that no update
    // should happen.
    if (!m_UpdateView || !m_Context.drivers.DriverUpdate())
        return;
    UpdateCaption();
    // Looks up the typed or chosen name among the drivers in their folder. With no match, height,
    // weight and extra weight are emptied rather than left from the previous driver.
    const std::optional<DriverRecord> driver = FindDriverForSheet(m_Context.drivers.List(), m_Context.drivers.Folder(),
                                                                  Combo(SetupFieldId::DriverNameCombo)->currentText());
    const bool update = std::exchange(m_UpdateView, false);
    Combo(SetupFieldId::DriverHeightCombo)->setEditText(driver ? driver->Height : QString());
    Combo(SetupFieldId::DriverWeightCombo)->setEditText(driver ? driver->Weight : QString());
    Combo(SetupFieldId::ExtraWeightCombo)->setEditText(driver ? driver->ExtraWeight : QString());
    m_UpdateView = update;
}

void TSetupForm::ClearAllBtnClick()
{
    // Nothing changes unless the user answers Yes.
    if (m_Context.dialog.ShowMessageDialog(Tr("Clear Setup"), Tr("Are you sure you want to clear all settings?"),
                                           MessagePictureDelete, Tr("Yes"), Tr("No"))
        == MessageResultYes)
        ClearSetup();
}

void TSetupForm::ApplyTemplateError(const QString& caption, const QString& error)
{
    // The error text is HTML-escaped because dialog messages are treated as markup, as the "<br>"
    // in SaveBtnClick's question shows.
    m_Context.dialog.ShowMessageDialog(caption, error.toHtmlEscaped(), MessagePictureError, QString(), Tr("OK"));
}

void TSetupForm::LoadBtnClick()
{
    const QString folder = m_Context.folders.setup;
    // The Setup folder is created if missing, so the dialog has a real place to start in; if it
    // cannot be made, the dialog is not opened.
    if (!QDir().mkpath(folder)) {
        ApplyTemplateError(Tr("Open Setup file"), Tr("The Setup folder \"%1\" could not be created.").arg(folder));
        return;
    }
    const QString chosen =
        m_Context.fileDialog.OpenFileName({Tr("Open Setup file"), OpenFilter(), QStringLiteral("set"),
                                           SetupTemplate::DialogStartName(folder, m_LastOpenName)});
    // An empty result means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // Both remembered names take the chosen file before loading, so even a failed load starts the
    // next dialog there.
    m_LastOpenName = chosen;
    m_LastSaveName = chosen;
    QString error;
    // The template extension is ensured before loading; the host is told only after a successful
    // load.
    if (!LoadSetup(SetupTemplate::WithTemplateExtension(chosen), &error)) {
        ApplyTemplateError(Tr("Open Setup file"), error);
        return;
    }
    m_Context.host.SetupTemplateLoaded();
}

void TSetupForm::SaveBtnClick()
{
    const QString folder = m_Context.folders.setup;
    if (!QDir().mkpath(folder)) {
        ApplyTemplateError(Tr("Save Setup file"), Tr("The Setup folder \"%1\" could not be created.").arg(folder));
        return;
    }
    const QString chosen =
        m_Context.fileDialog.SaveFileName({Tr("Save Setup file"), SaveFilter(), QStringLiteral("set"),
                                           SetupTemplate::DialogStartName(folder, m_LastSaveName)});
    if (chosen.isEmpty())
        return;
    // The overwrite question is asked about the name with the extension, which is the file that
    // will actually be written.
    const QString target = SetupTemplate::WithTemplateExtension(chosen);
    if (QFileInfo::exists(target)
        && m_Context.dialog.ShowMessageDialog(
               Tr("Save Setup file"),
               Tr("\"%1\" already exists.<br>Do you want to replace it?").arg(target.toHtmlEscaped()),
               MessagePictureNotice, Tr("Yes"), Tr("No"))
            != MessageResultYes)
        return;
    // The names are remembered only once the user has confirmed, so a declined replace keeps the
    // previous start name.
    m_LastSaveName = chosen;
    m_LastOpenName = chosen;
    QString error;
    if (!SaveSetup(target, &error))
        ApplyTemplateError(Tr("Save Setup file"), error);
}

void TSetupForm::OkBtnClick()
{
    // The general sheet, or a sheet whose lap file has no setup block, just closes; nothing goes
    // to the session.
    if (m_Slot != 0 && !m_NoSetupBlock) {
        const KartSetupData data = Data();
        // A text the lap file cannot hold stays in the sheet, named, until it is corrected.
        if (const std::optional<SetupFieldId> field = KartSetupBlock::UnstorableField(data)) {
            m_Context.dialog.ShowMessageDialog(
                Tr("Setup"),
                Tr("The text of \"%1\" holds characters a lap file cannot store.").arg(SetupFieldLabel(*field)),
                MessagePictureError, QString(), Tr("OK"));
            return;
        }
        // The sheet's values go to the session; the lap file takes them at its next save.
        m_Context.session.SetSlotSetup(m_Slot, data);
        m_Context.session.SetSlotModified(m_Slot, true);
    }
    accept();
}

void TSetupForm::CancelBtnClick()
{
    // The general sheet has nothing in the session to return to and just closes.
    if (m_Slot != 0) {
        // Back to the values the sheet was shown with (the session still holds them), date and time included.
        SetData(m_Context.session.SlotSetup(m_Slot));
        UpdateCaption();
    }
    // The base reject is called directly; calling this class's reject would run CancelBtnClick
    // again.
    QDialog::reject();
}

void TSetupForm::reject()
{
    // Escape and the window's close button arrive here, so they restore the values exactly as the
    // Cancel button does.
    CancelBtnClick();
}
