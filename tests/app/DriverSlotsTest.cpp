// Tests of the driver driverSlots: opening into driverSlots, files without laps, companions, re-opening, save and save as.
#include "app/DriverSlots.h"
#include "SlotTestFiles.h"
#include "model/companion/GfcFile.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/LapFile.h"
#include "platform/MessageDialog.h"
#include "support/CompanionBuilders.h"
#include "support/RecordingSlotsHost.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

namespace {

// Wires one DriverSlots to a scripted message dialog, a status recorder, a scripted file dialog
// and a recording host, all working in a temporary folder. driverSlots is declared last because it
// is built from references to the members above, and members are initialised in declaration order.
struct SlotsFixture : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    ScriptedFileDialog files;
    RecordingSlotsHost host;
    DriverSlots driverSlots{host.session, dialog, status, files, host, host};

    QString Path(const QString& name) const { return dir.filePath(name); }
    // Writes the lap set under the base name of name, replacing any extension, and returns the
    // path of its ".lap" file.
    QString WriteLap(const QString& name, const QByteArray& image)
    {
        EXPECT_TRUE(LapSetWriter(image).writeLapSet(dir.path(), QFileInfo(name).completeBaseName()));
        return Path(QFileInfo(name).completeBaseName() + ".lap");
    }
    // A list of three values gives an image that opens with laps; the empty list in WithoutLaps
    // gives one that opens to the "No Laps..." notice.
    QString WithLaps(const QString& name) { return WriteLap(name, SlotTestImage({3100, 3000, 3050})); }
    QString WithoutLaps(const QString& name) { return WriteLap(name, SlotTestImage({})); }
    std::vector<QString> Captions() const
    {
        std::vector<QString> c;
        for (const auto& call : dialog.Calls())
            c.push_back(call.caption);
        return c;
    }
};

} // namespace

// Each row opens slots 1 to openBefore with a good file, then opens a file with or without laps
// into one slot, and checks the count, the reported panel width and which slots hold a file.
TEST_F(SlotsFixture, OpeningIntoSlotsGivesCountWidthAndFlags)
{
    struct Case
    {
        int openBefore; // driverSlots 1..openBefore hold a file
        int slot;
        bool hasLaps;
        // count is the expected OpenDriverCount; width is the panel width the host is told, 174,
        // 338 and 506 for one, two and three open slots.
        int count, width;
        // Indexed by slot number; index 0 is unused and stays false.
        std::array<bool, 4> open;
    };
    // The last row shows that a lapless file opened into slot 3, which already held a file,
    // empties that slot: the count falls from 3 to 2.
    const Case cases[] = {
        {0, 1, true, 1, 174, {false, true, false, false}},  {1, 2, true, 2, 338, {false, true, true, false}},
        {2, 3, true, 3, 506, {false, true, true, true}},    {0, 1, false, 0, 0, {false, false, false, false}},
        {1, 2, false, 1, 174, {false, true, false, false}}, {2, 3, false, 2, 338, {false, true, true, false}},
        {3, 3, true, 3, 506, {false, true, true, true}},    {3, 3, false, 2, 338, {false, true, true, false}},
    };
    const QString good = WithLaps("good.lap");
    const QString empty = WithoutLaps("empty.lap");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openBefore << " open, slot " << c.slot << (c.hasLaps ? " laps" : " none"));
        // A fresh host, dialog, status and DriverSlots for every row, so dialog calls, labels and
        // counters do not carry over. The file dialog is shared because only named paths are
        // opened here.
        RecordingSlotsHost h;
        ScriptedMessageDialog d;
        StatusRecorder st;
        DriverSlots s(h.session, d, st, files, h, h);
        for (int n = 1; n <= c.openBefore; ++n)
            ASSERT_TRUE(s.OpenFile(good, n));
        // Reset so the check below sees only a width reported by this open.
        h.panelWidth = 0;
        EXPECT_EQ(s.OpenFile(c.hasLaps ? good : empty, c.slot), c.hasLaps);
        EXPECT_EQ(s.Data().OpenDriverCount(), c.count);
        // A lapless open into an empty slot is not checked for a width, so the width is compared
        // only when the open succeeded or replaced a file already there.
        if (c.hasLaps || c.openBefore >= c.slot) {
            EXPECT_EQ(h.panelWidth, c.width);
        }
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(s.Data().SlotOpen(n), c.open[size_t(n)]) << n;
            EXPECT_EQ(s.Data().DriverLapFile(n) != nullptr, c.open[size_t(n)]) << n;
        }
        // Every wait cursor set during the open has been taken off again, on success and on
        // failure alike.
        EXPECT_EQ(h.waitCursorDepth, 0);
        if (!c.hasLaps) {
            ASSERT_FALSE(d.Calls().empty());
            EXPECT_EQ(d.Calls().back().caption, "No Laps...");
            EXPECT_EQ(d.Calls().back().htmlText, "No lap in this file. Closing file again.");
            EXPECT_EQ(h.labels[c.slot], NoFileText());
            EXPECT_TRUE(s.Data().SlotFileName(c.slot).isEmpty());
            EXPECT_TRUE(s.CurrentDocument().isEmpty());
        } else {
            EXPECT_EQ(s.Data().SelectedDriver(), c.slot);
            EXPECT_EQ(h.labels[c.slot], "good.lap");
            EXPECT_EQ(st.Last().text, "File opened");
        }
    }
}

