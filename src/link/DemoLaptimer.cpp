// A lap timer of our own for demonstrations: it serves a lap file set's memory image and sensor memories over the link.
#include "link/DemoLaptimer.h"

#include "link/LaptimerCommandFrame.h"
#include "link/LaptimerSetupBlock.h"
#include "model/files/FileNames.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr qsizetype SettingsBlockSize = LaptimerSettingsBlockSize;
constexpr qsizetype SetupOffset = LaptimerSetupFirstAddress; // of the setup area in the settings block
constexpr qsizetype SetupSize = LaptimerSetupSize;

// The memories of a port in the order the download fetches them.
constexpr uint8_t Port1Order[] = {LaptimerSensorGForce, LaptimerSensorPowerValve, LaptimerSensorInfrared,
                                  LaptimerSensorLambda};
// Port 2 fetches the same sensors as port 1, except the G-force one.
constexpr uint8_t Port2Order[] = {LaptimerSensorPowerValve, LaptimerSensorInfrared, LaptimerSensorLambda};

struct CompanionKind
{
    uint8_t bit;
    const char* ext;
};
constexpr CompanionKind Companions[] = {{LaptimerSensorGForce, ".gfc"},
                                        {LaptimerSensorPowerValve, ".pwv"},
                                        {LaptimerSensorInfrared, ".ifr"},
                                        {LaptimerSensorLambda, ".lmd"}};

// 0 and 0xFF both mean no sensors. 0xFF is also what every setup byte holds when the image has no
// settings block.
bool PortHasSensors(uint8_t bits)
{
    return bits != 0 && bits != 0xFF;
}

// At most `maxBytes` of a file; `tooLarge` when it holds more.
bool ReadBounded(const QString& path, qint64 maxBytes, QByteArray& bytes, bool& tooLarge, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // One byte more than the limit is read, so a file holding more shows itself. A file of
    // maxBytes+5 bytes gives maxBytes+1 bytes here, `tooLarge` is set, and the bytes are cut back
    // to maxBytes.
    bytes = file.read(maxBytes + 1);
    tooLarge = bytes.size() > maxBytes;
    if (tooLarge)
        bytes.truncate(maxBytes);
    return true;
}

} // namespace

// Image and sensor memories are cut to MaxMemoryBytes. The setup area is copied out of the
// settings block, which is the last SettingsBlockSize bytes of the image. Each port's size word is
// then filled in from the memories held, and the setup is written back into the image, so a full
// image dump and a setup read agree.
DemoLaptimerDevice::DemoLaptimerDevice(QByteArray image, std::map<uint8_t, QByteArray> sensorMemories,
                                       uint32_t linkRate)
    : m_Image(std::move(image)), m_SensorMemories(std::move(sensorMemories)), m_LinkRate(linkRate)
{
    if (m_Image.size() > qsizetype(MaxMemoryBytes))
        m_Image.truncate(MaxMemoryBytes);
    for (auto& [bit, memory] : m_SensorMemories)
        if (memory.size() > qsizetype(MaxMemoryBytes))
            memory.truncate(MaxMemoryBytes);
    m_Setup.fill(0xFF);
    m_HasSettings = m_Image.size() >= SettingsBlockSize;
    if (!m_HasSettings)
        return;
    const qsizetype setupStart = m_Image.size() - SettingsBlockSize + SetupOffset;
    std::copy_n(reinterpret_cast<const uint8_t*>(m_Image.constData()) + setupStart, SetupSize, m_Setup.begin());

    // Each port's size word gives the largest memory of its sensors, in units of 128 bytes.
    const struct
    {
        uint16_t bitsAddress, sizeAddress;
    } ports[] = {{LaptimerAux1Address, LaptimerAux1SizeAddress}, {LaptimerAux2Address, LaptimerAux2SizeAddress}};
    for (const auto& port : ports) {
        const uint8_t bits = m_Setup[port.bitsAddress - LaptimerSetupFirstAddress];
        if (!PortHasSensors(bits))
            continue;
        qsizetype largest = 0;
        for (const auto& [bit, memory] : m_SensorMemories)
            if ((bits & bit) != 0)
                largest = std::max(largest, memory.size());
        if (largest == 0)
            continue;
        // Rounded up and capped at 0xFFFF. Example: a largest memory of 300 bytes gives (300 +
        // 127) / 128 = 3 units.
        const auto units =
            uint16_t(std::min<qsizetype>((largest + LaptimerAuxSizeUnit - 1) / LaptimerAuxSizeUnit, 0xFFFF));
        const size_t at = port.sizeAddress - LaptimerSetupFirstAddress;
        // The size word is stored high byte first.
        m_Setup[at] = uint8_t(units >> 8);
        m_Setup[at + 1] = uint8_t(units & 0xFF);
    }
    std::copy(m_Setup.begin(), m_Setup.end(), reinterpret_cast<uint8_t*>(m_Image.data()) + setupStart);
}

