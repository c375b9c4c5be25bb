// The general and slot setup sheets: making them, the lap file's setup block in and out, the "Setup" command.
#include "library/setup/SetupSheets.h"

#include "library/setup/SetupForm.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "platform/Timer.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"

#include <QComboBox>

SetupSheets::SetupSheets(const SetupSheetContext& context, QWidget* owner) : m_Context(context), m_Owner(owner)
{
    SessionNotifier& notifier = m_Context.session.Notifier();
    // A slot's sheet shows what the session holds for it.
    QObject::connect(&notifier, &SessionNotifier::SetupChanged, &m_Connections, [this](int slot) {
        // A slot with no sheet yet ignores the change; EnsureSlotSheet fills a new sheet from the
        // session when it makes it.
        if (TSetupForm* sheet = SetupForms(slot))
            sheet->SetData(m_Context.session.SlotSetup(slot));
    });
    // After an open the general sheet's caption runs, so the name buttons follow the opened slot's driver.
    QObject::connect(&notifier, &SessionNotifier::SlotOpened, &m_Connections, [this](int) {
        if (m_General)
            m_General->UpdateCaption();
    });
}

// QPointer turns null when a sheet is destroyed elsewhere, so deleting one already gone deletes
// nothing.
SetupSheets::~SetupSheets()
{
    for (QPointer<TSetupForm>& sheet : m_Slots)
        delete sheet.data();
    delete m_General.data();
}

TSetupForm* SetupSheets::CreateGeneralSheet(QWidget* owner)
{
    // Made only on the first call; later calls ignore `owner` and return the same sheet.
    if (!m_General)
        m_General = new TSetupForm(owner, m_Context, 0, [this](int slot) { return SheetDriverName(slot); });
    return m_General.data();
}

TSetupForm* SetupSheets::SetupForms(int slot) const
{
    // Slots 1..3 map to indexes 0..2 (slot 2 → m_Slots[1]); 0 or anything outside that range gives
    // null.
    return slot >= 1 && slot <= 3 ? m_Slots[size_t(slot - 1)].data() : nullptr;
}

TSetupForm* SetupSheets::EnsureSlotSheet(int slot)
{
    if (slot < 1 || slot > 3)
        return nullptr;
    QPointer<TSetupForm>& sheet = m_Slots[size_t(slot - 1)];
    if (!sheet) {
        sheet = new TSetupForm(m_Owner, m_Context, slot, [this](int n) { return SheetDriverName(n); });
        // Setup changes sent before this sheet existed never reached it, so it takes the session's
        // current values here.
        sheet->SetData(m_Context.session.SlotSetup(slot));
    }
    return sheet;
}

QString SetupSheets::SheetDriverName(int slot) const
{
    const TSetupForm* sheet = SetupForms(slot);
    return sheet ? sheet->Combo(SetupFieldId::DriverNameCombo)->currentText() : QString();
}

void SetupSheets::LoadSetupFromLapFile(int slot, const TLapFile& lapFile)
{
    TSetupForm* sheet = EnsureSlotSheet(slot);
    if (!sheet)
        return;
    const QDateTime now = m_Context.clock.Now();
    std::optional<KartSetupData> data = KartSetupBlock::Read(lapFile, now);
    // An image with no setup block is flagged before the sheet gets its placeholder values below.
    sheet->SetNoSetupBlock(!data);
    if (!data) {
        // Nothing stored and nothing to store: an empty sheet of today.
        data.emplace();
        data->date = now.date();
        data->time = now.time();
    }
    // The values go into the session, and the sheet follows the session.
    m_Context.session.SetSlotSetup(slot, *data);
    sheet->UpdateLabels(lapFile);
    sheet->UpdateCaption();
}

void SetupSheets::SaveSetupToLapFile(int slot, TLapFile& lapFile)
{
    // The session's values for the slot are written, not what the sheet's boxes show; a slot
    // outside 1..3 writes nothing.
    if (slot >= 1 && slot <= 3)
        KartSetupBlock::Write(m_Context.session.SlotSetup(slot), lapFile);
}

void SetupSheets::HideSetupSheet(int slot)
{
    if (TSetupForm* sheet = SetupForms(slot))
        sheet->hide();
}

void SetupSheets::SetupToolBtnClick()
{
    const Session& session = m_Context.session;
    const int selected = session.SelectedDriver();
    // A selected slot above the open driver count falls back to the general sheet, for example
    // slot 2 selected with one driver open.
    TSetupForm* sheet = selected != 0 && selected <= session.OpenDriverCount() ? SetupForms(selected) : nullptr;
    if (sheet) {
        const TLapFile* lapFile = session.DriverLapFile(selected);
        // A slot with no lap file prepares its sheet with 0 runs.
        sheet->PrepareForSlot(lapFile ? lapFile->m_Runs : 0);
        sheet->exec();
        return;
    }
    // Before CreateGeneralSheet has run, the command does nothing.
    if (!m_General)
        return;
    m_General->PrepareAsGeneral();
    m_General->exec();
}