TEST_F(SlotsFixture, EveryOpenEndsWithNormalCursorAndRefitAlsoWhenCancelled)
{
    host.session.SetTrackSelected("Track");
    host.refits = 0;
    // Each open ends with one refit, so the count rises by one per call, cancelled or not.
    EXPECT_FALSE(driverSlots.OpenFile(QString(), 1)); // the open dialog is cancelled
    EXPECT_EQ(host.waitCursorDepth, 0);
    EXPECT_EQ(host.refits, 1);
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].title, "Open reference driver...");
    EXPECT_FALSE(driverSlots.Data().SlotOpen(1));
    // A path that does not exist also restores the cursor and refits.
    driverSlots.OpenFile(Path("missing.lap"), 2);
    EXPECT_EQ(host.waitCursorDepth, 0);
    EXPECT_EQ(host.refits, 2);
}

TEST_F(SlotsFixture, UnreadableFileLeavesTheSlotEmptyWithAMessage)
{
    // The name carries "&" and "<" to prove that the message escapes it as HTML.
    EXPECT_FALSE(driverSlots.OpenFile(Path("nothere & <b>.lap"), 1));
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Open failed...");
    EXPECT_TRUE(dialog.Calls()[0].htmlText.contains("nothere &amp; &lt;b&gt;.lap"));
    // An empty yes caption with "OK" as the no caption makes a one-button notice.
    EXPECT_TRUE(dialog.Calls()[0].yesCaption.isEmpty());
    EXPECT_EQ(dialog.Calls()[0].noCaption, "OK");
    EXPECT_EQ(host.labels[1], NoFileText());
    EXPECT_EQ(driverSlots.Data().OpenDriverCount(), 0);
    // With no slot open, no driver is selected, which reads as 0.
    EXPECT_EQ(driverSlots.Data().SelectedDriver(), 0);
}

TEST_F(SlotsFixture, MissingPowerValveFileIsReportedAndTheOpenGoesOn)
{
    // The sensor bits ask for a g-force file (present) and a power-valve file (missing).
    LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04, 0x10));
    GfcFileBuilder gfc;
    gfc.AddLapG(0, 0, {0.1, 0.2}, {0.0, 0.1});
    gfc.AddLapG(1, 3100, {0.1, 0.2}, {0.0, 0.1});
    set.AddCompanion("GFC", gfc.Build()); // upper case: found all the same
    ASSERT_TRUE(set.writeLapSet(dir.path(), "sensors"));
    ASSERT_TRUE(driverSlots.OpenFile(Path("sensors.lap"), 1));
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "File Missing...");
    EXPECT_EQ(dialog.Calls()[0].htmlText, "The Power Valve file needed is not found!<br>\"sensors.pwv\"");
    EXPECT_EQ(dialog.Calls()[0].picture, 5);
    EXPECT_TRUE(driverSlots.Data().SlotOpen(1));
    // Both companion accessors hand back an object even when the file was missing; the power-valve
    // object simply holds no laps.
    EXPECT_GT(driverSlots.Data().SlotGfcFile(1)->NumLaps(), 0);
    EXPECT_EQ(driverSlots.Data().SlotPValveFile(1)->NumLaps(), 0);
}

