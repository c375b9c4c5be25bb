// A lap timer of our own for demonstrations: it serves a lap file set's memory image and sensor memories over the link.
#pragma once

#include "platform/LinkDevice.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Stands in for the timer's USB chip when the program is shown without a timer (the
// environment variable TRELVIK_DEMO_LAPTIMER names a lap file). It is always plugged in and
// speaks the timer's side of the protocol: the memory dump sends the image, each AUX-port
// dump the next sensor memory of that port in the order the download asks for them, the
// setup read the 512 bytes of the setup area, setup byte writes change that area (in memory
// only), and the logger clear and the end of a split point update are taken and ignored.
// Answers arrive at `linkRate` bytes a second, and a read waits for all the bytes it asks
// for or its time-out, as the USB driver's read does.
class DemoLaptimerDevice : public LinkDevice
{
public:
    static constexpr uint32_t DefaultLinkRate = 150000; // bytes a second, a little below a real timer's
    static constexpr uint32_t MaxMemoryBytes = 2228224; // the largest image; also the most kept of a sensor memory

    // `image`: the memory image as the timer holds it (at most MaxMemoryBytes; longer is cut
    // there). `sensorMemories`: the memory of each sensor by its AUX-port bit (0x04 g-force,
    // 0x10 power valve, 0x40 infrared box, 0x08 lambda). When the image ends with a settings
    // block, the size words of both ports are set to the largest memory of the port's
    // sensors, as a timer that holds those memories says. `linkRate` 0 delivers at once.
    DemoLaptimerDevice(QByteArray image, std::map<uint8_t, QByteArray> sensorMemories,
                       uint32_t linkRate = DefaultLinkRate);

    // The demonstration timer of the lap file at `lapFile`: its image, and as sensor memories
    // the companion files of the same base name (".gfc", ".pwv", ".ifr", ".lmd", in any
    // letter case). None with `error` when the lap file cannot be read, is empty or is larger
    // than the largest image.
    static std::unique_ptr<DemoLaptimerDevice> Load(const QString& lapFile, QString* error = nullptr,
                                                    uint32_t linkRate = DefaultLinkRate);

    // The image as the memory dump sends it now, and the setup area.
    const QByteArray& Image() const { return m_Image; }
    QByteArray SetupArea() const;
    int LoggerClears() const { return m_LoggerClears; }
    int SplitUpdatesEnded() const { return m_SplitUpdatesEnded; }

    // LinkDevice
    LinkStatus DeviceCount(uint32_t& count) override;
    LinkStatus Open(uint32_t index, LinkDeviceHandle& handle) override;
    LinkStatus Close(LinkDeviceHandle handle) override;
    LinkStatus Reset(LinkDeviceHandle handle) override;
    LinkStatus SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs) override;
    LinkStatus QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount) override;
    LinkStatus Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written) override;
    LinkStatus Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read) override;

private:
    using Clock = std::chrono::steady_clock;

    bool IsOpen(LinkDeviceHandle handle) const { return handle != 0 && handle == m_Handle; }
    void Parse();
    void Execute(uint8_t cmd, uint16_t addr, uint16_t data);
    void Answer(const QByteArray& bytes);
    void SendNextSensorMemory(int port);
    void Discard();
    size_t Arrived(); // answer bytes that have arrived and are not read yet
    Clock::time_point ArrivalOf(size_t count) const; // when `count` more unread bytes will have arrived

    QByteArray m_Image;
    bool m_HasSettings = false; // the image ends with a whole settings block
    std::array<uint8_t, 512> m_Setup{}; // the setup area
    std::map<uint8_t, QByteArray> m_SensorMemories;
    std::array<size_t, 2> m_NextSensor{}; // per port: index into its fetch order of the next memory to send
    uint32_t m_LinkRate; // bytes a second; 0 at once

    LinkDeviceHandle m_Handle = 0; // 0 while closed
    LinkDeviceHandle m_LastHandle = 0;
    uint32_t m_ReadTimeoutMs = 500;
    std::vector<uint8_t> m_In; // written bytes not yet taken as frames
    QByteArray m_Out; // answer bytes not yet read
    qsizetype m_OutStart = 0; // first unread byte of m_Out
    Clock::time_point m_SendStart{}; // when the first unread byte of m_Out arrived (or arrives)
    int m_LoggerClears = 0;
    int m_SplitUpdatesEnded = 0;
};
