// The shipped languages against their glossaries (docs/languages.md): every entry that speaks of one of the sport's
// things (engine speed, power valve, split point, toe-in, camber, caster, track width, run, ambient temperature, snap
// cursor, smoothing, laptimer, track) names it by the language's one word for it, wherever it stands (the setup
// sheet, the setup report, the setup comparison, the tables), and no entry uses a word the glossary turned down
// because it says something else (toe-out for toe-in, a four-stroke's exhaust valve for the power valve, laps for
// engine speed, a race heat for a run).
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

// A thing of the sport: the entries that speak of it (their key, the English text or a control's name, or
// "section/key" for a window's caption and headings, matches `subject`) and the word each language names it by.
struct Term
{
    const char* thing;
    QRegularExpression subject;
    QRegularExpression german;
    QRegularExpression danish;
    QRegularExpression italian;
};

// The entries that name toe-in: the setup sheet's field and the setup report's label.
const QRegularExpression& ToeInSubject()
{
    static const QRegularExpression subject = Pattern("^ToeInEditLabel$|^Toe-in$", false);
    return subject;
}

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
        // The split point wizard by every name it goes by: its command, its caption and its pages' headings.
        {"split point",
         Pattern("split ?point|^SplitWizardToolBtn$|^SplitWizardForm/(Caption|WelcomeHeading|UpdateHeading)$"),
         Pattern("Splitpunkt"), Pattern("splitpunkt"), Pattern("punt[oi] intertempo")},
        {"toe-in", ToeInSubject(), Pattern("^Vorspur"), Pattern("^Spidsning"), Pattern("^Convergenza")},
        // The panel holds one value whose sign says toe-in or toe-out: its title names both.
        {"toe-in and toe-out", Pattern("^ToePanel$", false), Pattern("^Vorspur/Nachspur$"),
         Pattern("^Spidsning/spredning$"), Pattern("^Convergenza/divergenza$")},
        // The sheet's "Caster & Camber" panel (which the setup comparison names too) and the camber pictures' tip.
        {"camber", Pattern("camber|^CasterPanel$"), Pattern("Sturz"), Pattern("camber"), Pattern("campanatura")},
        {"caster", Pattern("caster"), Pattern("Nachlauf"), Pattern("caster"), Pattern("incidenza")},
        // The kart's track width: the sheet's panel (and the comparison's group) and the setup report's label. The
        // track manager's "Track Width" is the width of the drawn track line.
        {"track width", Pattern("^WidthPanel$|^Rear track width$"), Pattern("Spurweite"), Pattern("sporvidde"),
         Pattern("carreggiata")},
        // A run of laps between two stops (not the verb: "its laps run past the end").
        {"run", Pattern("(?<!laps )\\bruns?\\b"), Pattern("L[aä]uf"), Pattern("\\btur(e|en)?\\b"),
         Pattern("\\bturn[oi]\\b")},
        // The ambient temperature: one word; a two-line column heading may shorten its first half.
        {"ambient temperature", Pattern("ambient|^Amb\\.|^TempEnvToolBtn$"), Pattern("^Umgebungstemp|^Umgeb\\.\\\\[rn]"),
         Pattern("^Omgivelsestemp|^Omgiv\\.\\\\[rn]"), Pattern("ambiente|amb\\.")},
        // The front of the kart on the setup sheet's front page, its labels and the report's heading ("for" alone
        // reads "for" or "in front of").
        {"front", Pattern("^(Front|FrontPage)$|^F(RimsType|HeightPos|TorsionPos|HubsSize|HubsType|TireLeft|TireRight"
                          "|LTemp|RTemp)ComboLabel$", false),
         Pattern("\\bvorne\\b"), Pattern("\\bforan\\b"), Pattern("\\bant(eriore|\\.)")},
        {"seat under chassis", Pattern("^(SeatUnderChassisComboLabel|Seat under chassis)$", false),
         Pattern("unter Chassis"), Pattern("under chassis"), Pattern("sotto telaio")},
        {"ignition advance", Pattern("^(IgnitionComboLabel|Ignition)$", false), Pattern("Zündzeitpunkt"),
         Pattern("^Fortænding"), Pattern("^Anticipo")},
        // The timer's date of manufacture (not the product).
        {"date of manufacture", Pattern("^(SetupManuDateLabelCaption|Manufactured:)$", false), Pattern("^Hergestellt"),
         Pattern("^Fremstillet"), Pattern("^Data di produzione")},
        // The gearing's two tooth counts: the sprocket on the engine and the one on the rear axle.
        {"engine sprocket", Pattern("^(GearingFrontComboLabel|Gearing front)$", false), Pattern("^Ritzel"), Pattern("^Motortandhjul"),
         Pattern("^Pignone")},
        {"rear sprocket", Pattern("^(GearingRearComboLabel|Gearing rear)$", false), Pattern("^Kettenrad"), Pattern("^Bagtandhjul"),
         Pattern("^Corona")},
        {"snap cursor", Pattern("snap"), Pattern("Einrast"), Pattern("Datamarkør"), Pattern("aggancia")},
        {"smoothing", Pattern("smooth"), Pattern("Glättung"), Pattern("Udjævning"), Pattern("livellamento")},
        {"laptimer", Pattern("\\blap ?timer\\b"), Pattern("Laptimer"), Pattern("laptimer"), Pattern("laptimer")},
        {"track", Pattern("\\btracks?\\b(?! width)"), Pattern("Strecke"), Pattern("bane"), Pattern("pista|piste")},
        // The kart sheet's own caption, which also captions its messages.
        {"setup sheet", Pattern("^Setup$", false), Pattern("^Setup$"), Pattern("^Opsætning$"), Pattern("^Setup$")},
    };
    return terms;
}