// Re-opening slot 1 swaps only that slot's file; the other slots keep their objects, names and lap
// lists.
TEST_F(SlotsFixture, ReopeningSlotOneKeepsSlotsTwoAndThree)
{
    const QString a = WithLaps("a.lap"), b = WithLaps("b.lap"), c = WithLaps("c.lap"), d = WithLaps("d.lap");
    ASSERT_TRUE(driverSlots.OpenFile(a, 1));
    ASSERT_TRUE(driverSlots.OpenFile(b, 2));
    ASSERT_TRUE(driverSlots.OpenFile(c, 3));
    // The pointer is kept to prove slot 2's lap file is the same object afterwards and was not
    // loaded again.
    const TLapFile* second = driverSlots.Data().DriverLapFile(2);
    // Cleared so the checks below see only the slots drawn because of the re-open.
    host.drawn.clear();
    ASSERT_TRUE(driverSlots.OpenFile(d, 1));
    EXPECT_EQ(driverSlots.Data().OpenDriverCount(), 3);
    // The width stays that of three open slots, since the count did not change.
    EXPECT_EQ(host.panelWidth, 506);
    EXPECT_EQ(driverSlots.Data().DriverLapFile(2), second);
    EXPECT_EQ(driverSlots.Data().SlotFileName(2), b);
    EXPECT_EQ(driverSlots.Data().SlotFileName(3), c);
    EXPECT_EQ(driverSlots.Data().SlotFileName(1), d);
    EXPECT_EQ(host.labels[1], "d.lap");
    // The other driverSlots were drawn again, and kept their lists.
    EXPECT_NE(std::find(host.drawn.begin(), host.drawn.end(), 2), host.drawn.end());
    EXPECT_NE(std::find(host.drawn.begin(), host.drawn.end(), 3), host.drawn.end());
    EXPECT_FALSE(driverSlots.Laps().List(2).items.empty());
    // Slot 3 keeps exactly one checked lap through the re-open of slot 1.
    EXPECT_EQ(driverSlots.Data().Laps().CheckedLapCount(3), 1);
}

TEST_F(SlotsFixture, ClosingEmptiesTheSlotAndItsCompanionData)
{
    LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04));
    GfcFileBuilder gfc;
    gfc.AddLapG(0, 0, {0.1}, {0.0});
    gfc.AddLapG(1, 3100, {0.1, 0.2}, {0.0, 0.1});
    set.AddCompanion("gfc", gfc.Build());
    ASSERT_TRUE(set.writeLapSet(dir.path(), "g"));
    ASSERT_TRUE(driverSlots.OpenFile(Path("g.lap"), 1));
    ASSERT_GT(driverSlots.Data().SlotGfcFile(1)->NumLaps(), 0);
    driverSlots.CloseDriverSlot(1);
    EXPECT_EQ(driverSlots.Data().DriverLapFile(1), nullptr);
    EXPECT_EQ(driverSlots.Data().SlotGfcFile(1)->NumLaps(), 0);
    EXPECT_EQ(driverSlots.Data().OpenDriverCount(), 0);
    EXPECT_EQ(driverSlots.Data().SelectedDriver(), 0);
    EXPECT_TRUE(driverSlots.Laps().List(1).items.empty());
    // Only slot 1 is reported as cleared to the host, and only once.
    EXPECT_EQ(host.cleared, std::vector<int>{1});
    // Accessors stay safe for every number.
    for (int n : {-1, 0, 1, 4, 255}) {
        EXPECT_EQ(driverSlots.Data().DriverLapFile(n), nullptr);
        EXPECT_FALSE(driverSlots.Data().SlotOpen(n));
    }
    // Slot 0 gives no viewing lap, while slot 1 still yields one after its close.
    EXPECT_EQ(driverSlots.Data().DriverViewingLap(0), nullptr);
    EXPECT_NE(driverSlots.Data().DriverViewingLap(1), nullptr);
}