std::unique_ptr<DemoLaptimerDevice> DemoLaptimerDevice::Load(const QString& lapFile, QString* error, uint32_t linkRate)
{
    QByteArray image;
    bool tooLarge = false;
    QString why;
    // The lap file must be readable, not empty, and no larger than MaxMemoryBytes. Any of these
    // failures gives no device and a reason.
    if (!ReadBounded(lapFile, MaxMemoryBytes, image, tooLarge, why)) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2").arg(lapFile, why);
        return nullptr;
    }
    if (image.isEmpty() || tooLarge) {
        if (error)
            *error = image.isEmpty() ? QStringLiteral("\"%1\" is empty").arg(lapFile)
                                     : QStringLiteral("\"%1\" is larger than a lap timer's memory (%2 bytes)")
                                           .arg(lapFile, QString::number(MaxMemoryBytes));
        return nullptr;
    }
    std::map<uint8_t, QByteArray> memories;
    // Each companion memory is optional. A missing, unreadable or empty file is skipped without a
    // word, and one that is too large is used cut to the limit.
    for (const CompanionKind& kind : Companions) {
        const QString path = FindCompanionFile(lapFile, QLatin1String(kind.ext));
        QByteArray memory;
        bool cut = false;
        if (!path.isEmpty() && ReadBounded(path, MaxMemoryBytes, memory, cut, why) && !memory.isEmpty())
            memories[kind.bit] = memory;
    }
    return std::make_unique<DemoLaptimerDevice>(image, std::move(memories), linkRate);
}

QByteArray DemoLaptimerDevice::SetupArea() const
{
    return QByteArray(reinterpret_cast<const char*>(m_Setup.data()), qsizetype(m_Setup.size()));
}

LinkStatus DemoLaptimerDevice::DeviceCount(uint32_t& count)
{
    count = 1;
    return LinkStatus::Ok;
}

// Only device 0 exists, and only one handle can be open at a time. Handles count up from the last
// one given, and any answer still waiting is dropped.
LinkStatus DemoLaptimerDevice::Open(uint32_t index, LinkDeviceHandle& handle)
{
    if (index != 0)
        return LinkStatus::DeviceNotFound;
    if (m_Handle != 0)
        return LinkStatus::DeviceNotOpened; // one handle at a time
    m_Handle = ++m_LastHandle;
    handle = m_Handle;
    Discard();
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::Close(LinkDeviceHandle handle)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    m_Handle = 0;
    Discard();
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::Reset(LinkDeviceHandle handle)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    Discard();
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t /*writeMs*/)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    m_ReadTimeoutMs = readMs;
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount)
{
    rxCount = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // Capped so that a very large answer cannot overflow the count.
    rxCount = uint32_t(std::min<size_t>(Arrived(), UINT32_MAX));
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written)
{
    written = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // All bytes are taken at once. Parse runs on whole 8-byte frames, and a partial frame stays in
    // `m_In` until the rest comes.
    m_In.insert(m_In.end(), data, data + size);
    written = size;
    Parse();
    return LinkStatus::Ok;
}

LinkStatus DemoLaptimerDevice::Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read)
{
    read = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    const size_t waiting = size_t(m_Out.size() - m_OutStart);
    // With a link rate of 0, all waiting bytes are there at once. Otherwise the call sleeps until
    // `size` bytes would have arrived, when that many are waiting, else until the read time-out.
    // It then takes what has arrived.
    if (m_LinkRate != 0 && Arrived() < size) {
        // Waits for all the bytes asked for, or the read time-out.
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_ReadTimeoutMs);
        const Clock::time_point until = waiting >= size ? std::min(ArrivalOf(size), deadline) : deadline;
        std::this_thread::sleep_until(until);
    }
    const size_t take = std::min<size_t>(size, Arrived());
    std::copy_n(m_Out.constData() + m_OutStart, take, data);
    m_OutStart += qsizetype(take);
    if (m_LinkRate != 0)
        m_SendStart += std::chrono::nanoseconds(int64_t(std::llround(double(take) * 1e9 / m_LinkRate)));
    // Once everything is read, the buffer is emptied and the clock restarted.
    if (m_OutStart == m_Out.size())
        Discard();
    read = uint32_t(take);
    return LinkStatus::Ok;
}

