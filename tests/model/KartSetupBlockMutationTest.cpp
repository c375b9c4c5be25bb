// Seeded mutation test: setup blocks of random and damaged bytes read within their bounds and never change the image.
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "support/KartSetupPrinter.h"
#include "support/LapImageBuilder.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A fixed time passed to Read, so results don't depend on the clock; the second read after a write
// uses the next day.
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 20, 30, 400));

// Random bytes, runs of 0xFF and 0x00, texts without terminators and stray line breaks,
// dropped into the block at random places and at the fields' boundaries.
void Damage(TLapFile& f, std::mt19937& random)
{
    // One step in three damages any byte of the block; the others start within two bytes of a
    // field's start, where the reader's field limits are met. The clamp keeps the start inside the
    // block.
    const auto fields = SetupFieldsByOffset();
    const int steps = 1 + int(random() % 12);
    for (int step = 0; step < steps; ++step) {
        const SetupField& field = *fields[random() % fields.size()];
        uint32_t at = random() % 3 == 0 ? random() % KartSetupBlock::kSize : field.offset + random() % 3;
        at = std::min<uint32_t>(at, KartSetupBlock::kSize - 1);
        // Most runs are 1 to 60 bytes, one in four up to 5200, long enough to cover a whole memo
        // area. The loop stops at the block's end.
        const uint32_t length = 1 + random() % (random() % 4 == 0 ? 5200u : 60u);
        // Kinds 0 to 4 pick random bytes, 0xFF, 0x00, printable characters from '!' on, or CR and
        // LF.
        const int kind = int(random() % 5);
        for (uint32_t i = 0; i < length && at + i < KartSetupBlock::kSize; ++i) {
            uint8_t byte = 0;
            switch (kind) {
            case 0: byte = uint8_t(random()); break;
            case 1: byte = 0xFF; break;
            case 2: byte = 0x00; break;
            case 3: byte = uint8_t('!' + random() % 90); break;
            default: byte = random() % 2 ? '\r' : '\n'; break;
            }
            f.PutByte(at + i, byte);
        }
    }
}

TEST(KartSetupBlockMutation, DamagedBlocksReadWithinBounds)
{
    LapImageBuilder builder(LapImageBuilder::kMediumImage);
    builder.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
    TLapFile base;
    ASSERT_TRUE(base.LoadImage(builder.Build()));
    std::mt19937 random(424242);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TLapFile f = base;
        // Every tenth round first fills the whole block with random bytes, so no field keeps the
        // builder's content.
        if (round % 10 == 0) {
            for (uint32_t i = 0; i < KartSetupBlock::kSize; ++i)
                f.PutByte(i, uint8_t(random()));
        }
        Damage(f, random);
        // The image taken before Read must equal the one after it, which shows that reading writes
        // nothing.
        const QByteArray before = f.Image();
        const auto sheet = KartSetupBlock::Read(f, kNow);
        ASSERT_TRUE(sheet.has_value());
        ASSERT_EQ(f.Image(), before);
        for (const SetupField& field : SetupFields()) {
            if (field.kind == SetupFieldKind::Combo) {
                const QString& text = sheet->Combo(field.id);
                EXPECT_LE(text.size(), field.width) << field.name;
                EXPECT_FALSE(text.contains(QChar(0))) << field.name;
            }
        }
        EXPECT_LE(sheet->notes.size(), 4999);
        EXPECT_LE(sheet->engineComment.size(), 299);
        EXPECT_GE(sheet->toeIn, KartSetupData::kToeInMin);
        EXPECT_LE(sheet->toeIn, KartSetupData::kToeInMax);
        EXPECT_TRUE(sheet->camberTop >= 0 && sheet->camberTop <= 8);
        EXPECT_TRUE(sheet->camberBottom >= 0 && sheet->camberBottom <= 8);
        EXPECT_TRUE(sheet->date.isValid());
        EXPECT_TRUE(sheet->time.isValid());
        // What was read, written back, reads the same (the memos' line breaks aside).
        ASSERT_TRUE(KartSetupBlock::Write(*sheet, f));
        auto again = KartSetupBlock::Read(f, kNow.addDays(1));
        ASSERT_TRUE(again.has_value());
        again->notes = sheet->notes;
        again->engineComment = sheet->engineComment;
        EXPECT_EQ(*again, *sheet);
    }
}

} // namespace
