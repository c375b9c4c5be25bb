// Loading, decoding and saving of a lap file image; free-area access; lap times and enabled flags.
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"
#include "model/files/BoundedRead.h"
#include "model/lapfile/Common.h"
#include "model/lapfile/GearRunData.h"
#include "model/lapfile/LapImageLayout.h"
#include "model/text/LapTime.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

struct ImageGeometry
{
    // Total image size in bytes that selects this geometry.
    uint32_t size;
    // Where the setup block starts; DecodeSettings reads every setting relative to this offset.
    uint32_t eepromOffs;
    // Start of the free area, which runs up to eepromOffs; 0 means the image has no free area.
    uint32_t freeOffs;
};

// The image sizes the timers write; any other size has neither area (both offsets 0).
constexpr ImageGeometry kGeometries[] = {
    {98304, 65536, 0},
    {327680, 294912, 270336},
    {589824, 557056, 540672},
    {2228224, 2195456, 2162688},
};

// An erased byte (255) reads as 0, the "no value" of these fields.
uint8_t ZeroFor255(uint8_t v)
{
    return v == 255 ? 0 : v;
}

} // namespace

TLapFile::TLapFile() = default;

// Resets only the decoded laps, split entries and run bounds. The settings fields and the image
// buffer are reset by the callers.
void TLapFile::Clean()
{
    m_LapList.clear();
    m_SplitList.clear();
    m_LastLap = 0;
    m_SplitCount = 0;
    m_NumSplitsInFile = 0;
    m_Runs = 0;
    m_StartRun.fill(0);
    m_EndRun.fill(0);
}

bool TLapFile::LoadFile(const QString& fileName, QString* error)
{
    // Everything is cleared before opening, so a failed load leaves an empty lap file rather than
    // the previous file's laps.
    Clean();
    m_FileBuffer.clear();
    m_Size = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_LoadError = Tr("Cannot open %1: %2").arg(fileName, file.errorString());
        if (error)
            *error = m_LoadError;
        return false;
    }
    // The size is checked before reading, so an oversized file is refused without being read into
    // memory. ReadAtMost also caps the read at the same limit.
    if (file.size() > qint64(kMaxImageSize)) {
        m_LoadError = Tr("%1 is %2 bytes, larger than any lap timer memory (%3 bytes).")
                          .arg(fileName, QString::number(file.size()), QString::number(kMaxImageSize));
        if (error)
            *error = m_LoadError;
        return false;
    }
    const QByteArray data = ReadAtMost(file, kMaxImageSize);
    if (file.error() != QFileDevice::NoError) {
        m_LoadError = Tr("Cannot read %1: %2").arg(fileName, file.errorString());
        if (error)
            *error = m_LoadError;
        return false;
    }
    return LoadImage(data, error);
}

// Returns true whenever the image fits in size, even when DecodeLaps finds damage. In that case
// the laps are left empty and the message goes to m_LoadError and *error.
bool TLapFile::LoadImage(const QByteArray& image, QString* error)
{
    Clean();
    m_LoadError.clear();
    m_FileBuffer.clear();
    m_Size = 0;
    m_EEPROMOffs = m_FreeOffs = 0;
    if (image.size() > qsizetype(kMaxImageSize)) {
        m_LoadError = Tr("The image is %1 bytes, larger than any lap timer memory (%2 bytes).")
                          .arg(image.size())
                          .arg(kMaxImageSize);
        if (error)
            *error = m_LoadError;
        return false;
    }
    m_FileBuffer = image;
    m_Size = uint32_t(image.size());
    // An image of unknown size keeps both offsets 0. The settings are then read at the setup-block
    // addresses counted from the image start, and the free area is empty.
    for (const auto& g : kGeometries) {
        if (g.size == m_Size) {
            m_EEPROMOffs = g.eepromOffs;
            m_FreeOffs = g.freeOffs;
        }
    }
    // The view points into m_FileBuffer, which nothing changes while decoding runs.
    const ByteView view(reinterpret_cast<const uint8_t*>(m_FileBuffer.constData()), size_t(m_FileBuffer.size()));
    DecodeSettings(view);
    DecodeLaps(view);
    if (error)
        *error = m_LoadError;
    return true;
}

