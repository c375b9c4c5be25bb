// Benchmarks of the INI file (reading every key of a large file, writing it back) and of the language switch.
#include "BenchChecks.h"
#include "app/Localizer.h"
#include "platform/IniFile.h"

#include <benchmark/benchmark.h>

namespace {

// A settings file of `keys` keys, forty to a section, with Windows line ends and a few special characters.
QByteArray SettingsText(int keys)
{
    QByteArray text = "; written by hand\r\n";
    for (int k = 0; k < keys; ++k) {
        if (k % 40 == 0)
            text += "\r\n[Section" + QByteArray::number(k / 40) + "]\r\n";
        text += "Key" + QByteArray::number(k) + "=Value \xB0 \xD8 \x80 " + QByteArray::number(k * 7) + "\r\n";
    }
    return text;
}

// Loading the file and reading every key of every section by name, as the localiser reads a language file.
void BM_IniReadEveryKey(benchmark::State& state)
{
    const QByteArray text = SettingsText(int(state.range(0)));
    qsizetype keys = 0;
    for (auto _ : state) {
        IniFile ini{QString()};
        ini.LoadFromBytes(text);
        qsizetype total = 0;
        keys = 0;
        for (const QString& section : ini.ReadSections())
            for (const QString& key : ini.ReadSection(section)) {
                total += ini.ReadString(section, key, QString()).size();
                ++keys;
            }
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
    RequireWork(state, keys == state.range(0), "not every key of the file was read");
}
BENCHMARK(BM_IniReadEveryKey)->Arg(256)->Arg(1024)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// Changing every key of the file one at a time, then the text it would be written as.
void BM_IniWriteEveryKey(benchmark::State& state)
{
    const int keys = int(state.range(0));
    const QByteArray text = SettingsText(keys);
    QByteArray written;
    for (auto _ : state) {
        IniFile ini{QString()};
        ini.LoadFromBytes(text);
        for (int k = 0; k < keys; ++k)
            ini.WriteInteger(QStringLiteral("Section%1").arg(k / 40), QStringLiteral("Key%1").arg(k), k);
        written = ini.ToBytes();
        benchmark::DoNotOptimize(written);
    }
    RequireWork(state, written.contains("\r\nKey" + QByteArray::number(keys - 1) + "=" + QByteArray::number(keys - 1)),
                "the keys were not written");
}
BENCHMARK(BM_IniWriteEveryKey)->Arg(4000)->Unit(benchmark::kMillisecond);

// Switching the localiser to the shipped German file. A fresh localiser reads the file; one that has switched to it
// before (as the start does three times) switches again.
void BM_LocalizerFirstSwitchToGerman(benchmark::State& state)
{
    for (auto _ : state) {
        Localizer localizer;
        localizer.Start(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language"));
        if (!localizer.SwitchToExt(QStringLiteral("DE")))
            state.SkipWithError("the German language file does not load");
    }
}
BENCHMARK(BM_LocalizerFirstSwitchToGerman)->Unit(benchmark::kMillisecond);

void BM_LocalizerSwitchBackToGerman(benchmark::State& state)
{
    Localizer localizer;
    localizer.Start(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language"));
    for (auto _ : state) {
        localizer.SwitchToExt(QStringLiteral("NTV"));
        if (!localizer.SwitchToExt(QStringLiteral("DE")))
            state.SkipWithError("the German language file does not load");
    }
}
BENCHMARK(BM_LocalizerSwitchBackToGerman)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