TEST_F(SlotsFixture, ModifiedSlotIsSavedOnYesAndTheQuestionEscapesTheName)
{
    // The "&" in the name is what the question below must show as "&amp;".
    const QString name = WithLaps("a&b.lap");
    ASSERT_TRUE(driverSlots.OpenFile(name, 1));
    driverSlots.Data().SetSlotModified(1, true);
    QFile::remove(name); // gone meanwhile: Save as is offered instead of dropping the changes
    dialog.QueueAnswer(MessageResultYes);
    // The answer has no extension, and the file appears as "rescued.lap", so Save as adds ".lap".
    files.QueueAnswer(Path("rescued"));
    driverSlots.CloseDriverSlot(1);
    ASSERT_FALSE(dialog.Calls().empty());
    EXPECT_EQ(dialog.Calls()[0].caption, "Data modified...");
    // The expected text comes from SaveQuestionText itself; the next line pins the escaping
    // separately.
    EXPECT_EQ(dialog.Calls()[0].htmlText, DriverSlots::SaveQuestionText(name));
    EXPECT_TRUE(dialog.Calls()[0].htmlText.contains("a&amp;b.lap"));
    EXPECT_TRUE(QFileInfo(Path("rescued.lap")).isFile());
    EXPECT_FALSE(driverSlots.Data().SlotOpen(1));
}

TEST_F(SlotsFixture, EnterOnTheSaveQuestionOfTheRealDialogSavesTheChanges)
{
    // The question as the user meets it: the themed dialog on screen, answered with the keyboard.
    const QString name = WithLaps("keep.lap");
    // Return and Space both trigger the dialog's default answer and save the change; Escape closes
    // without saving. Every round still closes the slot.
    for (const auto& [key, saved] :
         {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Space, true}, std::pair{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(testing::Message() << "key " << int(key));
        RecordingSlotsHost h;
        ThemedMessageDialog real;
        StatusRecorder st;
        DriverSlots s(h.session, real, st, files, h, h);
        ASSERT_TRUE(s.OpenFile(name, 1));
        TLapFile& lapFile = *s.Data().DriverLapFile(1);
        const uint8_t before = lapFile.GetByte(0);
        // XOR with a non-zero mask always changes the byte, whatever value it held before.
        ASSERT_TRUE(lapFile.PutByte(0, uint8_t(before ^ 0x5A))); // the setup sheet's change, not yet on disk
        s.Data().SetSlotModified(1, true);
        QString asked;
        // A zero-delay single shot fires once the modal dialog's event loop runs, that is while
        // CloseDriverSlot waits for an answer. key is captured by copy because a structured
        // binding cannot be captured directly in C++17.
        QTimer::singleShot(0, [&asked, key = key] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    asked = d->windowTitle();
                    // The key goes to the focus widget, so the dialog's own keyboard handling
                    // decides, as it would for a user.
                    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, key);
                }
        });
        s.CloseDriverSlot(1);
        EXPECT_EQ(asked, "Data modified...");
        // Read back from disk, since only the file shows whether the change was written.
        TLapFile reread;
        ASSERT_TRUE(reread.LoadFile(name));
        EXPECT_EQ(reread.GetByte(0), saved ? uint8_t(before ^ 0x5A) : before);
        EXPECT_FALSE(s.Data().SlotOpen(1));
    }
}

TEST_F(SlotsFixture, TheSaveQuestionOpensOnYes)
{
    const QString name = WithLaps("q.lap");
    ASSERT_TRUE(driverSlots.OpenFile(name, 1));
    driverSlots.Data().SetSlotModified(1, true);
    // No discards the change, and the re-open then goes ahead and succeeds.
    dialog.QueueAnswer(MessageResultNo);
    ASSERT_TRUE(driverSlots.OpenFile(name, 1)); // re-opening asks first
    ASSERT_FALSE(dialog.Calls().empty());
    EXPECT_EQ(dialog.Calls()[0].caption, "Data modified...");
    // The question is asked with Yes as its default button, so Enter saves.
    EXPECT_EQ(dialog.Calls()[0].defaultButton, MessageDefault::Yes);
}