void TLapFile::DecodeSettings(const ByteView& image)
{
    // The offsets below are addresses inside the setup block, and the lambdas turn them into image
    // positions relative to m_EEPROMOffs. For a 98,304-byte image, 0x7F00 is read at 65,536 +
    // 0x7F00 − kSetupBlockOffset. Words are read big-endian.
    const size_t base = size_t(m_EEPROMOffs) + kSetupBlockOffset;
    auto byteAt = [&](size_t offs) { return image.U8(base + offs - kSetupBlockOffset); };
    auto wordAt = [&](size_t offs) { return image.U16BE(base + offs - kSetupBlockOffset); };

    for (size_t i = 0; i < m_EngineTimes.size(); ++i)
        m_EngineTimes[i] = wordAt(0x7E00 + 2 * i);
    for (size_t j = 0; j < m_SplitMeter.size(); ++j)
        m_SplitMeter[j] = wordAt(0x7E4A + 2 * j);
    for (size_t k = 0; k < m_TireCounters.size(); ++k)
        m_TireCounters[k] = uint32_t(wordAt(0x7E8E + 4 * k)) * 1000u + wordAt(0x7E90 + 4 * k);

    m_DispMode = byteAt(0x7F00);
    m_Stroke = byteAt(0x7F01);
    m_EngineNo = byteAt(0x7F02);
    m_Receiver = byteAt(0x7F03);
    m_MagnetCount = byteAt(0x7F05);
    const uint8_t splitByte = byteAt(0x7F04);
    // Bit 7 of the split byte means the splits come from magnets, and the count is then magnets
    // minus one. So 4 magnets give 3 splits, and 0 magnets wraps to 255, which DecodeLaps tests
    // against kMaxSplitCount.
    m_MagnetSplit = (splitByte & 0x80) != 0;
    m_SplitCount = m_MagnetSplit ? uint8_t(m_MagnetCount - 1) : splitByte;
    m_MagnetDelay = byteAt(0x7F06);
    m_TempInputs = byteAt(0x7F07);
    m_Temp1Enabled = (m_TempInputs & 0x01) != 0;
    m_Temp2Enabled = (m_TempInputs & 0x02) != 0;
    m_Temp3Enabled = (m_TempInputs & 0x04) != 0;
    m_LedIntens = byteAt(0x7F09);
    m_ConnMode = byteAt(0x7F0A);
    m_LeftView = byteAt(0x7F0B);
    m_RightView = byteAt(0x7F0C);
    m_ManuYear = byteAt(0x7F0E);
    m_Error = byteAt(0x7F0F);
    m_TireNo = byteAt(0x7F10);
    m_TempType = byteAt(0x7F11);
    m_SpeedType = byteAt(0x7F12);
    m_ShowSplits = byteAt(0x7F13);
    m_BrakeThreshold = byteAt(0x7F14);
    m_LogEnabled = byteAt(0x7F15) != 0;
    m_AUX = ZeroFor255(byteAt(0x7F29));
    m_Recv2 = ZeroFor255(byteAt(0x7F2A));
    m_AUXSerialNo = ZeroFor255(byteAt(0x7F2B));
    const uint8_t magnets = byteAt(0x7F2C);
    m_WheelMagnets = (magnets == 0 || magnets > 6) ? 6 : magnets;
    m_Recv2SerialNo = ZeroFor255(byteAt(0x7F2D));

    m_LoDelay = wordAt(0x7F82);
    m_HiDelay = wordAt(0x7F84);
    m_WheelSize = wordAt(0x7F86);
    m_TempPoint1 = wordAt(0x7F88);
    m_TempPoint2 = wordAt(0x7F8A);
    m_RPMIndicator1 = wordAt(0x7F8C);
    m_RPMIndicator2 = wordAt(0x7F8E);
    m_TotalLaps = wordAt(0x7F90);
    m_TotalPwr = wordAt(0x7F92);
    m_LastMaxTemp1 = wordAt(0x7F94) / 10.0;
    m_LastMaxTemp2 = wordAt(0x7F96) / 10.0;
    m_LastMaxTemp3 = wordAt(0x7F98) / 10.0;
    m_LastLap = wordAt(0x7F9A);
    m_PowerOnTime = wordAt(0x7F9C);
    m_TempPoint3 = wordAt(0x7F9E);
    m_NewLaptimer = wordAt(0x7FA0);
    m_OldBattTime = wordAt(0x7FA2);
    m_BattTime = wordAt(0x7FA4);
    m_LastBatt = wordAt(0x7FA6);
    m_LaptimerModel = wordAt(0x7FA8);
    m_SerialNo = wordAt(0x7FAA);
    m_ManuDate = wordAt(0x7FAC);
    m_VersionNo = wordAt(0x7FAE);
    m_DispVersionNo = wordAt(0x7FB0);
    m_BattOffset = wordAt(0x7FB2);
    m_BattGain = wordAt(0x7FB4);
    m_EnvOffset = wordAt(0x7FB6);
    m_MSBTotalTire = wordAt(0x7FB8);
    m_LSBTotalTire = wordAt(0x7FBA);
    m_LastMaxRPM = wordAt(0x7FBC);
    m_LastMaxSpeed = wordAt(0x7FBE) / 10.0;
    m_DeltaRPM = wordAt(0x7FC0);

    // The flags are reset before OR-ing so a second load does not keep the previous file's
    // channels. Either receiver byte can enable a channel, but m_GForceEnabled (0x04) and
    // m_GPSEnabled (0x20) come only from the AUX byte.
    m_TPMSEnabled = m_BatteryEnabled = m_GForceEnabled = m_LambdaEnabled = false;
    m_PValveEnabled = m_GPSEnabled = m_InfraredEnabled = false;
    const uint8_t recv2 = m_Recv2;
    m_TPMSEnabled |= (recv2 & 0x01) != 0;
    m_BatteryEnabled |= (recv2 & 0x02) != 0;
    m_LambdaEnabled |= (recv2 & 0x08) != 0;
    m_PValveEnabled |= (recv2 & 0x10) != 0;
    m_InfraredEnabled |= (recv2 & 0x40) != 0;
    const uint8_t aux = m_AUX;
    m_TPMSEnabled |= (aux & 0x01) != 0;
    m_BatteryEnabled |= (aux & 0x02) != 0;
    m_GForceEnabled |= (aux & 0x04) != 0;
    m_LambdaEnabled |= (aux & 0x08) != 0;
    m_PValveEnabled |= (aux & 0x10) != 0;
    m_GPSEnabled |= (aux & 0x20) != 0;
    m_InfraredEnabled |= (aux & 0x40) != 0;

    // A temperature type of 0 means Fahrenheit, and the stored Celsius values are converted: 90.0
    // becomes 194.0. Likewise, speed type 0 means mph, and the top speed is divided by 1.6.
    if (m_TempType != 0) {
        m_TempString = QStringLiteral("\u00B0C");
    } else {
        m_TempString = QStringLiteral("\u00B0F");
        for (double* t :
             {&m_TempPoint1, &m_TempPoint2, &m_TempPoint3, &m_LastMaxTemp1, &m_LastMaxTemp2, &m_LastMaxTemp3})
            *t = *t * 9.0 / 5.0 + 32.0;
    }
    if (m_SpeedType != 0) {
        m_SpeedString = QStringLiteral("km/h");
    } else {
        m_SpeedString = QStringLiteral("mph");
        m_LastMaxSpeed = m_LastMaxSpeed / 1.6;
    }

    // The date word holds month * 100 + day: 1231 gives 31 December of year 2000 + m_ManuYear. An
    // impossible date falls back to today.
    m_ManuTime = QDate(2000 + m_ManuYear, m_ManuDate / 100, m_ManuDate % 100);
    if (!m_ManuTime.isValid())
        m_ManuTime = QDate::currentDate();
    m_HasSplits = m_SplitCount > 0;
}

