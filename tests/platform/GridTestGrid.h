// A track-library-like grid for the grid routine tests: a form, its grid, four columns and numbered records.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/grid/GridRoutines.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The struct owns the form. The grid is created with the form as its parent, so the grid pointer
// is not owned here.
struct TestGrid
{
    std::unique_ptr<QWidget> form;
    Grid* grid = nullptr;
    // These are the indexes returned when MakeTestGrid sets up the columns. All four stay 0 until
    // then.
    int key = 0, name = 0, length = 0, date = 0; // column indexes

    GridView& View() { return grid->View(); }
    GridModel& Model() { return grid->View().Model(); }

    // Replaces the records: one per name, keys 1, 2, ... and lengths 100 times the key.
    void Fill(const QStringList& names)
    {
        // BeginUpdate and EndUpdate wrap the whole refill, and clearing the record count first
        // drops the old records.
        Model().BeginUpdate();
        Model().SetRecordCount(0);
        for (int i = 0; i < names.size(); ++i) {
            const int r = Model().AppendRecord();
            // Three names give keys 1, 2, 3 and lengths 100.0, 200.0, 300.0.
            Model().SetValue(r, key, i + 1);
            Model().SetValue(r, name, names[i]);
            Model().SetValue(r, length, 100.0 * (i + 1));
        }
        Model().EndUpdate();
    }

    // The names in view order.
    QStringList Names() const
    {
        QStringList list;
        const GridView& v = grid->View();
        for (int row = 0; row < v.RowCount(); ++row)
            list << v.Model().DisplayText(v.RecordOfRow(row), name);
        return list;
    }
};

inline TestGrid MakeTestGrid(const QString& formName = QStringLiteral("TrackSelectForm"))
{
    TestGrid t;
    t.form = std::make_unique<QWidget>();
    t.form->setObjectName(formName);
    // The window title is what a report takes as its title. The view's object name "cxTracksView"
    // begins every column setting name.
    t.form->setWindowTitle(QStringLiteral("Track Select"));
    t.grid = new Grid(t.form.get());
    t.grid->View().setObjectName(QStringLiteral("cxTracksView"));
    t.form->resize(640, 300);
    // The last argument true clears any columns before the four below are added.
    SetupGridView(*t.grid, false, false, true);
    t.key = SetupGridColumns(t.View(), QStringLiteral("Key"), QStringLiteral("Key"), FieldTypeInteger, 60);
    t.name = SetupGridColumns(t.View(), QStringLiteral("TrackName"), QStringLiteral("TrackName"), FieldTypeString, 120);
    // Field type 6 makes a number column shown with two decimals.
    t.length = SetupGridColumns(t.View(), QStringLiteral("OriginalLength"), QStringLiteral("Original Length"), 6, 120);
    t.date = SetupDateColumn(t.View(), QStringLiteral("TrackFileDate"), QStringLiteral("Track File Date"), 120);
    return t;
}
