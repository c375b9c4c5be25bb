// Seeded mutation test of the language files: every damaged form of a valid file is refused with its reason, leaving
// the language in force, or read soundly; none is ever written.
#include "app/Localizer.h"
#include "platform/IniFile.h"
#include "support/DamagedFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kValid = "[TestForm]\r\n"
                          "Caption=Pr\xFC"
                          "fung\r\n"
                          "OkBtn=Gut\r\n"
                          "[Messages]\r\n"
                          "Lap %1 of %2=Runde %1 von %2\r\n"
                          "Saved to %1=Gespeichert in %1\r\n";

TEST(LocalizerMutation, EveryDamagedLanguageFileIsRefusedWholeOrReadSoundly)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // A language in force before each damaged file is tried: a refused file must leave it.
    ASSERT_TRUE(WriteFileBytes(folder.filePath("Trelvik.DAN"), "[TestForm]\r\nOkBtn=Godt\r\n"));
    const QString damaged = folder.filePath("Trelvik.TST");
    for (const DamagedFile& file : DamagedVariants(kValid, 20261213, IniFile::kMaxFileSize)) {
        SCOPED_TRACE(file.what.toStdString());
        ASSERT_TRUE(WriteFileBytes(damaged, file.bytes));
        {
            Localizer localizer;
            localizer.Start(dir.path());
            ASSERT_TRUE(localizer.SwitchToExt("DAN"));
            const bool read = localizer.SwitchToExt("TST");
            const QString refusal = localizer.Refusal("TST");
            if (!read) {
                EXPECT_EQ(localizer.CurrentExt(), "DAN");
                EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), "Godt");
                const bool mustRefuse = file.what.startsWith("NUL") || file.what == "huge"
                    || file.what.startsWith("UTF-16 cut") || file.what.startsWith("UTF-16 LE without");
                if (mustRefuse)
                    EXPECT_FALSE(refusal.isEmpty());
            } else {
                // Read soundly: the texts are the file's as the INI reader gives them, and a message keeps the
                // placeholders its template has.
                EXPECT_TRUE(refusal.isEmpty());
                EXPECT_EQ(localizer.CurrentExt(), "TST");
                IniFile ini{QString()};
                ASSERT_TRUE(ini.LoadFromBytes(file.bytes));
                EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"),
                          ini.ReadString("TestForm", "OkBtn", QString()).isEmpty()
                              ? QStringLiteral("OK")
                              : ini.ReadString("TestForm", "OkBtn", QString()));
                for (const QString english : {"Lap %1 of %2", "Saved to %1"}) {
                    const QString text = localizer.Message(english);
                    EXPECT_TRUE(text.isEmpty() || Localizer::SamePlaceholders(text, english)) << text.toStdString();
                }
            }
            if (file.what.startsWith("UTF-16") && file.what.contains("with BOM")) {
                EXPECT_TRUE(read);
                EXPECT_EQ(localizer.Text("TestForm", "Caption", "x"), QString::fromUtf8("Pr\u00fcfung"));
                EXPECT_EQ(localizer.Message("Saved to %1"), "Gespeichert in %1");
            }
            ASSERT_TRUE(localizer.SwitchToExt("NTV"));
        }
        // Neither reading, switching away nor closing writes a language file.
        EXPECT_EQ(ReadFileBytes(damaged), file.bytes);
    }
}

} // namespace
