// Tests of the user manual shipped in data/Help: every help topic the program uses has its page, the pages' pictures,
// style sheet and links lead to files (and anchors) that exist, nothing points off the machine, and the help buttons
// and F1 of the track windows open their own pages.
#include "MainFormFixture.h"

#include "app/CommandCatalog.h"
#include "app/HelpTopics.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "platform/CommandBar.h"
#include "platform/chart/Chart.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace {

const QString kManual = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Help/");

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The topic numbers named in the HelpTopic namespace of the program's help header.
QSet<int> DeclaredTopics()
{
    const QString header = ReadText(QStringLiteral(TRELVIK_SOURCE_DIR "/src/app/HelpTopics.h"));
    const qsizetype begin = header.indexOf(QStringLiteral("namespace HelpTopic {"));
    const qsizetype end = header.indexOf(QStringLiteral("} // namespace HelpTopic"), begin);
    QSet<int> topics;
    if (begin < 0 || end < 0)
        return topics;
    static const QRegularExpression constant(QStringLiteral(R"re(constexpr\s+int\s+\w+\s*=\s*(\d+)\s*;)re"));
    for (const auto& m : constant.globalMatch(header.mid(begin, end - begin)))
        topics.insert(m.captured(1).toInt());
    return topics;
}

QString PageOf(int topic)
{
    return topic == HelpTopic::Start ? QStringLiteral("index.html") : QString::number(topic) + QStringLiteral(".html");
}

