// The shipped languages against their glossaries (docs/languages.md): every entry that speaks of one of the sport's
// things (engine speed, power valve, split point, toe-in, snap cursor, smoothing, laptimer, track) names it by the
// language's one word for it, and no entry uses a word the glossary turned down because it says something else
// (toe-out for toe-in, a four-stroke's exhaust valve for the power valve, laps for engine speed).
#include "platform/IniFile.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString LanguageFolder = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/");

struct Entry
{
    QString section;
    QString key;
    QString value;
};

std::vector<Entry> Entries(const QString& ext)
{
    const IniFile file(LanguageFolder + QStringLiteral("Trelvik.") + ext);
    std::vector<Entry> all;
    for (const QString& section : file.ReadSections())
        for (const QString& key : file.ReadSection(section))
            all.push_back({section, key, file.ReadString(section, key, QString())});
    return all;
}

QRegularExpression Pattern(const char* pattern, bool ignoreCase = true)
{
    return QRegularExpression(QString::fromUtf8(pattern),
                              ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                         : QRegularExpression::NoPatternOption);
}

// A thing of the sport: the entries that speak of it (their key, the English text or a control's name, matches
// `subject`) and the word each language names it by.
struct Term
{
    const char* thing;
    QRegularExpression subject;
    QRegularExpression german;
    QRegularExpression danish;
    QRegularExpression italian;
};

const std::vector<Term>& Terms()
{
    static const std::vector<Term> terms = {
        // The subject is looked for in the key: "RPM" in capitals in the English texts and the names of the controls
        // that show engine speed (and the driver comparison's "Engine:" read-out, which is engine speed too); the
        // other things in the English texts (a control's name such as "TrackNameComboLabel" labels a field of the
        // track, not the track).
        {"engine speed", Pattern("RPM|^Engine:$", false), Pattern("Drehz|U/min"), Pattern("omdr"), Pattern("giri/min")},
        {"power valve", Pattern("PValve|Power ?V|P-Valve", false), Pattern("Auslasssteuerung"), Pattern("powerventil"),
         Pattern("valv(ola|\\.) (di )?potenza")},
        {"split point", Pattern("split ?point"), Pattern("Splitpunkt"), Pattern("splitpunkt"),
         Pattern("punt[oi] intertempo")},
        {"toe-in", Pattern("^ToeInEditLabel$", false), Pattern("^Vorspur"), Pattern("^Spidsning"),
         Pattern("^Convergenza")},
        // The panel holds one value whose sign says toe-in or toe-out: its title names both.
        {"toe-in and toe-out", Pattern("^ToePanel$", false), Pattern("^Vorspur/Nachspur$"),
         Pattern("^Spidsning/spredning$"), Pattern("^Convergenza/divergenza$")},
        // The gearing's two tooth counts: the sprocket on the engine and the one on the rear axle.
        {"engine sprocket", Pattern("^(GearingFrontComboLabel|Gearing front)$", false), Pattern("^Ritzel"), Pattern("^Motortandhjul"),
         Pattern("^Pignone")},
        {"rear sprocket", Pattern("^(GearingRearComboLabel|Gearing rear)$", false), Pattern("^Kettenrad"), Pattern("^Bagtandhjul"),
         Pattern("^Corona")},
        {"snap cursor", Pattern("snap"), Pattern("Einrast"), Pattern("Datamarkør"), Pattern("aggancia")},
        {"smoothing", Pattern("smooth"), Pattern("Glättung"), Pattern("Udjævning"), Pattern("livellamento")},
        {"laptimer", Pattern("\\blap ?timer\\b"), Pattern("Laptimer"), Pattern("laptimer"), Pattern("laptimer")},
        {"track", Pattern("\\btracks?\\b"), Pattern("Strecke"), Pattern("bane"), Pattern("pista|piste")},
        // The kart sheet's own caption, which also captions its messages.
        {"setup sheet", Pattern("^Setup$", false), Pattern("^Setup$"), Pattern("^Opsætning$"), Pattern("^Setup$")},
    };
    return terms;
}

// Words each language turned down: each says another thing than the one it stood for.
struct Forbidden
{
    const char* ext;
    QRegularExpression word;
    const char* why;
};

const std::vector<Forbidden>& ForbiddenWords()
{
    static const std::vector<Forbidden> words = {
        {"DAN", Pattern("^Spredning"), "toe-out, where toe-in is meant (spidsning)"},
        {"DAN", Pattern("udstødningsventil"), "a four-stroke's exhaust valve, not the power valve"},
        {"DAN", Pattern("fastgør"), "to fasten, not the snap cursor"},
        {"DAN", Pattern("mellemtidspunkt"), "a second word for the split point"},
        {"DAN", Pattern("^Split-guide"), "the wizard sets split points: a second name for the split point wizard"},
        {"DAN", Pattern("\\bomg\\.(\\\\r|[^a-zæøå])*temp"), "\"omg.\" stands for the lap (omgang) in the same tables"},
        {"DAN", Pattern("setup(fil|data|ark|mappe)|kartsetup|(?<!\\[)\\bsetup\\b(?!\\])"),
         "a second word for the setup (opsætning)"},
        {"ITA", Pattern("valvola di scarico"), "a four-stroke's exhaust valve, not the power valve"},
        {"ITA", Pattern("smussatura"), "chamfering, not smoothing"},
        {"ITA", Pattern("punt[oi] intermed"), "a second word for the split point"},
        {"ITA", Pattern("cronometro"), "a stopwatch, a second word for the laptimer"},
        {"ITA", Pattern("tracciato"), "a second word for the track"},
        {"ITA", Pattern("giri motore"), "a second word for engine speed (giri/min)"},
        {"ITA", Pattern("\\bfoglio\\b"), "a second word for the setup sheet (scheda)"},
        {"DE", Pattern("Zwischenzeitpunkt"), "a second word for the split point"},
        {"DE", Pattern("Setup(datei|daten|blatt)"), "the setup words are hyphenated (Setup-Datei)"},
        {"DE", Pattern("Strecken-Manager"), "a second word for the track manager (Streckenverwaltung)"},
        {"DE", Pattern("Power-Valve"), "a second word for the power valve"},
        {"DE", Pattern("^Split-Assistent"), "the wizard sets split points: a second name for the split point wizard"},
    };
    return words;
}

