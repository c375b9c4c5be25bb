// The track selection window: the library grid on the grid routines, its picture, select, delete, reset, and LoadTrack.
#include "library/track/TrackSelectForm.h"
#include "platform/PlainText.h"

#include "library/track/TrackListModel.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackWindowsHost.h"
#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/PictureCodec.h"
#include "platform/SmallImages.h"
#include "platform/StatusText.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridLayoutFile.h"
#include "platform/grid/GridPopup.h"
#include "platform/grid/GridRoutines.h"
#include "session/Session.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Starting height of the picture pane under the grid in the splitter.
constexpr int kPictureHeight = 281; // pixels

// Integer columns become integer fields; text falls through to string. Picture columns never reach
// this in SetupTrackGrid, because they go to SetupImageColumn.
int FieldTypeOf(TTrackGridColumnKind kind)
{
    switch (kind) {
    case TTrackGridColumnKind::Integer: return FieldTypeInteger;
    case TTrackGridColumnKind::Text:
    case TTrackGridColumnKind::Picture: break;
    }
    return FieldTypeString;
}

} // namespace

// Builds the grid above the picture in a vertical splitter, with Cancel and Select below. Focus
// changes, double clicks and the Delete key (through the event filter on the view) are wired here.
// The dialog starts hidden; its grid is only filled when it is shown.
TTrackSelectForm::TTrackSelectForm(Session& session, TrackWindowsHost& host, QWidget* owner)
    : QDialog(owner), m_Session(session), m_Host(host)
{
    setObjectName(QStringLiteral("TrackSelectForm"));
    setWindowTitle(QStringLiteral("Reference Track Select"));
    setWindowIcon(SmallImage(SmallImageTrack));
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);
    resize(760, 620);

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("sSplitter"));
    m_Grid = new Grid(splitter);
    m_Grid->setObjectName(QStringLiteral("cxgrdTracks"));
    m_Grid->View().setObjectName(QStringLiteral("cxgrdTracksTableView"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    m_Grid->View().setFont(font);
    m_Picture = new QLabel(splitter);
    m_Picture->setObjectName(QStringLiteral("iTrack"));
    m_Picture->setAlignment(Qt::AlignCenter);
    m_Picture->setMinimumHeight(80);
    splitter->addWidget(m_Grid);
    splitter->addWidget(m_Picture);
    // Starting split: 300 pixels for the grid, the rest for the picture.
    splitter->setSizes({300, kPictureHeight});
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setToolTip(PlainToolTip(Tr("Cancel the track selection")));
    QPushButton* select = buttons->addButton(QStringLiteral("Select"), QDialogButtonBox::AcceptRole);
    select->setObjectName(QStringLiteral("SelectBtn"));
    select->setToolTip(PlainToolTip(Tr("Get the selected reference track")));
    select->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, &TTrackSelectForm::SelectFocused);
    layout->addWidget(buttons);

    GridView& view = m_Grid->View();
    // Every change of the focused row refreshes the focused track and its picture.
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { FocusedRowChanged(); });
    // A double click does the same as "Select".
    connect(&view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { SelectFocused(); });
    view.installEventFilter(this);
    hide();
}

TTrackSelectForm::~TTrackSelectForm() = default;

QString TTrackSelectForm::LayoutFile() const
{
    return m_Host.SettingsFolder() + TrackSelectGridLayoutFile;
}

// Columns are added in the order TTrackListModel::Columns gives them, between BeginUpdate and
// EndUpdate, and ApplyColumns runs after. With `deleteColumns` set (the grid reset), the stored
// layout is not read, so the default columns stay.
void TTrackSelectForm::SetupTrackGrid(bool deleteColumns)
{
    GridView& view = m_Grid->View();
    view.Model().BeginUpdate();
    SetupGridView(*m_Grid, false, false, deleteColumns);
    for (const TTrackGridColumn& c : TTrackListModel::Columns()) {
        const QString field = QLatin1String(c.fieldName);
        const int column = c.kind == TTrackGridColumnKind::Picture
            ? SetupImageColumn(view, field, TrFrom(c.caption), false, c.width)
            : SetupGridColumns(view, field, TrFrom(c.caption), FieldTypeOf(c.kind), c.width);
        view.Model().Column(column).visible = c.visible;
    }
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    m_Grid->SetGroupByBoxVisible(false);
    view.Model().EndUpdate();
    view.ApplyColumns();
    // A layout file that is no layout is named with its reason; the grid keeps its set-up and the file stays as it is.
    QString error;
    // A layout file that cannot be applied is reported in a dialog; the columns just set up stay
    // in use.
    if (!deleteColumns && !TIndstillinger::SaetGridIndstillingerFil(LayoutFile(), view, &error))
        m_Host.Dialog().ShowMessageDialog(Tr("File Damaged..."), error.toHtmlEscaped(), MessagePictureError, QString(),
                                          Tr("OK"));
    // The popup menu is made only once. Later calls, such as a reset, find it already there and do
    // not add a second "Reset grid" entry.
    if (!m_Grid->PopupMenu()) {
        QMenu* menu = CreateGridPopupMenu(*m_Grid, windowTitle(), QString());
        menu->addSeparator();
        QAction* reset = menu->addAction(Tr("&Reset grid"));
        connect(reset, &QAction::triggered, this, &TTrackSelectForm::ResetTrackGrid);
    }
}