void TLapFile::DecodeLaps(const ByteView& image)
{
    // A split count beyond the layout's limit marks the file as damaged. The laps are dropped but
    // the settings stay, and LoadImage still returns true.
    if (m_SplitCount > LapImageLayout::kMaxSplitCount) {
        m_LoadError = Tr("The lap file is damaged: it names %1 split points (at most %2).")
                          .arg(m_SplitCount)
                          .arg(LapImageLayout::kMaxSplitCount);
        m_LastLap = 0;
    }
    // m_LastLap is also capped at the number of laps that fit in the record area for this split
    // count.
    const uint16_t fitting = LapImageLayout::MaxLapsInRecordArea(m_SplitCount);
    if (m_LastLap > fitting)
        m_LastLap = fitting;

    // Each lap has perLap entries: entry 0 is the whole lap and entries 1 to splitCount + 1 are
    // its sections. With 3 splits, perLap is 5 and lap 2 occupies indices 10 to 14. Lap 0's slots
    // stay unused so that lap numbers index directly.
    const uint32_t perLap = uint32_t(m_SplitCount) + 2;
    m_NumSplitsInFile = uint16_t(perLap * (uint32_t(m_LastLap) + 1));
    m_SplitList.assign(size_t(perLap) * (size_t(m_LastLap) + 1), TSplitData());
    m_LapList.assign(size_t(m_LastLap) + 1, TLapRecording());
    m_Runs = 0;

    // Every lap's samples go into one zeroed block, laid out array by array: find each
    // lap's window first, then decode the laps into their slices.
    const LapDecodeContext context = DecodeContext();
    std::vector<TLapLogWindow> windows(size_t(m_LastLap) + 1);
    std::vector<size_t> firstSample(size_t(m_LastLap) + 1, 0);
    size_t totalSamples = 0;
    // Real laps follow one another through the log, so together they hold at most one sample
    // per 6 bytes (the shortest record) plus each lap's first. Damaged records can make every
    // window cover most of the image, each claiming up to 65,535 samples: the laps share this
    // budget, so a damaged file never costs memory out of proportion to its size. A lap with
    // a record keeps at least its first sample.
    size_t budget = image.Size() / 6 + m_LastLap;
    for (uint32_t lap = 1; lap <= m_LastLap; ++lap) {
        windows[lap] = TLapRecording::FindLogWindow(context, image, uint16_t(lap));
        if (windows[lap].samples > 0) {
            // Once the budget is used up, each further lap with a record still gets one sample,
            // which the "+ m_LastLap" term allows for. For example, a 98,304-byte image with 10
            // laps has a budget of 16,384 + 10 = 16,394 samples.
            windows[lap].samples = uint32_t(std::min<size_t>(windows[lap].samples, std::max<size_t>(budget, 1)));
            budget -= std::min<size_t>(budget, windows[lap].samples);
        }
        firstSample[lap] = totalSamples;
        totalSamples += windows[lap].samples;
    }
    // One allocation holds the samples of all laps, and each lap decodes into its own slice
    // starting at firstSample[lap].
    const TSampleBlock block = TSampleBlock::Allocate(totalSamples * TLapRecording::kBytesPerSample);

    uint8_t runCounter = 1;
    for (uint32_t lap = 1; lap <= m_LastLap; ++lap) {
        TLapRecording& rec = m_LapList[lap];
        rec.LoadLapRecording(context, image, uint16_t(lap), windows[lap], block, totalSamples, firstSample[lap]);
        for (uint32_t s = 0; s < perLap; ++s) {
            TSplitData& split = m_SplitList[lap * perLap + s];
            split.LoadSplitData(m_LaptimerModel, image, uint16_t(lap), uint8_t(s), m_SplitCount, rec, runCounter);
            // A rise in the run number of a lap's whole-lap entry starts a new run at that lap and
            // closes the previous run at the lap before. The last run is closed at m_LastLap after
            // the loop.
            if (s == 0 && split.m_RunNo > m_Runs) {
                m_Runs = split.m_RunNo;
                m_StartRun[m_Runs] = uint16_t(lap);
                if (m_Runs > 1)
                    m_EndRun[m_Runs - 1] = uint16_t(lap - 1);
            }
        }
    }
    if (m_Runs > 0)
        m_EndRun[m_Runs] = m_LastLap;

    // Both steps need the decoded samples and split entries, so they run last.
    CalcLapLengths();
    EstimateGears();
}