TEST_F(SlotsFixture, AFileThatIsNoLapFileIsRefusedWithItsNameAndReasonAndTheSlotKeepsItsFile)
{
    const QByteArray whole = SlotTestImage({3100, 3000});
    ASSERT_EQ(whole.size(), 327680);
    // A fixed seed, so the noise and its outcome are the same on every run.
    std::mt19937 random(37);
    auto noise = [&random](int size) {
        QByteArray bytes(size, '\0');
        for (char& b : bytes)
            b = char(random() & 0xFF);
        return bytes;
    };
    // Random bytes of the full image size, so this row fails on its contents rather than its
    // length.
    QByteArray garbage = noise(327680);
    // Random bytes that happen to name a timer model still fail: their settings name more split points than exist.
    QByteArray badSplits = whole;
    // One byte of a sound image set to 9, which the expected reason reports as nine split points
    // against a limit of eight.
    badSplits[294912 + 0x7F04] = char(9);
    struct Case
    {
        const char* file;
        QByteArray bytes;
        const char* reason;
    };
    // Reasons are matched as substrings, so the garbage row gives only the start of its message.
    // The cut row is measured against 327680 bytes, the 5000 noise bytes against 98304.
    const Case cases[] = {
        {"empty.lap", QByteArray(), "The file is empty."},
        {"cut.lap", whole.left(100000),
         "The file is cut short at byte 100000 of the 327680 bytes of a lap timer's memory."},
        {"noise.lap", noise(5000), "The file is cut short at byte 5000 of the 98304 bytes of a lap timer's memory."},
        {"garbage & <b>.lap", garbage, "It is not a lap file of any timer model: its settings name the model"},
        {"splits.lap", badSplits, "Its header is damaged: it names 9 split points, a timer holds at most 8."},
    };
    const QString good = WithLaps("good.lap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The good file is opened again each round, so every refusal can be checked to leave it in
        // place.
        ASSERT_TRUE(driverSlots.OpenFile(good, 1));
        QFile f(Path(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // Cleared so only the refusal's own notice is counted.
        dialog.ClearCalls();
        EXPECT_FALSE(driverSlots.OpenFile(Path(c.file), 1));
        ASSERT_EQ(dialog.Calls().size(), 1u);
        const auto& call = dialog.Calls()[0];
        EXPECT_EQ(call.caption, "File Damaged...");
        // Both the path and the reason appear HTML-escaped, which the "garbage & <b>.lap" row
        // checks.
        EXPECT_TRUE(call.htmlText.contains(Path(c.file).toHtmlEscaped())) << call.htmlText.toStdString();
        EXPECT_TRUE(call.htmlText.contains(QString(c.reason).toHtmlEscaped())) << call.htmlText.toStdString();
        EXPECT_EQ(call.picture, MessagePictureFile);
        EXPECT_TRUE(call.yesCaption.isEmpty());
        // Refused whole: the slot still holds the file it had, under its name.
        EXPECT_TRUE(driverSlots.Data().SlotOpen(1));
        EXPECT_EQ(driverSlots.Data().SlotFileName(1), good);
        EXPECT_EQ(driverSlots.CurrentDocument(), good);
        EXPECT_EQ(host.labels[1], "good.lap");
        EXPECT_EQ(host.waitCursorDepth, 0);
    }
    // A sound file without laps is still the "No Laps..." notice.
    dialog.ClearCalls();
    // A readable file without laps takes the other path and gets the "No Laps..." notice, not
    // "File Damaged...".
    EXPECT_FALSE(driverSlots.OpenFile(WithoutLaps("none.lap"), 1));
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "No Laps...");
}

TEST_F(SlotsFixture, SaveWritesTheImageAndReportsFailure)
{
    const QString name = WithLaps("s.lap");
    ASSERT_TRUE(driverSlots.OpenFile(name, 1));
    driverSlots.Data().SetSlotModified(1, true);
    // Save writes the slot's image to its own file name and clears the modified flag; the next
    // lines compare the bytes on disk.
    EXPECT_TRUE(driverSlots.Save());
    EXPECT_FALSE(driverSlots.Data().SlotModified(1));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), driverSlots.Data().DriverLapFile(1)->Image());
    f.close();

    // A folder that cannot take the file: the save fails, says so, and the slot stays modified.
    driverSlots.Data().SetSlotModified(1, true);
    // A path inside folders that do not exist, so the write itself fails.
    files.QueueAnswer(Path("no/such/folder/x.lap"));
    dialog.ClearCalls();
    EXPECT_FALSE(driverSlots.SaveAs());
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Save failed...");
    EXPECT_TRUE(driverSlots.Data().SlotModified(1));
}

