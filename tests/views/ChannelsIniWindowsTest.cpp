// "Channels.ini" written on Windows (Windows-1252, CR LF, special characters) read and stored again byte for byte, and
// stored as UTF-8 once it holds a text Windows-1252 cannot.
#include "platform/IniFile.h"
#include "support/TestFiles.h"
#include "views/ChannelSetup.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

class ChannelsIniWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windows = ReadFileBytes(QStringLiteral(TRELVIK_TEST_DATA_DIR "/windows/Channels.ini"));
        ASSERT_FALSE(windows.isEmpty());
        path = dir.filePath("Channels.ini");
        ASSERT_TRUE(WriteFileBytes(path, windows));
        setup.Read(path, QStringLiteral("Blue"));
    }

    QTemporaryDir dir;
    QByteArray windows;
    QString path;
    ChannelSetup setup;
};

TEST_F(ChannelsIniWindows, StoresBackByteForByte)
{
    EXPECT_EQ(setup.At(0).ShortName,
              Utf8("Temp \xC2\xB0"
                   "C"));
    EXPECT_EQ(setup.At(0).Description, Utf8("Vandtemperatur \xC3\x98"));
    EXPECT_EQ(setup.At(1).Description, Utf8("\xE2\x82\xAC pr. omgang"));
    QString error;
    ASSERT_TRUE(setup.Write(path, QStringLiteral("Blue"), &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), windows);
}

TEST_F(ChannelsIniWindows, ATextWindows1252CannotHoldMakesTheFileUtf8WithNothingLost)
{
    setup.At(1).Description = Utf8("\xC4\x80 \xE2\x9C\x93 \xC2\xB0");
    QString error;
    ASSERT_TRUE(setup.Write(path, QStringLiteral("Blue"), &error)) << error.toStdString();
    const QByteArray bytes = ReadFileBytes(path);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    ASSERT_FALSE(utf8.hasError());
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')); // the file's line ends stay
    EXPECT_EQ(IniFile(path).ToBytes(), bytes);

    ChannelSetup again;
    again.Read(path, QStringLiteral("Blue"));
    EXPECT_EQ(again.At(0).ShortName,
              Utf8("Temp \xC2\xB0"
                   "C"));
    EXPECT_EQ(again.At(0).Description, Utf8("Vandtemperatur \xC3\x98"));
    EXPECT_EQ(again.At(1).Description, Utf8("\xC4\x80 \xE2\x9C\x93 \xC2\xB0"));

    // The text gone, the file is Windows-1252 again: the bytes it was read from.
    again.At(1).Description = Utf8("\xE2\x82\xAC pr. omgang");
    ASSERT_TRUE(again.Write(path, QStringLiteral("Blue"), &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), windows);
}

} // namespace