void TLapFile::CalcLapLengths()
{
    for (uint32_t lap = 1; lap <= m_LastLap; ++lap) {
        TLapRecording& rec = m_LapList[lap];
        // lap never exceeds m_LastLap here, so Split returns an entry to dereference.
        const TSplitData& whole = *Split(int(lap), 0);
        if (whole.m_Wheel > 0) {
            rec.m_LengthOfLap = TCommon::Count2Meter(whole.m_Wheel, m_WheelSize, m_WheelMagnets);
        } else if (rec.m_SpeedCount > 0) {
            // Without wheel pulses every sample counts as one metre.
            for (uint32_t i = 0; i < rec.m_SpeedCount; ++i)
                rec.m_Position[i] = i * 1000;
            // Positions are in thousandths of a metre: 5 samples get 0, 1000, …, 4000 and a lap
            // length of 4 m.
            rec.m_LengthOfLap = rec.m_SpeedCount - 1;
        } else {
            rec.m_LengthOfLap = 0;
        }
        // Lap times are stored in hundredths of a second: 6234 gives 62.34 s.
        rec.m_TimeOfLap = whole.m_Laptime / 100.0;
    }
}

void TLapFile::EstimateGears()
{
    TGearRunData gearData;
    // The first lap starts from gear 2. After that, each lap starts from the last gear of the lap
    // before, across run boundaries too.
    uint8_t gear = 2;
    for (int r = 1; r <= m_Runs; ++r) {
        const int first = m_StartRun[r];
        const int last = std::min<int>(m_EndRun[r], m_LastLap);
        if (first < 1 || last < first)
            continue;
        // Each run is estimated on its own: top speed and histogram come from that run's laps
        // only, and the split values use the run's lap count.
        gearData.initialize();
        for (int lap = first; lap <= last; ++lap)
            m_LapList[lap].UpdateMaxSpeedInGearData(gearData);
        gearData.ChooseGearScaling();
        for (int lap = first; lap <= last; ++lap) {
            m_LapList[lap].CalcFloatingGear(gearData);
            m_LapList[lap].UpdateGearDataHistogram(gearData);
        }
        gearData.ChooseGearSplitValues(uint8_t(last - first + 1));
        for (int lap = first; lap <= last; ++lap) {
            TLapRecording& rec = m_LapList[lap];
            rec.SetFinalGear(gear, gearData);
            gear = rec.GetLastGear();
            if (lap == 1 && gear == 0)
                rec.SetFinalGear(0, gearData);
        }
    }
}

