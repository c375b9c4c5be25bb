// The update description on the update server: the new version and the files an update brings, names checked.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where an update's files may go. Every name is relative to the documents root; the program's own folder and
// file are never replaced.
struct UpdateTargets
{
    QString documentsRoot; // ends with "/"
    QString programFolder; // ends with "/"
    QString programFileName; // the program's own file name, without folder
};

// What the update description says. `files` holds the names that passed the checks, in file order and each once;
// `refused` the names that did not (shown to the user, never fetched).
struct UpdateDescription
{
    QString newVersion; // section "update", key "newversion"; empty when missing
    QStringList files;
    QStringList refused;
};

// Longest name and most files one description may give; anything past them is refused.
constexpr int MaxUpdateNameLength = 512; // characters
constexpr int MaxUpdateFiles = 1000;
// The most a description may hold: room for the most files with the longest names, and more.
constexpr qint64 MaxUpdateDescriptionBytes = 1024 * 1024;

// True when `name` is a plain relative name ("Help/index.html") that stays inside the documents root and names
// neither the program's file nor anything in the program folder: no absolute name, drive letter, backslash,
// control character, empty, "." or ".." part, and no folder name on its own.
bool IsAcceptableUpdateName(const QString& name, const UpdateTargets& targets);

// Reads the description from the INI file `path` ([update] newversion; every key of [files] names one file) and
// deletes the file, whatever it held, so it never stays on disk. None when the file does not exist. A file that is no
// INI text is refused whole: the description is empty and `refusal` names the file and the reason (empty otherwise).
std::optional<UpdateDescription> ReadUpdateDescription(const QString& path, const UpdateTargets& targets,
                                                       QString* refusal = nullptr);