// The save dialog starts in the documents root with "default.lap", wherever the slot's file lies, and then at the
// name last chosen in it (a cancel chooses none).
TEST_F(SlotsFixture, SaveAsStartsInTheDocumentsRootThenAtTheLastChosenName)
{
    const QString documents = Path("documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    // Sets the documents root the save dialog starts from; the trailing slash lets "default.lap"
    // join straight onto it.
    driverSlots.SetDialogFolder(documents + "/");
    ASSERT_TRUE(QDir().mkpath(Path("day")));
    ASSERT_TRUE(LapSetWriter(SlotTestImage({3100, 3000})).writeLapSet(Path("day"), "run"));
    ASSERT_TRUE(driverSlots.OpenFile(Path("day/run.lap"), 1));
    // No answer is queued, so the file dialog returns nothing and Save as counts as cancelled.
    EXPECT_FALSE(driverSlots.SaveAs()); // cancelled
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].startFile, documents + "/default.lap");
    files.QueueAnswer(Path("day/wet.lap"));
    ASSERT_TRUE(driverSlots.SaveAs());
    // This second dialog opened before "wet.lap" was chosen, so it still starts at the default
    // name; only the third starts at the chosen one.
    EXPECT_EQ(files.Requests()[1].startFile, documents + "/default.lap");
    EXPECT_FALSE(driverSlots.SaveAs());
    ASSERT_EQ(files.Requests().size(), 3u);
    EXPECT_EQ(files.Requests()[2].startFile, Path("day/wet.lap"));
}

TEST_F(SlotsFixture, SaveAsCopiesTheCompanionsTheSensorBitsSelect)
{
    struct Case
    {
        uint8_t aux, recv2;
        std::vector<const char*> copied, notCopied;
    };
    // Each row pairs an AUX byte and a second receiver byte with the companions Save as must copy
    // and those it must leave out.
    const Case cases[] = {
        {0x04, 0x00, {".gfc"}, {".pwv", ".lmd", ".ifr"}},
        {0x00, 0x04, {}, {".gfc", ".pwv", ".lmd", ".ifr"}}, // g-force follows the AUX byte only
        {0x00, 0x58, {".pwv", ".lmd", ".ifr"}, {".gfc"}},
        {0x10, 0x08, {".pwv", ".lmd"}, {".gfc", ".ifr"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        const QString base = QString("src%1").arg(round);
        LapSetWriter set(SlotTestImage({3100, 3000}, {}, c.aux, c.recv2));
        // Companion files in upper case: still found and copied.
        for (const char* ext : {"GFC", "PWV", "LMD", "IFR"})
            set.AddCompanion(ext, QByteArray(64, char(round + 1)));
        ASSERT_TRUE(set.writeLapSet(dir.path(), base));
        ScriptedMessageDialog d;
        // Any question asked during the open or save is answered No.
        d.SetDefaultAnswer(MessageResultNo);
        StatusRecorder st;
        RecordingSlotsHost h;
        ScriptedFileDialog fd;
        DriverSlots s(h.session, d, st, fd, h, h);
        ASSERT_TRUE(s.OpenFile(Path(base + ".lap"), 1));
        const QString target = QString("dst%1").arg(round);
        // "dst0.LAP.bak" becomes "dst0.LAP.lap", and the companions follow that base, as in
        // "dst0.LAP.gfc".
        fd.QueueAnswer(Path(target + ".LAP.bak")); // only the last extension goes
        ASSERT_TRUE(s.SaveAs());
        EXPECT_TRUE(QFileInfo(Path(target + ".LAP.lap")).isFile());
        for (const char* ext : c.copied) {
            QFile f(Path(target + ".LAP" + ext));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ext;
            EXPECT_EQ(f.readAll(), QByteArray(64, char(round + 1))) << ext;
        }
        for (const char* ext : c.notCopied)
            EXPECT_FALSE(QFileInfo::exists(Path(target + ".LAP" + ext))) << ext;
        // The slot goes on pointing at its own file.
        EXPECT_EQ(s.Data().SlotFileName(1), Path(base + ".lap"));
        ++round;
    }
}

// A set saved as a name whose companion lies there in another letter case ("wet.GFC" from a Windows machine) gets its
// companion in the program's own case, and the old one goes: left, it would be a stale second copy that a case-blind
// lookup could take for the new one.
TEST_F(SlotsFixture, SaveAsReplacesACompanionOfTheNewNameInAnotherLetterCase)
{
    LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04, 0x00));
    set.AddCompanion("Gfc", QByteArray(64, 'n'));
    ASSERT_TRUE(set.writeLapSet(dir.path(), "run"));
    ASSERT_TRUE(WriteFileBytes(Path("wet.GFC"), QByteArray(64, 'o')));
    ASSERT_TRUE(driverSlots.OpenFile(Path("run.lap"), 1));
    files.QueueAnswer(Path("wet.lap"));
    ASSERT_TRUE(driverSlots.SaveAs());
    // The new companion gets the lower-case extension and the source's bytes.
    EXPECT_EQ(ReadFileBytes(Path("wet.gfc")), QByteArray(64, 'n'));
    EXPECT_FALSE(QFileInfo::exists(Path("wet.GFC")));
    EXPECT_EQ(ReadFileBytes(Path("run.Gfc")), QByteArray(64, 'n')); // the source stays
}