// Only the raw image is written, including free-area edits. Decoded state such as the enabled
// flags lives in the split entries and is not saved.
bool TLapFile::SaveFile(const QString& fileName, QString* error) const
{
    if (m_Size == 0 || m_FileBuffer.isEmpty()) {
        if (error)
            *error = Tr("There is no lap file image to save.");
        return false;
    }
    return SaveFileAtomic(fileName, m_FileBuffer, error);
}

const TLapRecording* TLapFile::Lap(int lap) const
{
    // Lap 0 and any lap past m_LastLap give nullptr.
    return (lap >= 1 && lap <= m_LastLap && size_t(lap) < m_LapList.size()) ? &m_LapList[size_t(lap)] : nullptr;
}

TLapRecording* TLapFile::Lap(int lap)
{
    return const_cast<TLapRecording*>(std::as_const(*this).Lap(lap));
}

const TSplitData* TLapFile::Split(int lap, int spl) const
{
    const int perLap = int(m_SplitCount) + 2;
    if (lap < 1 || lap > m_LastLap || spl < 0 || spl >= perLap)
        return nullptr;
    // With 3 splits (perLap 5), lap 2 split 1 is index 11.
    const size_t index = size_t(lap) * size_t(perLap) + size_t(spl);
    return index < m_SplitList.size() ? &m_SplitList[index] : nullptr;
}