// Every problem with the pictures, style sheets and links of the pages in `folder`: a reference that leaves the
// machine, a file that is missing or lies outside the folder, an anchor the target page does not have.
QStringList ReferenceProblems(const QString& folder)
{
    static const QRegularExpression reference(
        QStringLiteral(R"re(<(img|a|link)\b[^>]*?\b(src|href)\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral(R"re(^[A-Za-z][A-Za-z0-9+.-]*:)re"));
    const QDir dir(folder);
    const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
    const auto anchors = [](const QString& text) {
        static const QRegularExpression id(QStringLiteral(R"re(\bid\s*=\s*"([^"]+)")re"));
        QSet<QString> ids;
        for (const auto& m : id.globalMatch(text))
            ids.insert(m.captured(1));
        return ids;
    };
    QStringList problems;
    for (const QString& page : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = ReadText(dir.filePath(page));
        for (const auto& m : reference.globalMatch(text)) {
            const QString target = m.captured(3);
            const QString where = page + QStringLiteral(": ") + target;
            if (target.isEmpty() || scheme.match(target).hasMatch() || target.startsWith(QStringLiteral("//"))) {
                problems << where + QStringLiteral(" (not a file of the manual)");
                continue;
            }
            const qsizetype hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
            const QString path = QDir::cleanPath(dir.absoluteFilePath(file.isEmpty() ? page : file));
            if (!path.startsWith(root) || !QFileInfo(path).isFile()) {
                problems << where + QStringLiteral(" (missing)");
                continue;
            }
            if (!anchor.isEmpty() && !anchors(ReadText(path)).contains(anchor))
                problems << where + QStringLiteral(" (no such anchor)");
        }
    }
    return problems;
}

} // namespace

TEST(HelpPagesTest, EveryTopicOfTheProgramHasItsOwnPage)
{
    QSet<int> topics = DeclaredTopics();
    // The header was read: the track windows' topics are among those it names.
    ASSERT_TRUE(topics.contains(HelpTopic::TrackManager) && topics.contains(HelpTopic::TrackMap));
    // The topics the main window's commands carry.
    CommandBar bar;
    PopulateCommandBar(bar);
    ApplyCommandHelpContexts(bar);
    for (const QString& name : bar.CommandNames())
        if (const int topic = bar.HelpContext(name); topic != 0)
            topics.insert(topic);

    for (const int topic : topics) {
        EXPECT_TRUE(QFileInfo(kManual + PageOf(topic)).isFile()) << "topic " << topic << " has no page";
        // The lookup opens the topic's own page, not the start page in its stead.
        EXPECT_EQ(HelpPageFile(kManual, topic), kManual + PageOf(topic)) << "topic " << topic;
    }
}

TEST(HelpPagesTest, PicturesStyleSheetsAndLinksOfThePagesExist)
{
    const QStringList problems = ReferenceProblems(kManual);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // Every page uses the one style sheet.
    for (const QString& page : QDir(kManual).entryList({QStringLiteral("*.html")}, QDir::Files))
        EXPECT_TRUE(ReadText(kManual + page).contains(QStringLiteral("href=\"style.css\""))) << page.toStdString();
}

TEST(HelpPagesTest, TheReferenceCheckFindsEveryKindOfBrokenReference)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/Help/");
    Touch(folder + "images/shown.png", "png");
    Touch(dir.path() + "/outside.html", "<html></html>");
    Touch(folder + "b.html", R"re(<h2 id="there">B</h2>)re");
    Touch(folder + "a.html", R"re(<img src="images/shown.png"> <a href="b.html#there">fine</a> <a href="#top">fine</a>
<h1 id="top">A</h1>
<img src="images/gone.png"> <a href="b.html#elsewhere">anchor</a> <a href="https://example.org/">remote</a>
<link rel="stylesheet" href="//fonts.example.org/font.css"> <a href="../outside.html">outside</a>
<a href="c.html">missing page</a>)re");

    const QStringList problems = ReferenceProblems(folder);
    const QStringList expected = {
        "a.html: images/gone.png (missing)",
        "a.html: b.html#elsewhere (no such anchor)",
        "a.html: https://example.org/ (not a file of the manual)",
        "a.html: //fonts.example.org/font.css (not a file of the manual)",
        "a.html: ../outside.html (missing)",
        "a.html: c.html (missing)",
    };
    EXPECT_EQ(problems, expected);
}

namespace {

class TrackWindowHelpTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Start();
        for (const char* page : {"index.html", "10068.html", "10100.html", "10101.html", "10103.html"})
            Touch(HelpFolder + page, "<html></html>");
    }
    std::string Opened() const
    {
        return openedUrls.empty() ? std::string() : openedUrls.back().toLocalFile().toStdString();
    }
    std::string Page(const char* name) const { return (HelpFolder + name).toStdString(); }
    // F1 with the mouse over `widget` (near its top edge: a ribbon group taller than its bar shows only its top),
    // where the user's keys go.
    void F1Over(QWidget* widget)
    {
        QCursor::setPos(widget->mapToGlobal(QPoint(widget->width() / 2, std::min(3, widget->height() / 2))));
        const QWidget* under = QApplication::widgetAt(QCursor::pos());
        ASSERT_TRUE(under == widget || widget->isAncestorOf(under));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
        QTest::keyClick(target, Qt::Key_F1);
    }
};

} // namespace

TEST_F(TrackWindowHelpTest, TheHelpButtonsOfTheTrackManagerAndTheTrackMapOpenTheirPages)
{
    form->Windows().TrackManagerForm->Ribbon()->HelpButton()->click();
    EXPECT_EQ(Opened(), Page("10068.html"));
    form->Windows().TrackMapForm->Ribbon()->HelpButton()->click();
    EXPECT_EQ(Opened(), Page("10103.html"));
    // The main window's own button still opens the start page.
    form->Ribbon()->HelpButton()->click();
    EXPECT_EQ(Opened(), Page("index.html"));
    EXPECT_EQ(openedUrls.size(), 3u);
}

TEST_F(TrackWindowHelpTest, F1OverTheTrackWindowsOpensTheirTopics)
{
    TTrackManagerForm& manager = *form->Windows().TrackManagerForm;
    manager.show();
    manager.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manager));
    manager.Ribbon()->SetCurrentTab(QStringLiteral("Reference"));
    // F1 looks the command under the mouse up in the track manager's own bar: its commands carry the manager's
    // topic, but "Edit Track", which has one of its own.
    EXPECT_EQ(manager.Ribbon()->HelpContext(QStringLiteral("EditBtn")), HelpTopic::EditTrack);
    auto* open = manager.Ribbon()->findChild<QToolButton*>(QStringLiteral("OpenTrackBtnButton"));
    ASSERT_NE(open, nullptr);
    F1Over(open);
    EXPECT_EQ(Opened(), Page("10068.html"));
    // The topic comes from the command under the mouse, not from the window.
    manager.Ribbon()->SetHelpContext(QStringLiteral("OpenTrackBtn"), HelpTopic::EditTrack);
    F1Over(open);
    EXPECT_EQ(Opened(), Page("10101.html"));
    // A control of the window without a topic of its own takes the window's.
    F1Over(manager.RChart());
    EXPECT_EQ(Opened(), Page("10068.html"));
    manager.hide();

    TTrackSelectForm& select = *form->Windows().TrackSelectForm;
    select.show();
    select.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&select));
    F1Over(&select); // any control of the window without a topic of its own
    EXPECT_EQ(Opened(), Page("10100.html"));
    select.hide();
    EXPECT_EQ(openedUrls.size(), 4u);
}
