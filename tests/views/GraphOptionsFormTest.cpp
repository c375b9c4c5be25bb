// The graph options dialog: "Cancel" (and every way out but "Store") brings back what it showed, but the "Multi" page.
#include "views/graphoptions/GraphOptionsForm.h"
#include "views/graphoptions/MarkSelector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog modally on a page; `inside` changes it and then leaves it.
bool RunDialog(TGraphOptionsForm& form, GraphOptionsPage page, const std::function<void()>& inside)
{
    // A zero-delay timer runs `inside` only once Execute has started its modal loop, so the clicks
    // reach a shown dialog and the button can end that loop; calling `inside` first would act
    // before the dialog opens.
    QTimer::singleShot(0, &form, inside);
    return form.Execute(page, "Blue");
}

} // namespace

TEST(GraphOptionsForm, CancelBringsBackMarksTorqueAndUnitButNotTheMultiPage)
{
    TGraphOptionsForm form(nullptr);
    form.SetMarkSel(26);
    form.SetShowPercent(true);
    EXPECT_FALSE(form.UseLines()); // marks at start
    int page = -1;
    const bool stored = RunDialog(form, GraphOptionsPage::XY, [&] {
        // Read inside the dialog, so it records the page that Execute opened on.
        page = form.Pages->currentIndex();
        form.UseLineRadio->setChecked(true);
        form.SetMarkSel(3);
        form.CwCombo->setEditText("0.7");
        form.ShowDistanceRadio->setChecked(true);
        // These two Multi page changes are expected to stay after Cancel, unlike every other
        // change made here.
        form.MultiMaxCombo->setEditText("9000");
        form.MultiAutoscaleCheck->setChecked(true);
        form.CancelBtn->click();
    });
    EXPECT_FALSE(stored);
    EXPECT_EQ(page, int(GraphOptionsPage::XY));
    EXPECT_FALSE(form.UseLines());
    EXPECT_TRUE(form.UseMarkRadio->isChecked());
    EXPECT_EQ(form.MarkSel(), 26);
    // The test never sets this field, so Cancel has to bring back the form's own starting text.
    EXPECT_EQ(form.CwCombo->currentText(), "0.62");
    EXPECT_TRUE(form.ShowPercent());
    // Still "9000" after Cancel, because the Multi page is not restored.
    EXPECT_EQ(form.MultiMaxCombo->currentText(), "9000");
    EXPECT_TRUE(form.MultiAutoscaleCheck->isChecked());
}

TEST(GraphOptionsForm, StoreKeepsTheChangesAndEscapeIsACancel)
{
    TGraphOptionsForm form(nullptr);
    form.SetMarkSel(26);
    EXPECT_TRUE(RunDialog(form, GraphOptionsPage::PowerValve, [&] {
        form.UseLineRadio->setChecked(true);
        form.ShowPercentRadio->setChecked(true);
        form.TotalMassCombo->setEditText("160");
        form.OkBtn->click();
    }));
    EXPECT_TRUE(form.UseLines());
    EXPECT_TRUE(form.ShowPercent());
    EXPECT_EQ(form.TotalMassCombo->currentText(), "160");
    // Closed without "Store" in any other way, the dialog leaves nothing changed.
    EXPECT_FALSE(RunDialog(form, GraphOptionsPage::Torque, [&] {
        form.UseMarkRadio->setChecked(true);
        form.TotalMassCombo->setEditText("1");
        // reject() closes the dialog without Store, and the test treats it as Escape, so it must
        // also return false and keep "160".
        form.reject();
    }));
    EXPECT_TRUE(form.UseLines());
    EXPECT_EQ(form.TotalMassCombo->currentText(), "160");
}

TEST(MarkSelector, AClickChoosesTheMarkOfItsCellAndNumbersOutsideChooseNone)
{
    MarkSelector marks;
    marks.resize(marks.sizeHint());
    // Each cell's size is the hinted size split evenly over the grid's columns and rows.
    const int w = marks.width() / MarkSelector::Columns, h = marks.height() / MarkSelector::Rows;
    // The centre of column 3, row 2 is expected to give mark 2 * Columns + 3, so marks are
    // numbered row by row.
    EXPECT_EQ(marks.MarkAt(QPoint(w * 3 + w / 2, h * 2 + h / 2)), 2 * MarkSelector::Columns + 3);
    EXPECT_EQ(marks.MarkAt(QPoint(-5, 5)), -1);
    marks.SetSelected(47);
    EXPECT_EQ(marks.Selected(), 47);
    marks.SetSelected(48);
    // An out-of-range number clears the selection instead of keeping 47.
    EXPECT_EQ(marks.Selected(), -1);
}