TSplitData* TLapFile::Split(int lap, int spl)
{
    return const_cast<TSplitData*>(std::as_const(*this).Split(lap, spl));
}

uint16_t TLapFile::GetTimeWord(uint16_t lap, uint8_t spl) const
{
    const TSplitData* split = Split(lap, spl);
    // A missing entry reads as kMissingLaptime, so callers can format it like any other time.
    return split ? split->m_Laptime : uint16_t(kMissingLaptime);
}

QString TLapFile::GetTime(uint16_t lap, uint8_t spl) const
{
    return LaptimeToStr(GetTimeWord(lap, spl));
}

bool TLapFile::GetEnabled(uint16_t lap) const
{
    const TSplitData* split = Split(lap, 0);
    return split && split->m_Enabled;
}

void TLapFile::SetEnabled(uint16_t lap, bool enable)
{
    if (TSplitData* split = Split(lap, 0))
        split->m_Enabled = enable;
}

uint32_t TLapFile::FreeAreaSize() const
{
    // For example, a 327,680-byte image has 294,912 − 270,336 = 24,576 free bytes, while a
    // 98,304-byte image has none.
    if (m_FreeOffs == 0 || m_EEPROMOffs <= m_FreeOffs || m_EEPROMOffs > m_Size)
        return 0;
    return m_EEPROMOffs - m_FreeOffs;
}

bool TLapFile::FreeRangeOk(uint32_t offs, uint32_t count) const
{
    // The sum is taken in 64 bits so an offset near 2^32 cannot wrap back into range; a zero count
    // is refused.
    const uint64_t end = uint64_t(offs) + count;
    return end <= FreeAreaSize() && count > 0;
}

uint8_t TLapFile::GetByte(uint32_t offs, bool* ok) const
{
    const bool inside = FreeRangeOk(offs, 1);
    if (ok)
        *ok = inside;
    return inside ? uint8_t(m_FileBuffer[qsizetype(m_FreeOffs + offs)]) : 0;
}

bool TLapFile::PutByte(uint32_t offs, uint8_t data)
{
    if (!FreeRangeOk(offs, 1))
        return false;
    m_FileBuffer[qsizetype(m_FreeOffs + offs)] = char(data);
    return true;
}

QString TLapFile::GetString(uint32_t offs, uint16_t size, bool* ok) const
{
    // A text field holds size characters plus a terminator, so size + 1 bytes must fit.
    const bool inside = FreeRangeOk(offs, uint32_t(size) + 1);
    if (ok)
        *ok = inside;
    if (!inside)
        return QString();
    const auto* field = reinterpret_cast<const uint8_t*>(m_FileBuffer.constData()) + m_FreeOffs + offs;
    uint32_t taken = 0;
    while (taken < size && field[taken] != 0)
        ++taken;
    const uint8_t firstByte = field[0];
    if (firstByte == 0)
        return QString();
    // Erased memory (or a run of one repeated character) reads as empty.
    bool allEqual = true;
    // The test includes the byte after the text, so it succeeds only when the field holds size + 1
    // equal bytes, as erased memory does. A shorter text ends in 0, which differs from its
    // non-zero first byte.
    for (uint32_t i = 0; i <= taken && allEqual; ++i)
        allEqual = field[i] == firstByte;
    return allEqual ? QString() : FromWin1252(reinterpret_cast<const char*>(field), qsizetype(taken));
}

