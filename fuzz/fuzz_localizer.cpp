// libFuzzer target: arbitrary bytes as a language file, switched to and given to a window. A refused file leaves
// the built-in texts in force and is never written; a read one gives texts whose placeholders match the code's.
// Covers: src/app/Localizer.cpp
// Fuzz options: -max_len=4096
#include "FuzzRequire.h"
#include "app/Localizer.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const QString kExtension = QStringLiteral("TST");

QString Folder()
{
    static const QString folder = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/trelvik-fuzz-language-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// A window named after a section of the file, with a label and a button named after its first keys.
void Retranslate(const Localizer& localizer, const QString& section, const QStringList& keys)
{
    QWidget window;
    window.setObjectName(section);
    window.setWindowTitle(QStringLiteral("built in"));
    auto* label = new QLabel(QStringLiteral("label"), &window);
    label->setObjectName(keys.value(0, QStringLiteral("Label1")));
    auto* button = new QPushButton(QStringLiteral("button"), &window);
    button->setObjectName(keys.value(1, QStringLiteral("Button1")));
    auto* data = new QLabel(QStringLiteral("a value"), &window);
    data->setObjectName(keys.value(2, QStringLiteral("Value1")));
    data->setProperty(Localizer::DataTextProperty, true);
    localizer.Retranslate(&window);
    const QStringList sections = localizer.SectionsOf(&window);
    FuzzRequire(window.windowTitle() == localizer.Text(sections.front(), QStringLiteral("Caption"), "built in"),
                "the caption is the file's or the built-in one");
    FuzzRequire(data->text() == QStringLiteral("a value"), "a control that shows data keeps its text");
    const QString given = localizer.ControlText(sections, label);
    FuzzRequire(label->text() == (given.isEmpty() ? QStringLiteral("label") : given),
                "a label shows the file's text or its own");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Localizer localizer;
    localizer.SetFolder(Folder());
    localizer.Start(Folder());
    const QString file = localizer.LanguageFile(kExtension);
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(input);
    }
    const QString english = QStringLiteral("Lap %1 of %2");
    const bool switched = localizer.SwitchToExt(kExtension);
    if (!switched) {
        FuzzRequire(localizer.CurrentExt() == Localizer::BuiltInExtension(), "a file not read leaves the built-in texts");
        FuzzRequire(localizer.Text(QStringLiteral("MainForm"), QStringLiteral("Caption"), "x") == QStringLiteral("x")
                        && localizer.Message(english).isEmpty(),
                    "without a language every text is the built-in one");
    } else {
        FuzzRequire(localizer.CurrentExt() == kExtension && localizer.Refusal(kExtension).isEmpty(),
                    "a read file is in force and not refused");
    }
    // Switching again to unchanged bytes gives the same answer (the file is read once).
    FuzzRequire(localizer.SwitchToExt(kExtension) == switched, "a second switch answers alike");

    // Every text the file gives fits the code's template: the placeholders match, or the built-in text stands.
    IniFile ini{QString()};
    ini.LoadFromBytes(input);
    int asked = 0;
    for (const QString& section : ini.ReadSections()) {
        const QStringList keys = ini.ReadSection(section);
        for (const QString& key : keys) {
            if (++asked > 64)
                break;
            const QString built = QStringLiteral("%1 and %2");
            FuzzRequire(Localizer::SamePlaceholders(localizer.Template(section, key, built), built),
                        "a template keeps the code's placeholders");
            const QString message = localizer.Message(key);
            FuzzRequire(message.isEmpty() || Localizer::SamePlaceholders(message, key),
                        "a message keeps its template's placeholders");
        }
        if (asked > 64)
            break;
        Retranslate(localizer, section, keys);
    }
    const QString message = localizer.Message(english);
    FuzzRequire(message.isEmpty() || Localizer::SamePlaceholders(message, english), "a message keeps its placeholders");
    (void)localizer.MessageInEachLanguage(english);

    // Back to the built-in language: every text is the code's again.
    FuzzRequire(localizer.SwitchToExt(Localizer::BuiltInExtension()), "the built-in language is always there");
    FuzzRequire(localizer.Message(english).isEmpty(), "the built-in language has no message texts");

    QFile in(file);
    FuzzRequire(in.open(QIODevice::ReadOnly) && in.readAll() == input, "a language file is never written");
    return 0;
}
