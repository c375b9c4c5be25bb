// Tests of the download against the simulated timer: the image, the settings block, the sensor memories, the display.
#include "DownloadTestFixture.h"

#include <QDir>

namespace {

using Outcome = LaptimerDownloadResult::Outcome;
using ReadMode = SimulatedLaptimer::ReadMode;

TEST_F(DownloadFixture, ExampleImageArrivesByteIdenticalWithItsSettings)
{
    // The example image is 327,680 bytes, so the download sees ten whole blocks of 32,768 and its
    // settings block is the last of them.
    const QByteArray example = ReadFileBytes(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap"));
    ASSERT_EQ(example.size(), 327680);
    timer.SetImage(std::vector<uint8_t>(example.begin(), example.end()));
    // WaitForAll makes each read return whole blocks, so the image path is tested without short
    // chunks.
    timer.SetReadMode(ReadMode::WaitForAll);

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_TRUE(Scratch(ReceivedLapName) == example);
    EXPECT_EQ(result.imageBytes, 327680u);
    EXPECT_FALSE(result.imageCut);
    EXPECT_TRUE(result.settingsFound);
    EXPECT_EQ(result.laptimerModel, 5388);
    EXPECT_EQ(result.serialNo, 4127);
    EXPECT_EQ(result.SerialText(), QStringLiteral("4127"));
    // The example's timer has g-force, power valve and lambda on port 1 and the infrared box
    // on port 2, all with memory sizes of 0: the g-force memory is asked for (its size is not
    // looked at) and never comes, the others are reported empty.
    EXPECT_EQ(result.receivedAUX, 0x1E);
    EXPECT_EQ(result.receivedRECV2, 0x40);
    // -1 stands for the preamble frame and 1 for the dump command; the single 15 is the request
    // for the g-force memory on port 1. No 16 is expected, because port 2 holds only an empty
    // memory.
    EXPECT_EQ(Commands(), (std::vector<int>{-1, 1, 15}));
    EXPECT_TRUE(Shown(QStringLiteral("Power Valve sensor empty!"), 73, 60));
    EXPECT_TRUE(Shown(QStringLiteral("Lambda sensor empty!"), 73, 60));
    EXPECT_TRUE(Shown(QStringLiteral("Infrared box empty!"), 73, 60));
    EXPECT_EQ(result.receivedFiles, (std::vector<QString>{store.PathOf(ReceivedLapName)}));
    // Only the image's scratch file may remain: the g-force request yields nothing, and empty
    // memories write no file.
    EXPECT_EQ(ScratchLeft(), QStringList{ReceivedLapName});
    EXPECT_TRUE(Shown(QStringLiteral("Transfer complete"), 74, 5));
    // Checked after the last status text, so it holds once the whole run, success path included,
    // has ended.
    ExpectDisplayRestored();
    EXPECT_TRUE(progress.commandsEnabled);
}

// The example set's sensor files as the timer's sensor memories: each arrives as the timer
// sends it, the file padded with 0xFF to whole units of 128 bytes.
TEST_F(DownloadFixture, ExampleSetWithItsSensorMemories)
{
    const QString base = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA");
    const QByteArray lap = ReadFileBytes(base + ".lap");
    const QByteArray gfc = ReadFileBytes(base + ".gfc");
    const QByteArray ifr = ReadFileBytes(base + ".ifr");
    ASSERT_FALSE(lap.isEmpty());
    std::vector<uint8_t> image(lap.begin(), lap.end());
    // The settings block is the image's last 32,768 bytes; for this 327,680-byte example it starts
    // at offset 294,912.
    const size_t block = image.size() - 32768;
    // Rounds up to whole 128-byte units: a 200-byte file gives 2 units, which the timer sends as
    // 256 bytes.
    const auto units = [](const QByteArray& b) { return uint16_t((b.size() + 127) / 128); };
    image[block + 0x7F29] = 0x04; // g-force only on port 1
    image[block + 0x7F2A] = 0x40; // infrared box on port 2
    // Size words are stored high byte first: 0x7FD0 holds port 1's unit count and 0x7FD2 holds
    // port 2's.
    image[block + 0x7FD0] = uint8_t(units(gfc) >> 8);
    image[block + 0x7FD1] = uint8_t(units(gfc) & 0xFF);
    image[block + 0x7FD2] = uint8_t(units(ifr) >> 8);
    image[block + 0x7FD3] = uint8_t(units(ifr) & 0xFF);
    timer.SetImage(image);
    timer.SetAuxMemory(1, std::vector<uint8_t>(gfc.begin(), gfc.end()));
    timer.SetAuxMemory(2, std::vector<uint8_t>(ifr.begin(), ifr.end()));
    timer.SetReadMode(ReadMode::WaitForAll);

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_TRUE(Scratch(ReceivedLapName) == Bytes(image));
    // Each received memory must be the file rounded up to whole units, with the original bytes
    // first and only 0xFF in the padding.
    for (const auto& [name, file] : {std::pair{ReceivedGfcName, gfc}, std::pair{ReceivedInfraredName, ifr}}) {
        const QByteArray got = Scratch(name);
        ASSERT_EQ(got.size(), units(file) * 128) << name.toStdString();
        EXPECT_TRUE(got.left(file.size()) == file) << name.toStdString();
        EXPECT_EQ(got.mid(file.size()), QByteArray(got.size() - file.size(), char(0xFF)));
    }
    // One request goes to each port: 15 for the g-force memory on port 1 and 16 for the infrared
    // memory on port 2.
    EXPECT_EQ(Commands(), (std::vector<int>{-1, 1, 15, 16}));
    // The scratch paths are listed in fetch order: image first, then port 1's memory, then port
    // 2's.
    EXPECT_EQ(result.receivedFiles,
              (std::vector<QString>{store.PathOf(ReceivedLapName), store.PathOf(ReceivedGfcName),
                                    store.PathOf(ReceivedInfraredName)}));
    EXPECT_TRUE(Shown(QStringLiteral("Receiving data from G-Force sensor"), 73, 60));
    EXPECT_TRUE(Shown(QStringLiteral("Receiving data from Infrared box"), 73, 60));
}

// The driver's read waits for whole blocks; reads that give what is there now deliver short
// chunks. The image arrives whole either way; the settings block is the last block only
// when that block has exactly 32,768 bytes.
TEST_F(DownloadFixture, BothReadBehavioursGiveTheImage)
{
    struct Case
    {
        ReadMode mode;
        size_t size;
        std::vector<uint32_t> chunks;
        bool settings;
    };
    // Chunk lists are summed as far as the code shows. In the first Immediate case, 32,768 + 1,000
    // + 31,768 = 65,536 and a further 20,000 + 12,768 reach 98,304, so block edges realign. The
    // fifth case stops at 85,536, leaving 12,768 bytes at the end.
    const Case cases[] = {
        {ReadMode::WaitForAll, 98304, {}, true},
        {ReadMode::WaitForAll, 589824, {100, 64, 3000}, true}, // chunks gathered into whole blocks
        {ReadMode::WaitForAll, 2228224, {}, true},
        {ReadMode::Immediate, 327680, {32768, 1000, 31768, 20000, 12768}, true},
        {ReadMode::Immediate, 98304, {32768, 32768, 20000}, false}, // last block 12,768 bytes
        {ReadMode::Immediate, 98304, {512, 64, 32768, 17, 30000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " mode " << int(c.mode) << " chunks " << c.chunks.size());
        // A device and clock are built for each case, so the read modes and chunk queues of one
        // case cannot leak into the next.
        SimulatedLaptimer device;
        FakeClock fake;
        FakeTransferClock time(fake);
        device.SetTime(&time);
        device.SetReadMode(c.mode);
        device.SetReadChunks(c.chunks);
        // The image has a power valve (0x10) on port 1 with 2 units. Only port 1's 256-byte memory
        // is supplied, matching that size.
        const std::vector<uint8_t> image = SensorImage(c.size, 0x10, 0, 2, 0);
        device.SetImage(image);
        device.SetAuxMemory(1, Pattern(256, 7));
        LaptimerLink l(device);
        LaptimerDownload d(l, time, store, progress, status);

        const LaptimerDownloadResult result = d.Run();

        ASSERT_EQ(result.outcome, Outcome::Received);
        EXPECT_TRUE(Scratch(ReceivedLapName) == Bytes(image));
        EXPECT_EQ(result.settingsFound, c.settings);
        EXPECT_EQ(result.serialNo, c.settings ? 1234 : 0);
        // The power valve file exists only when the settings block was accepted; otherwise no
        // memory is requested at all.
        EXPECT_EQ(store.Exists(ReceivedPValveName), c.settings);
        if (c.settings) {
            EXPECT_TRUE(Scratch(ReceivedPValveName) == Bytes(Pattern(256, 7)));
        }
    }
}

TEST_F(DownloadFixture, StrayShortReadsAreDroppedAndNotCounted)
{
    const std::vector<uint8_t> image = MakeLinkTestImage(98304);
    timer.SetImage(image);
    // Without WaitForAll, the reads of 5 and 9 bytes are too short to keep. The 10 bytes read
    // between them are kept, as is every full 32,768-byte read.
    timer.SetReadChunks({5, 10, 9, 32768});

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, Outcome::Received);
    QByteArray expected = Bytes(image);
    // Removes bytes 15 to 23 (after 5 + 10 bytes) before bytes 0 to 4, so the first removal does
    // not shift the second one's offsets.
    expected.remove(15, 9); // the read of 9 bytes
    expected.remove(0, 5); // the read of 5 bytes
    EXPECT_TRUE(Scratch(ReceivedLapName) == expected);
    // 98,304 less the 5 and 9 dropped bytes gives 98,290.
    EXPECT_EQ(result.imageBytes, 98304u - 14);
    const QStringList counts = progress.Calls(QStringLiteral("caption \\d"));
    ASSERT_GE(counts.size(), 3);
    EXPECT_EQ(counts[0], QStringLiteral("caption 0 bytes"));
    EXPECT_EQ(counts[1], QStringLiteral("caption 10 bytes"));
    // The running count includes the kept 10 bytes but never the dropped ones: 0, then 10, then 10
    // + 32,768.
    EXPECT_EQ(counts[2], QStringLiteral("caption 32778 bytes"));
}

TEST_F(DownloadFixture, ScratchFilesOfAnEarlierDownloadAreDeletedFirst)
{
    // Every scratch name is seeded with stale content, so any leftover file would show up in
    // ScratchLeft.
    for (const QString& name : DownloadScratchNames)
        ASSERT_TRUE(WriteFileBytes(store.PathOf(name), QByteArray("earlier download")));
    // This timer has a lambda sensor with an empty memory: no "received.lmd" may remain.
    timer.SetImage(SensorImage(98304, 0x08, 0, 0, 0));

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_TRUE(Shown(QStringLiteral("Lambda sensor empty!"), 73, 60));
    // The stale lambda file must be gone even though the lambda memory was empty and nothing
    // replaced it.
    EXPECT_EQ(ScratchLeft(), QStringList{ReceivedLapName});
    EXPECT_EQ(Scratch(ReceivedLapName).size(), 98304);
}

TEST_F(DownloadFixture, SensorMemoriesByPortBitsAndSizeWords)
{
    struct Case
    {
        const char* what;
        uint8_t aux1, aux2;
        uint16_t units1, units2;
        std::vector<int> commands;
        std::vector<std::pair<QString, QByteArray>> files; // scratch file, expected bytes
        QStringList texts;
    };
    // Both ports get 40,000-byte memories, more than any case requests, so the size words alone
    // decide how much is read.
    const std::vector<uint8_t> port1 = Pattern(40000, 1), port2 = Pattern(40000, 2);
    const auto part = [](const std::vector<uint8_t>& memory, size_t n) {
        return QByteArray(reinterpret_cast<const char*>(memory.data()), qsizetype(n));
    };
    // Units convert at 128 bytes each; for example, 3 units on port 2 give part(port2, 384).
    const Case cases[] = {
        {"port 1 0xFF means none; power valve on port 2 with 3 units",
         0xFF,
         0x10,
         7,
         3,
         {-1, 1, 16},
         {{ReceivedPValveName, part(port2, 384)}},
         {"Receiving data from Power Valve sensor"}},
        {"power valve on both ports: port 2 replaces port 1",
         0x10,
         0x10,
         4,
         2,
         {-1, 1, 15, 16},
         {{ReceivedPValveName, part(port2, 256)}},
         {}},
        {"every sensor of port 1, in order",
         0x5C,
         0,
         1,
         0,
         {-1, 1, 15, 15, 15, 15},
         {{ReceivedGfcName, part(port1, 128)},
          {ReceivedPValveName, part(port1, 128)},
          {ReceivedInfraredName, part(port1, 128)},
          {ReceivedLambdaName, part(port1, 128)}},
         {"Receiving data from G-Force sensor", "Receiving data from Power Valve sensor",
          "Receiving data from Infrared box", "Receiving data from Lambda sensor"}},
        {"port 2 has no g-force sensor; lambda and infrared from port 2",
         0,
         0x4C,
         0,
         2,
         {-1, 1, 16, 16},
         {{ReceivedInfraredName, part(port2, 256)}, {ReceivedLambdaName, part(port2, 256)}},
         {}},
        {"empty memories of port 2 are reported, port 1 still fetched",
         0x08,
         0x50,
         1,
         0,
         {-1, 1, 15},
         {{ReceivedLambdaName, part(port1, 128)}},
         {"Power Valve sensor empty!", "Infrared box empty!"}},
        {"no sensors", 0, 0xFF, 9, 9, {-1, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedLaptimer device;
        device.SetImage(SensorImage(98304, c.aux1, c.aux2, c.units1, c.units2));
        device.SetAuxMemory(1, port1);
        device.SetAuxMemory(2, port2);
        device.SetReadMode(ReadMode::WaitForAll);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        LaptimerDownload d(l, tclock, store, progress, texts);

        const LaptimerDownloadResult result = d.Run();

        ASSERT_EQ(result.outcome, Outcome::Received);
        std::vector<int> commands;
        for (const auto& frame : device.Frames())
            commands.push_back(frame.kind == SimulatedLaptimer::FrameKind::Preamble ? -1 : frame.cmd);
        EXPECT_EQ(commands, c.commands);
        QStringList expectedLeft{ReceivedLapName};
        std::vector<QString> expectedReceived{store.PathOf(ReceivedLapName)};
        for (const auto& [name, bytes] : c.files) {
            EXPECT_TRUE(Scratch(name) == bytes) << name.toStdString();
            expectedLeft << name;
            expectedReceived.push_back(store.PathOf(name));
        }
        QStringList left = ScratchLeft();
        // Sorted because ScratchLeft's order is not what is compared; receivedFiles is checked in
        // fetch order separately.
        left.sort();
        expectedLeft.sort();
        EXPECT_EQ(left, expectedLeft);
        EXPECT_EQ(result.receivedFiles, expectedReceived);
        QStringList shown;
        for (const auto& e : texts.Entries())
            shown << e.text;
        for (const QString& text : c.texts)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        // A port byte of 0xFF is reported as 0; any other value comes back unchanged.
        EXPECT_EQ(result.receivedAUX, (c.aux1 == 0xFF ? 0 : c.aux1));
        EXPECT_EQ(result.receivedRECV2, (c.aux2 == 0xFF ? 0 : c.aux2));
    }
}

// The settings block is taken only from a last block of exactly 32,768 bytes holding one of
// the four model codes; otherwise no sensor memory is fetched and nothing says so, and the
// image is still received whole.
TEST_F(DownloadFixture, ImagesWithoutAUsableSettingsBlock)
{
    struct Case
    {
        const char* what;
        size_t size;
        uint16_t model;
    };
    const Case cases[] = {
        {"last block of 20,000 bytes", 65536 + 20000, 4937},
        {"unknown model code", 98304, 4936},
        {"model code 0", 327680, 0},
        {"shorter than a block", 20000, 4937},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The image is built at full block size at least, so SensorImage always gets room for a
        // settings block, then cut to the case's length.
        std::vector<uint8_t> image = SensorImage(std::max<size_t>(c.size, 32768), 0x14, 0x10, 2, 2);
        image.resize(c.size);
        // The model word is overwritten only when a 32,768-byte window exists at the end; the
        // 20,000-byte image has none to patch.
        if (c.size >= 32768) {
            image[c.size - 32768 + 0x7FA8] = uint8_t(c.model >> 8);
            image[c.size - 32768 + 0x7FA9] = uint8_t(c.model & 0xFF);
        }
        SimulatedLaptimer device(image);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        LaptimerDownload d(l, tclock, store, progress, texts);

        const LaptimerDownloadResult result = d.Run();

        ASSERT_EQ(result.outcome, Outcome::Received);
        EXPECT_TRUE(Scratch(ReceivedLapName) == Bytes(image));
        EXPECT_EQ(result.imageBytes, c.size);
        EXPECT_FALSE(result.settingsFound);
        EXPECT_EQ(result.serialNo, 0);
        EXPECT_EQ(result.SerialText(), QStringLiteral("0"));
        EXPECT_EQ(result.receivedAUX, 0);
        EXPECT_EQ(device.CommandFrames().size(), 1u); // the dump command only
        EXPECT_EQ(ScratchLeft(), QStringList{ReceivedLapName});
        ASSERT_FALSE(texts.Entries().empty());
        EXPECT_EQ(texts.Last().text, QStringLiteral("Transfer complete"));
        // The entry just before "Transfer complete" must not be a sensor message, proving no
        // sensor memory was announced.
        EXPECT_FALSE(texts.Entries()[texts.Entries().size() - 2].text.contains(QStringLiteral("sensor")));
    }
}

TEST_F(DownloadFixture, StreamStopsAtTheLargestImage)
{
    struct Case
    {
        size_t sent;
        bool cut;
    };
    // 2,228,224 bytes is 68 blocks. The other cases send one extra block or 100 extra bytes, both
    // of which must be cut off.
    for (const Case c : {Case{2228224, false}, Case{2228224 + 32768, true}, Case{2228224 + 100, true}}) {
        SCOPED_TRACE(c.sent);
        std::vector<uint8_t> image = MakeLinkTestImage(c.sent);
        // The end of the largest image carries a settings block too.
        if (c.sent != 2228224)
            std::copy_n(image.end() - 32768, 32768, image.begin() + 2228224 - 32768);
        SimulatedLaptimer device(image);
        device.SetReadMode(ReadMode::WaitForAll);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        LaptimerDownload d(l, tclock, store, progress, status);

        const LaptimerDownloadResult result = d.Run();

        ASSERT_EQ(result.outcome, Outcome::Received);
        EXPECT_EQ(result.imageBytes, 2228224u);
        EXPECT_EQ(result.imageCut, c.cut);
        EXPECT_TRUE(Scratch(ReceivedLapName) == Bytes(image).left(2228224));
        // A cut stream's settings are not trusted: no sensor memory is asked for.
        EXPECT_EQ(result.settingsFound, !c.cut);
        // An uncut stream sends the dump command and two memory requests; a cut one sends only the
        // dump command.
        EXPECT_EQ(device.CommandFrames().size(), c.cut ? 1u : 3u);
    }
}

TEST_F(DownloadFixture, ProgressOfTheImageAndOfTheSensorMemories)
{
    struct Case
    {
        size_t size;
        QStringList imagePercents; // after each block and after the empty read
    };
    // The expected image percents equal the blocks received as a share of 589,824 bytes (18
    // blocks), truncated. Three blocks give 16 for the 98,304-byte image, so the bar never reaches
    // 100 there.
    const Case cases[] = {
        {98304, {"5", "11", "16", "16"}},
        {589824,
         {"5", "11", "16", "22", "27", "33", "38", "44", "50", "55", "61", "66", "72", "77", "83", "88", "94", "100",
          "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A g-force sensor and a power valve on port 1, 640 bytes each, read in short chunks.
        SimulatedLaptimer device(SensorImage(c.size, 0x14, 0, 5, 0));
        std::vector<uint32_t> chunks(c.size / 32768, 32768);
        // After the image, 200 + 240 + 200 make up the first 640-byte memory and 300 + 340 the
        // second.
        chunks.insert(chunks.end(), {200, 240, 200, 300, 340});
        device.SetReadChunks(chunks);
        device.SetAuxMemory(1, Pattern(640, 3));
        device.SetTime(&tclock);
        LaptimerLink l(device);
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, store, bars, status);
        ASSERT_EQ(d.Run().outcome, Outcome::Received);

        // Each sensor memory starts at 0; the g-force bars stay at their last value, the
        // power valve's end at 100.
        QStringList expected = c.imagePercents;
        // G-force values: 200/640 is 31.25, shown as 31; 440/640 is 68.75, shown as 68; then 640
        // gives 100, repeated once.
        expected << "0"
                 << "31"
                 << "68"
                 << "100"
                 << "100";
        // Power valve values: 300/640 is 46.875, shown as 46, then 100 for the remaining entries.
        expected << "0"
                 << "46"
                 << "100"
                 << "100"
                 << "100";
        // Each expected value gets the "status% " prefix so it matches the recorded call text.
        expected.replaceInStrings(QRegularExpression("^"), QStringLiteral("status% "));
        EXPECT_EQ(bars.Calls(QStringLiteral("status% ")), expected);
        // The window's bar follows the status bar's.
        QStringList window = bars.Calls(QStringLiteral("window% "));
        window.replaceInStrings(QStringLiteral("window% "), QStringLiteral("status% "));
        EXPECT_EQ(window, expected);
    }
}

TEST_F(DownloadFixture, DisplayDuringAndAfterADownload)
{
    timer.SetImage(MakeLinkTestImage(98304, 0, 0));
    const LaptimerDownloadResult result = download.Run();
    ASSERT_EQ(result.outcome, Outcome::Received);
    const QStringList& calls = progress.calls;
    ASSERT_GE(calls.size(), 8);
    EXPECT_EQ(calls.mid(0, 5),
              (QStringList{"commands 0", "caption 0 bytes", "hint Number of bytes received", "y 0", "window show"}));
    EXPECT_TRUE(calls.indexOf("item show") > calls.indexOf("window show"));
    EXPECT_EQ(
        calls.mid(calls.size() - 6),
        (QStringList{"window hide", "caption ", "y 1", "hint X-axis value at cursor", "item hide", "commands 1"}));
    EXPECT_TRUE(calls.contains(QStringLiteral("caption 98304 bytes")));
    EXPECT_EQ(Texts().mid(0, 2), (QStringList{"Waiting for data. Please wait!", "Receiving data from Laptimer"}));
    EXPECT_TRUE(Shown(QStringLiteral("Waiting for data. Please wait!"), 73, 2));
    EXPECT_TRUE(Shown(QStringLiteral("Receiving data from Laptimer"), 73, 60));
    // The link's error box stays off for the whole download.
    EXPECT_FALSE(link.LinkShowErrors);
    // Both link flags stay false after the run, so the download leaves neither one switched on.
    EXPECT_FALSE(link.LinkFound);
    ExpectDisplayRestored();
}

// A received set is stored (the save-lap dialog, the open, the save) after "Transfer complete" with the progress
// window hidden, and only then does the common end give back the display and the commands.
TEST_F(DownloadFixture, TheCommonEndFollowsTheStoringOfAReceivedSet)
{
    timer.SetImage(MakeLinkTestImage(98304, 0, 0));
    int stored = 0;
    QStringList callsWhenStored;
    const LaptimerDownloadResult result = download.Run([&](const LaptimerDownloadResult& received) {
        ++stored;
        EXPECT_EQ(received.outcome, Outcome::Received);
        // The callback runs while the commands are still disabled and after "Transfer complete",
        // so storing cannot race a new command.
        EXPECT_FALSE(progress.commandsEnabled);
        EXPECT_EQ(Texts().last(), "Transfer complete");
        callsWhenStored = progress.calls;
    });
    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(callsWhenStored.last(), "window hide");
    // When the callback runs the window is already hidden, but the item and commands are restored
    // only afterwards by the common end.
    EXPECT_FALSE(callsWhenStored.contains("item hide"));
    EXPECT_EQ(progress.calls.last(), "commands 1");
    ExpectDisplayRestored();
    // Nothing received, nothing to store.
    timer.SetDeviceCount(0);
    download.Run([&](const LaptimerDownloadResult&) { ++stored; });
    EXPECT_EQ(stored, 1);
}

TEST_F(DownloadFixture, NoTimerAttached)
{
    timer.SetDeviceCount(0);
    const LaptimerDownloadResult result = download.Run();
    EXPECT_EQ(result.outcome, Outcome::NoLaptimer);
    EXPECT_TRUE(Shown(QStringLiteral("No Laptimer found"), 72, 5));
    // No frame at all is sent when no device is found, not even the preamble.
    EXPECT_TRUE(timer.Frames().empty());
    EXPECT_TRUE(ScratchLeft().isEmpty());
    EXPECT_TRUE(progress.commandsEnabled);
    ExpectDisplayRestored();
}

TEST(DownloadFiles, SaveBaseNameStripsOnlyTheFileNamesSuffix)
{
    // Only the last dot of the file name's own part is stripped. Dots in directories such as
    // "my.laps" stay, "Monza.LAP" loses ".LAP", and a trailing bare dot is dropped.
    const std::pair<QString, QString> cases[] = {
        {"/home/k/Laps/x.03.lap", "/home/k/Laps/x.03"},
        {"/home/k/Laps/Monza.lap", "/home/k/Laps/Monza"},
        {"/home/k/Laps/Monza", "/home/k/Laps/Monza"},
        {"/home/k/my.laps/Monza", "/home/k/my.laps/Monza"},
        {"/home/k/my.laps/Monza.2024.05.lap", "/home/k/my.laps/Monza.2024.05"},
        {"Monza.LAP", "Monza"},
        {"x.", "x"},
    };
    for (const auto& [chosen, base] : cases)
        EXPECT_EQ(DownloadSaveBaseName(chosen), base) << chosen.toStdString();
}

TEST(DownloadFiles, ReceivedScratchFilesCopyToTheSetMembers)
{
    const std::vector<QString> received = {"/s/received.lap", "/s/received.pwv", "/s/received.lmd"};
    // Each scratch file's suffix is appended to the chosen base, and input order is kept in the
    // resulting pairs.
    const auto copies = ReceivedFileCopies(received, QStringLiteral("/laps/x.03"));
    const std::vector<std::pair<QString, QString>> expected = {
        {"/s/received.lap", "/laps/x.03.lap"},
        {"/s/received.pwv", "/laps/x.03.pwv"},
        {"/s/received.lmd", "/laps/x.03.lmd"},
    };
    EXPECT_EQ(copies, expected);
}

} // namespace
