// The messages the sources ask `Tr` and `TrNoop` for, read from the sources themselves, and the texts of the shipped
// report templates, for the language tests.
#pragma once

#include "platform/report/ReportTemplateFile.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <set>

// A text worth a translation: it has letters and is not a built value (set by the program as data, or a picture).
inline bool Translatable(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
}

// The texts of the shipped report templates that a report shows in the interface language: each template's title,
// every text object whose whole text is words (its fields such as "[Page#]" aside) and every picture's tag (the
// status bar shows it while the picture is drawn, and a picture's stand-in names it). A report finds them among the
// messages by their English text, so each is a message like the code's. A template that cannot be read is named.
inline std::set<QString> ReportTemplateMessages(QStringList* unreadable = nullptr)
{
    std::set<QString> texts;
    const QRegularExpression field(QStringLiteral(R"re(\[[^\]]*\])re"));
    QDirIterator it(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Reports"), {"*.fr3"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        ReportTemplate report;
        QString error;
        if (!LoadReportTemplate(path, &report, &error)) {
            if (unreadable)
                *unreadable << path + QStringLiteral(": ") + error;
            continue;
        }
        if (Translatable(report.title))
            texts.insert(report.title);
        for (const ReportBand& band : report.bands)
            for (const ReportObject& object : band.objects)
                if (object.kind == ReportObjectKind::Text && Translatable(QString(object.text).remove(field)))
                    texts.insert(object.text);
                else if (object.kind == ReportObjectKind::Picture && Translatable(object.tag))
                    texts.insert(object.tag);
    }
    return texts;
}

// The English templates of every `Tr` and `TrNoop` call of the sources and every message of the shipped report
// templates, and the files with calls whose argument is not a string literal.
struct SourceMessages
{
    std::set<QString> templates;
    QStringList notLiteral;
};

inline QString Unescape(const QString& literal)
{
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        QChar c = literal.at(i);
        if (c == u'\\' && i + 1 < literal.size()) {
            const QChar e = literal.at(++i);
            c = e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
        }
        out += c;
    }
    return out;
}

// The command table (".inc") holds the commands' hints.
inline SourceMessages ScanSources()
{
    SourceMessages found;
    const QRegularExpression call(QStringLiteral(R"re(\bTr(?:Noop)?\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    const QRegularExpression anyCall(QStringLiteral(R"re(\bTr(?:Noop)?\()re"));
    const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QDirIterator it(QStringLiteral(TRELVIK_SOURCE_DIR "/src"), {"*.cpp", "*.h", "*.inc"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral("/model/text/Tr.h")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        int literalCalls = 0;
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            QString joined;
            for (auto p = piece.globalMatch(match.captured(1)); p.hasNext();)
                joined += Unescape(p.next().captured(1));
            found.templates.insert(joined);
            ++literalCalls;
        }
        int calls = 0;
        for (auto m = anyCall.globalMatch(text); m.hasNext(); m.next())
            ++calls;
        if (calls != literalCalls)
            found.notLiteral << path;
    }
    found.templates.merge(ReportTemplateMessages());
    return found;
}
