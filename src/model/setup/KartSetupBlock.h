// The kart setup block: the setup sheet's values in the first 10,000 bytes of a lap file's free area.
#pragma once

#include "model/setup/KartSetupData.h"

#include <QDateTime>
#include <optional>

class TLapFile;

// Reads and writes a `KartSetupData` at the offsets and widths of the setup field table.
//
// Texts are one Windows-1252 byte per character, at most the field's width,
// followed by a 0 byte; fields are written in ascending order of offset, so the 0 byte
// after a text that fills its field, which falls on the next field's first byte, is
// replaced by that field's own text. Reading takes a field as empty only when the field
// was never written (its bytes all 0xFF or all 0x00); otherwise it takes the characters up
// to a 0 byte or the field's width, so a text of one repeated character reads back whole.
// A block whose bytes all hold one value was never written and reads as an empty sheet.
// Memos are stored with CR LF line breaks; reading stops after 299 (engine comment) or
// 4,999 (notes) characters without touching the image.
//
// The total weight is kept at 4315 (width 10), bytes no other field uses, with the rest of
// its field filled. Lap files written before held it at 4515, over the start
// of the "Seat left" field; when the ten bytes at 4315 were never written (all 0xFF or
// all 0x00, the first possibly the 0 byte after a full seat-under-chassis text), the
// total weight is read from 4515 and the seat-left field is read as it stands. An empty
// total weight is written as a 0 byte followed by spaces, so it is not taken for that.
class KartSetupBlock
{
public:
    static constexpr uint32_t kSize = 10000; // bytes at the start of the free area
    static constexpr uint16_t kOldTotalWeightOffset = 4515;

    // True when the image has a free area that holds the block (a 98,304-byte image has none).
    static bool Fits(const TLapFile& lapFile);

    // The sheet stored in the image; none when the image has no room for the block. A date
    // or time that is no real one gives `now`'s date or time. The image is not changed.
    static std::optional<KartSetupData> Read(const TLapFile& lapFile, const QDateTime& now);

    // The first text field (in the sheet's order) holding a character Windows-1252 cannot
    // store; none when every text fits.
    static std::optional<SetupFieldId> UnstorableField(const KartSetupData& data);

    // Writes the sheet into the image in memory (the lap file is saved by its owner). False,
    // and nothing written, when the image has no room for the block or a text does not fit
    // the code page (see UnstorableField).
    static bool Write(const KartSetupData& data, TLapFile& lapFile);
};