// A word that says the opposite of the thing an entry speaks of: toe-out where toe-in is meant sets the wrong sign.
// Whole words only, so that the toe panel's "Vorspur/Nachspur" (another subject) and the caster's "Nachlauf" pass.
struct Opposite
{
    const char* ext;
    const QRegularExpression& subject;
    QRegularExpression word;
    const char* why;
};

const std::vector<Opposite>& Opposites()
{
    static const std::vector<Opposite> opposites = {
        {"DE", ToeInSubject(), Pattern("\\bNachspur\\b"), "toe-out, where toe-in is meant (Vorspur)"},
        {"DAN", ToeInSubject(), Pattern("\\bspredning\\b"), "toe-out, where toe-in is meant (spidsning)"},
        {"ITA", ToeInSubject(), Pattern("\\bdivergenza\\b"), "toe-out, where toe-in is meant (convergenza)"},
    };
    return opposites;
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
        // (The setup database's table "setup" is a name, as is a template section "[setup]".)
        {"DAN", Pattern("setup(fil|data|ark|mappe)|kartsetup|(?<![\\[\"])\\bsetup\\b(?![\\]\"])"),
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
        {"DAN", Pattern("\\bheats?\\b"), "a race heat, not a run of laps on a practice day (tur)"},
        {"ITA", Pattern("\\bmanche\\b"), "a race heat, not a run of laps on a practice day (turno)"},
        {"ITA", Pattern("assistente intertempi"), "the wizard sets split points: a second name for the split point wizard"},
        {"DAN", Pattern("træning"), "a second word for the session (session)"},
        {"DAN", Pattern("\\bu\\. chassis"), "\"u.\" reads \"uden\" (without): under"},
        {"DE", Pattern("\\bu\\. Chassis"), "\"u.\" reads \"und\" (and): unter"},
        {"DAN", Pattern("Sølv layout"), "Danish writes the compound as one word (Sølvlayout)"},
        {"ITA", Pattern("[a-z.]/giri/min"), "a slash between two channels reads \"per\": a dash names a chart of one against the other"},
    };
    return words;
}

const QRegularExpression& WordOf(const Term& term, const QString& ext)
{
    return ext == QLatin1String("DE") ? term.german : ext == QLatin1String("DAN") ? term.danish : term.italian;
}

