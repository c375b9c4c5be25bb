// Loading a language file and giving its texts to windows.
#include "app/Localizer.h"

#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

QString TextKey(const QString& window, const QString& control)
{
    return (window + QLatin1Char('/') + control).toLower();
}

} // namespace

void Localizer::Start(const QString& languageFolder)
{
    m_LanguageFolder = languageFolder;
    m_Extension = BuiltInExtension();
    m_Texts.clear();
}

QString Localizer::LanguageFile(const QString& extension) const
{
    return QDir(m_LanguageFolder).filePath(QStringLiteral("Trelvik.") + extension);
}

bool Localizer::SwitchToExt(const QString& extension)
{
    if (extension.compare(BuiltInExtension(), Qt::CaseInsensitive) == 0) {
        m_Extension = BuiltInExtension();
        m_Texts.clear();
        return true;
    }
    const QString file = LanguageFile(extension);
    if (extension.isEmpty() || m_LanguageFolder.isEmpty() || !QFileInfo(file).isFile())
        return false;
    const IniFile ini(file);
    QHash<QString, QString> texts;
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section))
            texts.insert(TextKey(section, key), ini.ReadString(section, key, QString()));
    if (texts.isEmpty())
        return false;
    m_Texts = std::move(texts);
    m_Extension = extension;
    return true;
}

QString Localizer::Text(const QString& window, const QString& control, const QString& builtIn) const
{
    const auto found = m_Texts.constFind(TextKey(window, control));
    return found == m_Texts.constEnd() || found->isEmpty() ? builtIn : *found;
}

void Localizer::Retranslate(QWidget* window) const
{
    if (!window || m_Texts.isEmpty())
        return;
    const QString section = window->objectName();
    const QString caption = Text(section, QStringLiteral("Caption"), QString());
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    for (QObject* child : window->findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (name.isEmpty())
            continue;
        const QString text = Text(section, name, QString());
        if (text.isEmpty())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(child))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            group->setTitle(text);
        else if (auto* action = qobject_cast<QAction*>(child))
            action->setText(text);
    }
}