const QRegularExpression& WordOf(const Term& term, const QString& ext)
{
    return ext == QLatin1String("DE") ? term.german : ext == QLatin1String("DAN") ? term.danish : term.italian;
}

// What is wrong with the entry `key` = `value` of language `ext`: each glossary thing it speaks of without the
// language's word, and each turned-down word it uses.
QStringList Faults(const QString& ext, const QString& key, const QString& value)
{
    QStringList faults;
    for (const Term& term : Terms())
        if (key.contains(term.subject) && !value.contains(WordOf(term, ext)))
            faults << QStringLiteral("speaks of the ") + QString::fromLatin1(term.thing)
                    + QStringLiteral(" without its word");
    for (const Forbidden& word : ForbiddenWords())
        if (ext == QLatin1String(word.ext) && value.contains(word.word))
            faults << QString::fromUtf8(word.why);
    return faults;
}

// "Section/key = value (faults)" of every entry of `ext` with a fault.
QStringList FaultyEntries(const QString& ext)
{
    QStringList found;
    for (const Entry& entry : Entries(ext)) {
        const QStringList faults = Faults(ext, entry.key, entry.value);
        if (!faults.isEmpty())
            found << QStringLiteral("%1/%2 = %3 (%4)")
                         .arg(entry.section, entry.key, entry.value, faults.join(QStringLiteral("; ")));
    }
    return found;
}

class LanguageGlossaryTest : public ::testing::TestWithParam<const char*>
{};

} // namespace

TEST_P(LanguageGlossaryTest, EveryEntryUsesTheGlossaryWords)
{
    const QString ext = QString::fromLatin1(GetParam());
    ASSERT_GT(Entries(ext).size(), 1000u) << "Trelvik." << GetParam() << " was not read whole";
    const QStringList found = FaultyEntries(ext);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " entries:\n" << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LanguageGlossaryTest, ::testing::Values("DE", "DAN", "ITA"));

// The checks themselves: an entry that names engine speed by the word for laps, the power valve by the exhaust valve
// or toe-in by toe-out is caught, and the glossary words pass.
TEST(LanguageGlossaryRules, CatchTheWordsThatMislead)
{
    struct Case
    {
        const char* ext;
        const char* key;
        const char* value;
        bool passes;
    };
    const Case cases[] = {
        {"ITA", "SetupLastRPMLabelCaption", "Giri max.:", false},
        {"ITA", "SetupLastRPMLabelCaption", "Giri/min max.:", true},
        {"ITA", "SetupLapsLabelCaption", "Giri:", true},
        {"ITA", "PValveToolBtn", "Valvola di scarico", false},
        {"ITA", "Power Valve", "Valvola di potenza", true},
        {"DAN", "ToeInEditLabel", "Spredning [mm]:", false},
        {"DAN", "ToeInEditLabel", "Spidsning [mm]:", true},
        {"DAN", "GraphSnapPopup", "Fastgør", false},
        {"DAN", "Split point no. %1:", "Mellemtidspunkt nr. %1:", false},
        {"DE", "Setup", "Einstellungen", false},
        {"DE", "Split point no. %1:", "Splitpunkt Nr. %1:", true},
        {"ITA", "ToePanel", "Convergenza", false},
        {"ITA", "ToePanel", "Convergenza/divergenza", true},
        {"DAN", "Amb.\\rTemp", "Omg.\\rtemp", false},
        {"DAN", "Temp Ambient", "Omg.-temp.", false},
        {"DAN", "Lap\\rno.", "Omg.\\rnr.", true},
        {"DAN", "Amb.\\rTemp", "Omgiv.\\rtemp", true},
        {"ITA", "NoSetupLabel", "niente di questo foglio", false},
        {"DE", "SplitWizardToolBtn", "Split-Assistent", false},
        {"DAN", "GearingRearComboLabel", "Bag:", false},
        {"DAN", "GearingRearComboLabel", "Bagtandhjul:", true},
        {"DE", "GearingFrontComboLabel", "Motor:", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faults(QString::fromLatin1(c.ext), QString::fromUtf8(c.key), QString::fromUtf8(c.value)).isEmpty(),
                  c.passes)
            << c.ext << " " << c.key << " = " << c.value;
}
