// The split point file: a set of up to 8 split distances in 32 bytes of little-endian words.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

inline constexpr int MaxSplitPoints = 8; // split points a timer holds
inline constexpr uint16_t EmptySplitSlot = 0xFFFF; // marks an empty slot
inline constexpr qsizetype SplitPointFileSize = 32; // bytes
// The file type of split point files, which the save dialog adds to a name typed without it.
inline constexpr const char* SplitPointExtension = "spf";

// A set of split points: the count and the 8 slots in metres from the finish line.
struct SplitPointSet
{
    uint8_t count = 0;
    // The 8 slots, metres; the points first, 0xFFFF in every empty slot.
    std::array<uint16_t, MaxSplitPoints> distances{EmptySplitSlot, EmptySplitSlot, EmptySplitSlot, EmptySplitSlot,
                                                   EmptySplitSlot, EmptySplitSlot, EmptySplitSlot, EmptySplitSlot};
    bool operator==(const SplitPointSet&) const = default;
};

// The file's bytes: the count word, the 8 slots with the points sorted ascending (the empty
// slots, which follow the points, as they are), then seven more copies of the count word.
QByteArray SplitPointFileBytes(const SplitPointSet& set);

// Reads a split point file's bytes: the count from the first word, the 8 slots as stored (in
// any order). Bytes that are not 32 long or hold a count above 8 are no split point file; a
// file whose own repetitions disagree is damaged (a count word with a high byte, a copy of the
// count that differs, a slot past the count that holds neither 0xFFFF nor 0). Either is
// refused: false, `set` unchanged, and `error` (when given) says why, naming `fileName`.
bool ParseSplitPointFile(const QByteArray& bytes, const QString& fileName, SplitPointSet& set,
                         QString* error = nullptr);

// Loads and parses the file at `path`; a file larger than 32 bytes is refused without
// being read whole.
bool LoadSplitPointFile(const QString& path, SplitPointSet& set, QString* error = nullptr);

// Writes the file atomically; false with `error` when it cannot be written.
bool SaveSplitPointFile(const QString& path, const SplitPointSet& set, QString* error = nullptr);