TEST_F(SlotsFixture, SaveAsOntoItselfKeepsTheCompanionsAndAsksNoOverwrite)
{
    LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04, 0x10));
    set.AddCompanion("gfc", QByteArray(100, 'g'));
    set.AddCompanion("pwv", QByteArray(100, 'p'));
    ASSERT_TRUE(set.writeLapSet(dir.path(), "self"));
    ASSERT_TRUE(driverSlots.OpenFile(Path("self.lap"), 1));
    dialog.ClearCalls();
    // "self" resolves to self.lap, the slot's own file, so no overwrite question is asked.
    files.QueueAnswer(Path("self"));
    ASSERT_TRUE(driverSlots.SaveAs());
    EXPECT_TRUE(dialog.Calls().empty());
    for (const auto& [ext, fill] : {std::pair{".gfc", 'g'}, std::pair{".pwv", 'p'}}) {
        QFile f(Path(QString("self") + ext));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The companions keep their full contents after being saved over themselves.
        EXPECT_EQ(f.readAll(), QByteArray(100, fill));
    }
}

TEST_F(SlotsFixture, SaveAsAsksBeforeReplacingTheNormalisedName)
{
    ASSERT_TRUE(driverSlots.OpenFile(WithLaps("one.lap"), 1));
    const QString other = WithLaps("two.lap");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    dialog.ClearCalls();
    // The ".txt" ending is replaced by ".lap", and the resulting name already exists.
    files.QueueAnswer(Path("two.txt")); // becomes two.lap, which exists
    dialog.QueueAnswer(MessageResultNo);
    EXPECT_FALSE(driverSlots.SaveAs());
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_TRUE(dialog.Calls()[0].htmlText.contains("two.lap"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Answering No leaves the existing file's bytes untouched, and SaveAs returns false.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(SlotsFixture, DroppedFilesAndCommandLineFiles)
{
    const QString a = WithLaps("a.lap");
    // Two names in one drop open nothing, even when both are the same lap file.
    driverSlots.AcceptFiles({a, a});
    EXPECT_EQ(status.Last().text, "You can only drop one file!");
    EXPECT_FALSE(driverSlots.Data().SlotOpen(1));
    driverSlots.AcceptFiles({Path("notes.txt")});
    EXPECT_EQ(status.Last().text, "Wrong file type dropped! Make sure it is a .lap or .gfc file.");
    QFile::copy(a, Path("UPPER.LAP"));
    // An upper-case ".LAP" ending is accepted as a lap file.
    driverSlots.AcceptFiles({Path("UPPER.LAP")});
    EXPECT_TRUE(driverSlots.Data().SlotOpen(1));

    // Command-line files fill the driverSlots upward; one without laps takes no slot.
    RecordingSlotsHost h;
    DriverSlots s(h.session, dialog, status, files, h, h);
    // e.lap has no laps and takes no slot, so a fills slot 1 and b fills slot 2.
    s.OpenCommandLineFiles({WithoutLaps("e.lap"), a, WithLaps("b.lap")});
    EXPECT_EQ(s.Data().OpenDriverCount(), 2);
    EXPECT_EQ(s.Data().SlotFileName(1), a);
    EXPECT_EQ(s.Data().SlotFileName(2), Path("b.lap"));
}

TEST_F(SlotsFixture, CompanionFilesThatAreMissingEmptyOrCutShortAreNamedInTheirNotices)
{
    GfcFileBuilder gfc;
    gfc.AddLapG(0, 0, {0.1}, {0.1});
    for (uint16_t lap = 1; lap <= 2; ++lap)
        gfc.AddLapG(lap, 3100, std::vector<double>(600, 0.2), std::vector<double>(600, 0.1));
    const QByteArray whole = gfc.Build();
    std::mt19937 random(7);
    // A fixed seed, so the random companion is the same on every run.
    QByteArray noise(20000, '\0');
    for (char& b : noise)
        b = char(random() & 0xFF);
    struct Case
    {
        const char* what;
        std::optional<QByteArray> gfc; // none: no file
        const char* caption; // empty: no notice
        const char* text;
    };
    const Case cases[] = {
        {"whole", whole, "", ""},
        {"missing", std::nullopt, "File Missing...", "The G-force file needed is not found!<br>\"t.gfc\""},
        {"empty", QByteArray(), "File Damaged...",
         "The G-force file \"t.gfc\" is empty or incomplete.<br>Its graphs show only the data it holds."},
        {"cut short", whole.left(whole.size() / 2), "File Damaged...",
         "The G-force file \"t.gfc\" is empty or incomplete.<br>Its graphs show only the data it holds."},
        {"random bytes", noise, "File Damaged...",
         "The G-force file \"t.gfc\" is empty or incomplete.<br>Its graphs show only the data it holds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier rounds leave t.gfc behind, and the missing row needs it gone.
        QFile::remove(Path("t.gfc"));
        LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04));
        if (c.gfc)
            set.AddCompanion("gfc", *c.gfc);
        ASSERT_TRUE(set.writeLapSet(dir.path(), "t"));
        dialog.ClearCalls();
        ASSERT_TRUE(driverSlots.OpenFile(Path("t.lap"), 1));
        // An empty caption marks a row that must raise no notice at all.
        if (*c.caption == '\0') {
            EXPECT_TRUE(dialog.Calls().empty());
            continue;
        }
        ASSERT_EQ(dialog.Calls().size(), 1u);
        EXPECT_EQ(dialog.Calls()[0].caption, c.caption);
        EXPECT_EQ(dialog.Calls()[0].htmlText, c.text);
        EXPECT_EQ(dialog.Calls()[0].picture, 5);
        // A notice: the one button answers 7.
        EXPECT_TRUE(dialog.Calls()[0].yesCaption.isEmpty());
        EXPECT_EQ(dialog.Calls()[0].noCaption, "OK");
        // Whatever the companion's state, the lap file itself still opens into slot 1.
        EXPECT_TRUE(driverSlots.Data().SlotOpen(1)); // the open goes on
    }
}

TEST_F(SlotsFixture, TheExampleSessionOpensWithoutAnyNotice)
{
    // Each shipped example must open without a single dialog; any call that does happen is
    // reported with its caption and text.
    for (const char* name : {"DriverA.lap", "DriverB.lap", "DriverA_Large.lap", "DriverB_Large.lap"}) {
        SCOPED_TRACE(name);
        dialog.ClearCalls();
        ASSERT_TRUE(driverSlots.OpenFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/") + name, 1));
        for (const auto& call : dialog.Calls())
            ADD_FAILURE() << call.caption.toStdString() << ": " << call.htmlText.toStdString();
    }
}