// A frame is 8 bytes: two start bytes, a command, its complement (0xFF − command, e.g. 0xFB for
// 4), then address and data, each high byte first. The download preamble is skipped whole, and any
// other byte is passed over one at a time. Fewer than 8 leftover bytes are kept for the next
// write.
void DemoLaptimerDevice::Parse()
{
    size_t at = 0;
    while (m_In.size() - at >= 8) {
        const uint8_t* f = m_In.data() + at;
        if (std::equal(f, f + 8, DownloadPreamble.begin())) {
            at += 8;
        } else if (f[0] == LaptimerFrameStart1 && f[1] == LaptimerFrameStart2 && f[3] == uint8_t(0xFF - f[2])) {
            Execute(f[2], uint16_t(f[4] << 8 | f[5]), uint16_t(f[6] << 8 | f[7]));
            at += 8;
        } else {
            ++at; // not a frame: the timer looks for the next frame start
        }
    }
    m_In.erase(m_In.begin(), m_In.begin() + std::ptrdiff_t(at));
}

void DemoLaptimerDevice::Execute(uint8_t cmd, uint16_t addr, uint16_t data)
{
    // Command 1 with the dump arguments restarts both ports' sensor sequences and answers the
    // whole image. Command 2 sets one setup byte from data's low byte, mirrored into the image's
    // settings block when there is one. Command 4 answers the setup area, and command 6 is
    // counted. Commands 15 and 16 with the dump arguments send the next sensor memory of port 1 or
    // 2; command 15 with the logger-clear address and data 0 is counted instead. Anything else is
    // ignored.
    const bool dumpArguments = addr == LaptimerDumpAddress && data == LaptimerDumpData;
    switch (cmd) {
    case 1:
        if (dumpArguments) {
            m_NextSensor = {};
            Answer(m_Image);
        }
        break;
    case 2:
        if (addr >= LaptimerSetupFirstAddress && addr - LaptimerSetupFirstAddress < SetupSize) {
            const size_t offset = addr - LaptimerSetupFirstAddress;
            m_Setup[offset] = uint8_t(data & 0xFF);
            if (m_HasSettings)
                m_Image[m_Image.size() - SettingsBlockSize + SetupOffset + qsizetype(offset)] = char(data & 0xFF);
        }
        break;
    case 4: Answer(SetupArea()); break;
    case 6: ++m_SplitUpdatesEnded; break;
    case 15:
        if (addr == LaptimerLoggerClearAddress && data == 0)
            ++m_LoggerClears;
        else if (dumpArguments)
            SendNextSensorMemory(1);
        break;
    case 16:
        if (dumpArguments)
            SendNextSensorMemory(2);
        break;
    default: break;
    }
}

// Each port keeps a cursor into its fetch order, skips sensors its bits do not name, and moves
// past the sensor it sends even when no memory is held for it. Example: port 2 with PowerValve and
// Lambda set sends PowerValve, then Lambda, then nothing.
void DemoLaptimerDevice::SendNextSensorMemory(int port)
{
    const uint8_t bits = m_Setup[(port == 1 ? LaptimerAux1Address : LaptimerAux2Address) - LaptimerSetupFirstAddress];
    if (!PortHasSensors(bits))
        return;
    const uint8_t* order = port == 1 ? Port1Order : Port2Order;
    const size_t count = port == 1 ? std::size(Port1Order) : std::size(Port2Order);
    size_t& next = m_NextSensor[size_t(port - 1)];
    while (next < count && (bits & order[next]) == 0)
        ++next;
    if (next >= count)
        return;
    const auto memory = m_SensorMemories.find(order[next++]);
    if (memory != m_SensorMemories.end())
        Answer(memory->second);
}

// An empty answer sends nothing. When the buffer is already drained, the send clock starts now;
// otherwise the bytes queue behind what is still unread.
void DemoLaptimerDevice::Answer(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_OutStart == m_Out.size()) {
        Discard();
        m_SendStart = Clock::now();
    }
    m_Out.append(bytes);
}

void DemoLaptimerDevice::Discard()
{
    m_Out.clear();
    m_OutStart = 0;
    m_SendStart = Clock::now();
}

// Bytes arrive at `m_LinkRate` per second from the send start. At a rate of 1000, 0.5 seconds
// after the start, 500 of the waiting bytes have arrived.
size_t DemoLaptimerDevice::Arrived()
{
    const auto waiting = size_t(m_Out.size() - m_OutStart);
    if (m_LinkRate == 0 || waiting == 0)
        return waiting;
    const double seconds = std::chrono::duration<double>(Clock::now() - m_SendStart).count();
    if (seconds <= 0)
        return 0;
    return std::min(waiting, size_t(seconds * m_LinkRate));
}

// Called only with a nonzero link rate; it is the time the first `count` unread bytes will have
// arrived.
DemoLaptimerDevice::Clock::time_point DemoLaptimerDevice::ArrivalOf(size_t count) const
{
    return m_SendStart + std::chrono::nanoseconds(int64_t(std::llround(double(count) * 1e9 / m_LinkRate)));
}
