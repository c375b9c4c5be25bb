// libFuzzer target: arbitrary bytes as the track library grid's layout file, applied to the grid as the track
// selection does. A refused file leaves the grid and the file as they were; an applied one keeps every column
// within bounds and on screen once, and the layout stored from it applies again alike.
// Covers: src/platform/grid/GridLayoutFile.cpp
// Leak checks are off here: every new script in a fuzzed caption makes Qt's font cache load a font engine it keeps
// for good, which the leak checker cannot tell from a leak. The reader's own values are plain copies.
#include "FuzzFiles.h"
#include "FuzzRequire.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridLayoutFile.h"
#include "platform/grid/GridRoutines.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct TracksGrid
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    Grid* grid = new Grid(form.get());

    TracksGrid()
    {
        form->setObjectName(QStringLiteral("TrackSelectForm"));
        grid->View().setObjectName(QStringLiteral("cxTracksView"));
        SetupGridView(*grid, false, false, true);
        SetupGridColumns(grid->View(), QStringLiteral("Key"), QStringLiteral("Key"), FieldTypeInteger, 60);
        const int name = SetupGridColumns(grid->View(), QStringLiteral("TrackName"), QStringLiteral("TrackName"),
                                          FieldTypeString, 120);
        SetupDateColumn(grid->View(), QStringLiteral("TrackFileDate"), QStringLiteral("Track File Date"), 120);
        GridModel& model = grid->View().Model();
        model.BeginUpdate();
        for (const char* track : {"Lydersholm", "Vojens"})
            model.SetValue(model.AppendRecord(), name, QString::fromLatin1(track));
        model.EndUpdate();
    }
    GridView& View() { return grid->View(); }
};

// The columns as the grid shows them: their names in screen order, with their widths and visibility.
QStringList Columns(GridView& view)
{
    QStringList shown;
    for (const int c : view.VisualColumnOrder()) {
        const GridColumn& column = view.Model().Column(c);
        shown << QStringLiteral("%1 %2 %3").arg(column.name).arg(column.width).arg(column.visible);
    }
    return shown;
}

QString TempFile(const char* name)
{
    return QDir::tempPath()
        + QStringLiteral("/trelvik-fuzz-%1-%2.ini").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
}

} // namespace

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // The font and collation caches a grid fills once are filled here, before the fuzzer counts what each input
    // allocates and frees.
    TracksGrid warm;
    warm.View().ApplyColumns();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = TempFile("grid");
    static const QString stored = TempFile("grid-stored");
    static const QString again = TempFile("grid-again");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
    }
    TracksGrid grid;
    const QStringList before = Columns(grid.View());
    const int columnsBefore = grid.View().Model().ColumnCount();
    QString error;
    if (!TIndstillinger::SaetGridIndstillingerFil(path, grid.View(), &error)) {
        FuzzRequire(!error.isEmpty(), "a refused layout says why");
        FuzzRequire(Columns(grid.View()) == before, "a refused layout leaves the grid as it was");
        // The window's close stores its layout: never over a refused file.
        FuzzRequire(!TIndstillinger::GemGridIndstillingerFil(path, grid.View(), &error),
                    "no layout is stored over a refused file");
        FuzzRequire(ReadBack(path) == input, "a refused layout file stays as it was");
        return 0;
    }
    GridView& view = grid.View();
    const int count = view.Model().ColumnCount();
    FuzzRequire(count >= columnsBefore && count <= columnsBefore + kMaxGridLayoutColumns,
                "the file adds at most the column limit and removes none");
    std::vector<int> order = view.VisualColumnOrder();
    std::sort(order.begin(), order.end());
    FuzzRequire(int(order.size()) == count && std::adjacent_find(order.begin(), order.end()) == order.end()
                    && (order.empty() || (order.front() == 0 && order.back() == count - 1)),
                "every column stands on screen once");
    for (int c = 0; c < count; ++c) {
        const GridColumn& column = view.Model().Column(c);
        FuzzRequire(column.width >= 0 && column.width <= kMaxGridColumnWidth, "every width within bounds");
    }
    FuzzRequire(view.Model().RecordCount() == 2, "the tracks stay listed");
    FuzzRequire(ReadBack(path) == input, "applying a layout never writes its file");

    // Stored and applied to a new grid, stored again: from the first store on the layout stays as it is.
    FuzzRequire(TIndstillinger::GemGridIndstillingerFil(stored, view), "an applied layout is stored");
    TracksGrid second;
    FuzzRequire(TIndstillinger::SaetGridIndstillingerFil(stored, second.View()), "a stored layout applies");
    FuzzRequire(TIndstillinger::GemGridIndstillingerFil(again, second.View()), "it is stored again");
    TracksGrid third;
    FuzzRequire(TIndstillinger::SaetGridIndstillingerFil(again, third.View())
                    && Columns(third.View()) == Columns(second.View()),
                "a stored layout applies again alike");
    return 0;
}