void TTrackSelectForm::ScanTrackFolder()
{
    // The focused pointer came from m_TrackList.FindTrack, and the list is refilled next, so it is
    // dropped first.
    m_FocusedTrackFile = nullptr;
    ::ScanTrackFolder(m_Host.TracksFolder(), m_TrackList);
    FillTrackGrid();
}

// The key of the focused record is remembered before the records are cleared and restored after
// the refill, so the same track stays focused. The user's sort order is applied again afterwards.
void TTrackSelectForm::FillTrackGrid()
{
    GridView& view = m_Grid->View();
    GridModel& model = view.Model();
    const int keyColumn = model.FindColumn(GridSettingName(view, QStringLiteral("Key")));
    const int record = view.FocusedRecord();
    const QVariant key = record >= 0 && keyColumn >= 0 ? model.Value(record, keyColumn) : QVariant();
    RememberGridPosition(m_Positions, view, keyColumn, key.isValid() ? key.toInt() : -1);
    model.BeginUpdate();
    model.SetRecordCount(0);
    const auto column = [&](const char* field) {
        return model.FindColumn(GridSettingName(view, QLatin1String(field)));
    };
    // Columns are looked up by their setting names, which are used as they stand ("Thumpnail"
    // included).
    const int cKey = column("Key"), cPicture = column("Thumpnail"), cName = column("TrackName"),
              cDate = column("TrackFileDate"), cFile = column("OriginalFile"), cLength = column("OriginalLength"),
              cLap = column("OriginalLap");
    for (const TTrackGridRow& row : TrackGridRows(m_TrackList)) {
        const int r = model.AppendRecord();
        model.SetValue(r, cKey, row.key);
        model.SetValue(r, cPicture, row.thumbnail);
        model.SetValue(r, cName, row.trackName);
        model.SetValue(r, cDate, row.trackFileDate);
        model.SetValue(r, cFile, row.originalFile);
        model.SetValue(r, cLength, row.originalLength);
        model.SetValue(r, cLap, row.originalLap);
        // A damaged track stays listed (it can be deleted), greyed with its reason as the row's tip.
        model.SetRecordUnusable(r, row.error);
    }
    model.EndUpdate();
    RestoreGridPosition(m_Positions, view, true, false);
    RefreshGridSortOrder(view);
    // The refill can leave a different track on the focused row, so the focused track and its
    // picture are worked out again.
    FocusedRowChanged();
}

// With no focused record, or no name column, the focus and picture are cleared. A null name leaves
// both as they were. Otherwise the track is looked up by its name, and its picture is read, up to
// 16 MiB.
void TTrackSelectForm::FocusedRowChanged()
{
    GridView& view = m_Grid->View();
    const int record = view.FocusedRecord();
    const int cName = view.Model().FindColumn(GridSettingName(view, QStringLiteral("TrackName")));
    if (record < 0 || cName < 0) {
        m_FocusedTrackFile = nullptr;
        m_Picture->clear();
        return;
    }
    const QVariant name = view.Model().Value(record, cName);
    if (!name.isValid() || name.isNull())
        return;
    m_FocusedTrackFile = m_TrackList.FindTrack(name.toString());
    if (!m_FocusedTrackFile)
        return;
    QImage picture;
    if (!m_FocusedTrackFile->fBillede.isEmpty()) {
        QFile file(m_FocusedTrackFile->fBillede);
        if (file.open(QIODevice::ReadOnly))
            picture = DecodePicture(file.read(16 * 1024 * 1024));
    }
    if (picture.isNull())
        m_Picture->clear();
    else
        m_Picture->setPixmap(QPixmap::fromImage(picture.scaledToHeight(
            std::min(picture.height(), std::max(40, m_Picture->height() - 4)), Qt::SmoothTransformation)));
}

// Rows are searched in view order, so with the grid sorted the first match is the first one shown.
// The comparison is exact, letter case included.
bool TTrackSelectForm::FocusTrack(const QString& name)
{
    GridView& view = m_Grid->View();
    const int cName = view.Model().FindColumn(GridSettingName(view, QStringLiteral("TrackName")));
    if (cName < 0)
        return false;
    for (int row = 0; row < view.RowCount(); ++row) {
        if (view.Model().Value(view.RecordOfRow(row), cName).toString() == name) {
            view.FocusRow(row);
            // Called here as well, so the focused track and picture match the row when this
            // returns.
            FocusedRowChanged();
            return true;
        }
    }
    return false;
}

