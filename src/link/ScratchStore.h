// The folder where transfers with the lap timer keep their scratch files ("received.lap", "received.set", ...).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// Scratch files by name, one open for writing at a time. Every call reports failure, and
// ErrorString says why; a transfer never goes on past a file it could not write.
class ScratchStore
{
public:
    virtual ~ScratchStore() = default;
    // The full path of the scratch file `name`.
    virtual QString PathOf(const QString& name) const = 0;
    virtual bool Exists(const QString& name) const = 0;
    // Creates the file empty (replacing one of that name) and keeps it open for appending.
    virtual bool Create(const QString& name) = 0;
    // Appends to the open file.
    virtual bool Append(const uint8_t* data, size_t size) = 0;
    // Closes the open file (a no-op without one); false when its last bytes could not be written.
    virtual bool CloseFile() = 0;
    // True when no file of that name is left.
    virtual bool Remove(const QString& name) = 0;
    // At most `maxBytes` of the file; empty when it is missing or cannot be read.
    virtual QByteArray ReadHead(const QString& name, qint64 maxBytes) const = 0;
    virtual QString ErrorString() const = 0;
};

// Scratch files in one folder of the disk (the settings folder).
class FolderScratchStore : public ScratchStore
{
public:
    // `folder` with or without a trailing "/"; it is made when missing.
    explicit FolderScratchStore(const QString& folder);
    ~FolderScratchStore() override;

    QString PathOf(const QString& name) const override;
    bool Exists(const QString& name) const override;
    bool Create(const QString& name) override;
    bool Append(const uint8_t* data, size_t size) override;
    bool CloseFile() override;
    bool Remove(const QString& name) override;
    QByteArray ReadHead(const QString& name, qint64 maxBytes) const override;
    QString ErrorString() const override { return m_Error; }

private:
    bool Fail(const QString& error);

    QString m_Folder; // ends with "/"
    std::unique_ptr<QFile> m_File; // the file open for appending, if any
    QString m_Error;
};
