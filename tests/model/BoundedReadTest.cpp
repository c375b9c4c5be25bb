// Tests of reading a file whole up to a bound: the bytes, one past the bound, and memory in proportion to the file.
#include "model/files/BoundedRead.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A device that cannot say how much it holds, as a pipe: it gives its bytes a few at a time.
class Trickle : public QIODevice
{
public:
    explicit Trickle(QByteArray bytes) : m_Bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>({maxSize, 7, m_Bytes.size() - m_At});
        std::copy_n(m_Bytes.constData() + m_At, n, data);
        m_At += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_Bytes;
    qint64 m_At = 0;
};

// A file that grows while it is read: it says it holds `told` bytes, but holds more by the time it is read.
class Growing : public QIODevice
{
public:
    Growing(QByteArray bytes, qint64 told) : m_Bytes(std::move(bytes)), m_Told(told) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_Told; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_Bytes.size() - pos());
        std::copy_n(m_Bytes.constData() + pos(), n, data);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_Bytes;
    qint64 m_Told;
};

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// A file within its bound reads whole; a larger one (also one that grew after its size was taken) reads one byte past
// the bound, so that the caller refuses it; a device that cannot tell its size reads alike.
TEST(BoundedRead, ReadsWholeUpToOnePastTheBound)
{
    struct Case
    {
        qsizetype size;
        qint64 bound;
        qsizetype expected;
    };
    const Case cases[] = {{0, 100, 0},          {5, 100, 5},         {100, 100, 100},
                          {101, 100, 101},      {5000, 100, 101},    {200000, 150000, 150001},
                          {200000, 1 << 20, 200000}, {3, 0, 1}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, bound " << c.bound);
        const QByteArray bytes = Pattern(c.size);
        QFile file(dir.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), c.size);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadAtMost(file, c.bound), bytes.left(c.expected));
        Trickle pipe(bytes);
        EXPECT_EQ(ReadAtMost(pipe, c.bound), bytes.left(c.expected));
    }
    // A file that grew after its size was taken reads on to the bound, one byte past it when it grew past it.
    for (const Case& c : {Case{200000, 100, 101}, Case{200000, 150000, 150001}, Case{200000, 1 << 20, 200000}}) {
        SCOPED_TRACE(testing::Message() << "grown to " << c.size << " bytes, bound " << c.bound);
        const QByteArray bytes = Pattern(c.size);
        Growing grown(bytes, 5);
        EXPECT_EQ(ReadAtMost(grown, c.bound), bytes.left(c.expected));
    }
    // From where the device stands.
    QBuffer buffer;
    buffer.setData("0123456789");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(buffer.seek(4));
    EXPECT_EQ(ReadAtMost(buffer, 100), "456789");
}

// A small file read with a bound of 16 MB takes memory for what it holds, not for the bound (reading with
// QIODevice::read(bound + 1) reserved 32 MB for a settings file of a hundred bytes).
TEST(BoundedRead, MemoryFollowsTheFileNotTheBound)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("small.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Setup]\r\nTipOfDay=1\r\n");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = ReadAtMost(file, 16 * 1024 * 1024);
    EXPECT_EQ(bytes, "[Setup]\r\nTipOfDay=1\r\n");
    EXPECT_LT(bytes.capacity(), 4096);
}

} // namespace
