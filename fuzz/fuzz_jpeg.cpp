// libFuzzer target: the JPEG decoder on arbitrary bytes, or on a valid picture patched by the input; small pictures
// that decode are stored again at a quality the input chooses.
// Covers: src/model/picture/JpegCodec.cpp
#include "model/picture/JpegCodec.h"

#include <cstddef>
#include <cstdint>

namespace {

// libjpeg is a system library without the fuzzer's instrumentation, so random bytes rarely get
// past its header checks on their own; patching a valid picture reaches its inner paths.
const QByteArray& BasePicture()
{
    static const QByteArray jpeg = [] {
        RgbPicture p;
        p.width = 21;
        p.height = 13;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x)
                p.rgb.append(char(x * 12)).append(char(y * 19)).append(char(255 - x * 12));
        }
        return EncodeJpeg(p, 75);
    }();
    return jpeg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes;
    if (size > 0 && (data[0] & 1)) {
        // Patch mode: each 3 bytes are an offset (2 bytes) into the base picture and a new byte.
        bytes = BasePicture();
        for (size_t i = 1; i + 3 <= size; i += 3) {
            const qsizetype at = qsizetype((data[i] | data[i + 1] << 8) % bytes.size());
            bytes[at] = char(data[i + 2]);
        }
        if (data[0] & 2)
            bytes.truncate(qsizetype((data[0] >> 2) * bytes.size() / 64));
    } else {
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    QString error;
    const auto picture = DecodeJpeg(bytes, &error);
    if (!picture) {
        if (error.isEmpty())
            __builtin_trap(); // a refusal says why
        return 0;
    }
    if (picture->rgb.size() != qsizetype(picture->width) * picture->height * 3)
        __builtin_trap();
    // A small decoded picture stores again, at a quality the input chooses, and decodes to its size.
    if (picture->width * picture->height <= 64 * 64) {
        const int quality = 1 + (size > 1 ? data[size - 1] % 100 : 75);
        const QByteArray again = EncodeJpeg(*picture, quality, &error);
        const auto back = again.isEmpty() ? std::nullopt : DecodeJpeg(again, &error);
        if (!back || back->width != picture->width || back->height != picture->height)
            __builtin_trap();
    }
    // A picture without pixels is refused with a reason.
    QString refusal;
    if (!EncodeJpeg(RgbPicture{}, 75, &refusal).isEmpty() || refusal.isEmpty())
        __builtin_trap();
    return 0;
}
