// A language for one test: the messages it gives, installed while the object lives.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTranslator>

// Answers `Tr` for the English templates in `texts` (exact text) and leaves every other message English.
class ScopedMessages : public QTranslator
{
public:
    explicit ScopedMessages(QHash<QString, QString> texts) : m_Texts(std::move(texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~ScopedMessages() override { QCoreApplication::removeTranslator(this); }
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/ = nullptr,
                      int /*n*/ = -1) const override
    {
        if (qstrcmp(context, "Messages") != 0)
            return QString();
        return m_Texts.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> m_Texts;
};