// With no focused track, the dialog still closes with OK, but `m_Chosen` stays empty; showEvent
// cleared it.
void TTrackSelectForm::SelectFocused()
{
    if (m_FocusedTrackFile && !m_FocusedTrackFile->fError.isEmpty()) {
        // A damaged track cannot be loaded: refused with its reason, the dialog stays open for another choice.
        m_Host.Dialog().ShowMessageDialog(Tr("File Damaged..."), PlainHtml(m_FocusedTrackFile->fError),
                                          MessagePictureError, QString(), Tr("OK"));
        return;
    }
    if (m_FocusedTrackFile) {
        // The chosen track is the selected one from now on, whether or not its file can then be loaded.
        m_Chosen = m_FocusedTrackFile->fNavn;
        m_Session.SetTrackSelected(m_Chosen);
    }
    accept();
}

void TTrackSelectForm::DeleteFocused()
{
    if (!m_FocusedTrackFile)
        return;
    // The track is copied before the question is asked, so its name and files stay at hand; the
    // rescan afterwards replaces the list it came from.
    const TTrackFile track = *m_FocusedTrackFile;
    if (m_Host.Dialog().ShowMessageDialog(Tr("Delete Track"), TrackDeleteQuestion(track.fNavn), MessagePictureDelete,
                                          Tr("Yes"), Tr("No"))
        != MessageResultYes)
        return;
    QString error;
    // A failed delete is shown in the status bar for 15 seconds, and the folder is still scanned
    // again, so the grid lists whatever files remain.
    if (!DeleteTrackFiles(track, &error))
        m_Host.Status().StatusBarStatusText(error, StatusImageError, 15);
    ScanTrackFolder();
}

// The stored layout is deleted first, so the rebuild with `deleteColumns` set gives the default
// columns. The folder is then scanned again to refill them.
void TTrackSelectForm::ResetTrackGrid()
{
    TIndstillinger::SletGridIndstillingerFil(LayoutFile());
    SetupTrackGrid(true);
    ScanTrackFolder();
}

int TTrackSelectForm::LoadTrack(const QString& name)
{
    // A length fit is used only when a driver is selected, fitting the track to the session's
    // reference lap.
    std::optional<TTrackLengthFit> fit;
    if (m_Session.SelectedDriver() != 0)
        fit = TTrackLengthFit{float(m_Session.RefLapLength()), m_Session.RefLapTrack()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TTrackLoadResult result = ::LoadTrack(m_Host.TracksFolder(), name, fit);
    // Every note the load produced is shown, in its order, with its own picture and lifetime.
    for (const TTrackStatusNote& note : result.status)
        m_Host.Status().StatusBarStatusText(note.text, note.picture, note.seconds);
    // Missing empties the selection, and Failed leaves it as it was. Loaded hands the result to
    // the map when there is one, otherwise stores the map track in the session, and selects the
    // loaded file's own name. That name can differ in letter case from the one asked for.
    switch (result.outcome) {
    case TTrackLoadOutcome::Missing: m_Session.SetTrackSelected(QString()); break;
    case TTrackLoadOutcome::Failed: break;
    case TTrackLoadOutcome::Loaded:
        if (m_Map)
            m_Map->ApplyLoadedTrack(result);
        else if (result.mapTrack)
            m_Session.MapReferenceTrack() = *result.mapTrack;
        m_Session.SetTrackSelected(result.loaded ? result.loaded->trackName : name);
        break;
    }
    // There is no return inside the switch, so the wait cursor is always restored.
    QApplication::restoreOverrideCursor();
    return int(result.outcome);
}

// `m_Chosen` is cleared on every showing. The grid columns are set up only on the first showing,
// but the folder is scanned every time, so files added since are listed. The session's selected
// track is then focused.
void TTrackSelectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_Chosen.clear();
    // The map and the magnifier are opaque while the dialog is open.
    if (m_Map)
        m_Map->setWindowOpacity(1.0);
    m_Host.MagnifierOpaque(true);
    if (m_TrackGridFirstShow)
        SetupTrackGrid(false);
    ScanTrackFolder();
    if (!m_Session.TrackSelected().isEmpty())
        FocusTrack(m_Session.TrackSelected());
    m_TrackGridFirstShow = false;
}

void TTrackSelectForm::done(int result)
{
    // The map's opacity comes back from its Alpha setting, clamped to 90..255. An Alpha of 50
    // gives 90/255 ≈ 0.35; an Alpha of 255 gives 1.0.
    if (m_Map) {
        const int alpha = m_Map->Settings().Alpha;
        m_Map->setWindowOpacity(std::clamp(alpha, 90, 255) / 255.0);
    }
    m_Host.MagnifierOpaque(false);
    // The focused pointer is cleared together with the list it points into.
    m_FocusedTrackFile = nullptr;
    m_TrackList.ClearTracks();
    QString error;
    // The grid layout is saved on every close, by OK or Cancel alike. A failure is shown in the
    // status bar for 10 seconds, and the dialog still closes.
    if (!TIndstillinger::GemGridIndstillingerFil(LayoutFile(), m_Grid->View(), &error))
        m_Host.Status().StatusBarStatusText(error, StatusImageError, 10);
    QDialog::done(result);
}

bool TTrackSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the grid view is taken here and not passed on. Other events go on as usual.
    if (watched == &m_Grid->View() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteFocused();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