bool TLapFile::PutString(const QString& s, uint32_t offs, uint16_t size)
{
    if (!FreeRangeOk(offs, uint32_t(size) + 1))
        return false;
    // Characters are stored in the Windows code page, one byte each; a text that code page
    // cannot hold is refused whole rather than stored changed.
    const QString stored = s.left(qsizetype(size));
    if (!FitsWin1252(stored))
        return false;
    const QByteArray bytes = ToWin1252(stored);
    char* field = m_FileBuffer.data() + m_FreeOffs + offs;
    // left() kept at most size characters, one byte each, so with the terminator at most size + 1
    // bytes are written.
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    field[bytes.size()] = 0;
    return true;
}

QByteArray TLapFile::GetPChar(uint32_t offs, bool* ok) const
{
    const bool inside = FreeRangeOk(offs, 1);
    if (ok)
        *ok = inside;
    if (!inside)
        return QByteArray();
    const char* start = m_FileBuffer.constData() + m_FreeOffs + offs;
    const uint32_t available = FreeAreaSize() - offs;
    uint32_t len = 0;
    // Without a terminator, the text runs to the end of the free area.
    while (len < available && start[len] != 0)
        ++len;
    return QByteArray(start, qsizetype(len));
}

void TLapFile::CalcMinMax()
{
    // Best values start at their worst extreme and worst values at their best, so the first
    // enabled lap replaces every one. The "best" minimum RPM is the highest minimum.
    m_BestSplitTime.fill(0xFFFF);
    m_WorstSplitTime.fill(0);
    m_BestMinRPM.fill(0);
    m_WorstMinRPM.fill(0xFFFF);
    m_BestMaxRPM.fill(0);
    m_WorstMaxRPM.fill(0xFFFF);
    m_BestMinKMH.fill(0.0);
    m_WorstMinKMH.fill(268435455.0);
    m_BestMaxKMH.fill(0.0);
    m_WorstMaxKMH.fill(268435455.0);
    m_BestTheoTime = 0;
    if (m_LastLap == 0) {
        m_SpeedEnabled = false;
        m_Temp1Enabled = m_Temp2Enabled = m_Temp3Enabled = false;
        return;
    }

    const int s = m_SplitCount;
    // n is the number of sections per lap. Without splits it is 0, and only entry 0, the whole
    // lap, is rated.
    const int n = s > 0 ? s + 1 : 0;
    auto time = [this](int lap, int spl) -> uint32_t {
        const TSplitData* e = Split(lap, spl);
        return e ? e->m_Laptime : kMissingLaptime;
    };

    if (s > 0) {
        m_RollingSplit = 0;
        m_RollingLapNo = 0;
        m_RollingLaptime = 0xFFFF;
        // The rolling lap is the quickest set of n consecutive sections starting anywhere and
        // wrapping into the next lap. With 2 splits (n = 3), lap 4 from section 2 sums sections 2
        // and 3 of lap 4 and section 1 of lap 5. Every lap takes part, enabled or not, and a sum
        // must be below 0xFFFF to be chosen.
        for (int h = 1; h <= m_LastLap - 1; ++h) {
            for (int m = 1; m <= n; ++m) {
                uint32_t sum = 0;
                for (int c = 0; c < n; ++c)
                    sum += m + c <= n ? time(h, m + c) : time(h + 1, m + c - n);
                if (sum < m_RollingLaptime) {
                    m_RollingLaptime = uint16_t(sum);
                    m_RollingLapNo = uint16_t(h);
                    m_RollingSplit = uint8_t(m);
                }
            }
        }
        // The last lap has no following lap, so only its own sections, starting from the first,
        // are tried.
        uint32_t sum = 0;
        for (int c = 1; c <= n; ++c)
            sum += time(m_LastLap, c);
        if (sum < m_RollingLaptime) {
            m_RollingLaptime = uint16_t(sum);
            m_RollingLapNo = m_LastLap;
            m_RollingSplit = 1;
        }
    }

    const TSplitData* lastEnabled = nullptr;
    for (int lap = 1; lap <= m_LastLap; ++lap) {
        if (!GetEnabled(uint16_t(lap)))
            continue;
        lastEnabled = Split(lap, 0);
        for (int j = 0; j <= n; ++j) {
            const TSplitData* e = Split(lap, j);
            if (!e)
                continue;
            const uint16_t t = e->m_Laptime;
            // The comparison is strict, so when times are equal the earliest lap stays the best
            // lap.
            if (t < m_BestSplitTime[j]) {
                m_BestSplitTime[j] = t;
                if (j == 0)
                    m_BestLap = uint16_t(lap);
            }
            m_WorstSplitTime[j] = std::max(m_WorstSplitTime[j], t);
            m_BestMinRPM[j] = std::max(m_BestMinRPM[j], e->m_MinRPM);
            m_WorstMinRPM[j] = std::min(m_WorstMinRPM[j], e->m_MinRPM);
            m_BestMaxRPM[j] = std::max(m_BestMaxRPM[j], e->m_MaxRPM);
            m_WorstMaxRPM[j] = std::min(m_WorstMaxRPM[j], e->m_MaxRPM);
            m_BestMinKMH[j] = std::max(m_BestMinKMH[j], e->m_MinKmh);
            m_WorstMinKMH[j] = std::min(m_WorstMinKMH[j], e->m_MinKmh);
            m_BestMaxKMH[j] = std::max(m_BestMaxKMH[j], e->m_MaxKmh);
            m_WorstMaxKMH[j] = std::min(m_WorstMaxKMH[j], e->m_MaxKmh);
        }
    }

    // Channel presence from the last enabled lap; the temperature flags start again from
    // the timer's input settings so that showing laps again can restore them.
    const double maxKmh = lastEnabled ? lastEnabled->m_MaxKmh : 0.0;
    m_SpeedEnabled = maxKmh > 0;
    m_Temp1Enabled = (m_TempInputs & 0x01) && lastEnabled && !(lastEnabled->m_MaxTemp1 < 0.1);
    m_Temp2Enabled = (m_TempInputs & 0x02) && lastEnabled && !(lastEnabled->m_MaxTemp2 < 0.1);
    m_Temp3Enabled = (m_TempInputs & 0x04) && lastEnabled && !(lastEnabled->m_MaxTemp3 < 0.1);

    for (int lap = 1; lap <= m_LastLap; ++lap) {
        if (!GetEnabled(uint16_t(lap)))
            continue;
        for (int j = 0; j <= n; ++j) {
            if (TSplitData* e = Split(lap, j)) {
                // Ties mark several entries as best or worst; laps that are not enabled are left
                // as they are.
                e->m_Best = e->m_Laptime == m_BestSplitTime[j];
                e->m_Worst = e->m_Laptime == m_WorstSplitTime[j];
            }
        }
    }

    if (m_RollingLapNo > 0 && n > 0) {
        for (int o = 1; o <= n; ++o) {
            const int idx = m_RollingSplit + o - 1;
            // Sections past n continue in the next lap, as in the search above; entries with the
            // time 0xFFFF are not marked.
            TSplitData* e = idx <= n ? Split(m_RollingLapNo, idx) : Split(m_RollingLapNo + 1, idx - n);
            if (e && e->m_Laptime != 0xFFFF)
                e->m_Rolling = true;
        }
    }
}

// Bundles the decoded settings that the lap decoders need, so it gives meaningful values only
// after DecodeSettings.
LapDecodeContext TLapFile::DecodeContext() const
{
    return {m_LaptimerModel, m_VersionNo, m_WheelSize, m_WheelMagnets, m_TempType, m_SplitCount};
}