// What is wrong with the entry `key` = `value` of the section `section` of language `ext`: each glossary thing it
// speaks of without the language's word, each word it uses that says the opposite, and each turned-down word.
QStringList Faults(const QString& ext, const QString& section, const QString& key, const QString& value)
{
    const QString where = section + QLatin1Char('/') + key;
    const auto speaksOf = [&](const QRegularExpression& subject) {
        return key.contains(subject) || where.contains(subject);
    };
    QStringList faults;
    for (const Term& term : Terms())
        if (speaksOf(term.subject) && !value.contains(WordOf(term, ext)))
            faults << QStringLiteral("speaks of the ") + QString::fromLatin1(term.thing)
                    + QStringLiteral(" without its word");
    for (const Opposite& opposite : Opposites())
        if (ext == QLatin1String(opposite.ext) && speaksOf(opposite.subject) && value.contains(opposite.word))
            faults << QString::fromUtf8(opposite.why);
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
        const QStringList faults = Faults(ext, entry.section, entry.key, entry.value);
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

// The checks themselves: an entry that names engine speed by the word for laps, the power valve by the exhaust valve,
// toe-in by toe-out (on the sheet or in the report), the caster by the camber or a run by a race heat is caught, the
// split point wizard is caught by each of its names, and the glossary words pass.
TEST(LanguageGlossaryRules, CatchTheWordsThatMislead)
{
    struct Case
    {
        const char* ext;
        const char* key;
        const char* value;
        bool passes;
        const char* section = "Messages";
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
        // Toe-in in the setup report, and toe-out words as whole words only.
        {"ITA", "Toe-in", "Divergenza", false},
        {"ITA", "Toe-in", "Convergenza divergenza", false},
        {"DE", "Toe-in", "Vorspur, nicht Nachspur", false},
        {"DE", "Toe-in", "Vorspur", true},
        {"DE", "ToePanel", "Vorspur/Nachspur", true, "SetupForm"},
        {"DAN", "ToeInEditLabel", "Spidsning (spredning) [mm]:", false, "SetupForm"},
        // Camber and caster, on the sheet, in the report and in the comparison.
        {"DE", "Caster top", "Nachlauf oben", true},
        {"DE", "Caster top", "Sturz oben", false},
        {"ITA", "Caster bottom", "Campanatura sotto", false},
        {"ITA", "CasterPanel", "Incidenza && campanatura", true, "SetupForm"},
        {"ITA", "CasterPanel", "Incidenza", false, "SetupForm"},
        {"DAN", "Click to change the camber", "Klik for at ændre caster", false},
        // The kart's track width, which the track manager's slider ("Width") is not.
        {"ITA", "Rear track width", "Larghezza", false},
        {"DAN", "Rear track width", "Sporvidde bag", true},
        {"DE", "Track Width", "Streckenbreite", true},
        // A run of laps, never a race heat; the verb "run" is no subject.
        {"DAN", "All runs", "Alle heats", false},
        {"DAN", "Run\\rno.", "Tur\\rnr.", true},
        {"ITA", "RUN #", "MANCHE #", false},
        {"ITA", "Current Run", "Turno attuale", true},
        {"DE", "It is cut short: its laps run past the end of the file.", "Sie ist abgeschnitten.", true},
        // The ambient temperature: one word, its short form only in a two-line heading.
        {"DAN", "Ambient", "Omgivelser", false},
        {"DE", "Ambient", "Umgebung", false},
        {"DAN", "Temp Ambient", "Omgiv.-temp.", false},
        {"DAN", "Temp Ambient", "Omgivelsestemp.", true},
        // The split point wizard by each of its names.
        {"ITA", "SplitWizardToolBtn", "Assistente intertempi", false, "MainForm"},
        {"ITA", "Caption", "Assistente intertempi", false, "SplitWizardForm"},
        {"ITA", "UpdateHeading", "<b>Completa l'assistente punti intertempo</b>", true, "SplitWizardForm"},
        {"DAN", "WelcomeHeading", "<b>Split-guide</b>", false, "SplitWizardForm"},
        {"DAN", "Caption", "Kanalopsætning", true, "ChannelSetupDialog"},
        {"DAN", "The database \"%1\" has no table \"setup\".", "Databasen \"%1\" har ingen tabel \"setup\".", true},
        {"DAN", "Setup file", "Setup-fil", false},
        // The front of the kart, the seat under the chassis, the ignition advance and the date of manufacture.
        {"DAN", "FTireLeftComboLabel", "Venstre for:", false, "SetupForm"},
        {"DAN", "FrontPage", "Foran", true, "SetupForm"},
        {"DAN", "Seat under chassis", "Sæde u. chassis", false},
        {"DE", "SeatUnderChassisComboLabel", "Sitz u. Chassis:", false, "SetupForm"},
        {"DAN", "Ignition", "Tænding", false},
        {"ITA", "SetupManuDateLabelCaption", "Prodotto:", false, "SetupForm"},
        {"ITA", "SpeedRPMToolBtn", "Vel./giri/min", false, "MainForm"},
        {"ITA", "Speed vs RPM Graph", "Grafico velocità-giri/min", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faults(QString::fromLatin1(c.ext), QString::fromLatin1(c.section), QString::fromUtf8(c.key),
                         QString::fromUtf8(c.value))
                      .isEmpty(),
                  c.passes)
            << c.ext << " " << c.section << "/" << c.key << " = " << c.value;
}
