// libjpeg compression and decompression in memory, with libjpeg's fatal errors turned into return values.
#include "model/picture/JpegCodec.h"
#include "model/text/Tr.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the setjmp of the routine that started the work, carrying the message.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void ExitOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (damaged data libjpeg can step over) are not printed.
extern "C" void QuietMessage(j_common_ptr) {}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Everything that lives across the jump is plain data set up before setjmp, so the jump
// skips no destructor.
struct CompressState
{
    jpeg_compress_struct info;
    ErrorManager errors;
    unsigned char* out = nullptr; // malloc'ed by libjpeg
    unsigned long outSize = 0;
};

bool RunCompress(CompressState& s, const RgbPicture& picture, int quality)
{
    s.info.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = ExitOnError;
    s.errors.base.output_message = QuietMessage;
    s.errors.message[0] = '\0';
    if (setjmp(s.errors.jump)) {
        jpeg_destroy_compress(&s.info);
        return false;
    }
    jpeg_create_compress(&s.info);
    jpeg_mem_dest(&s.info, &s.out, &s.outSize);
    s.info.image_width = JDIMENSION(picture.width);
    s.info.image_height = JDIMENSION(picture.height);
    s.info.input_components = 3;
    s.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s.info);
    jpeg_set_quality(&s.info, quality, TRUE);
    if (quality >= 90) {
        for (int c = 0; c < s.info.num_components; ++c) {
            s.info.comp_info[c].h_samp_factor = 1;
            s.info.comp_info[c].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&s.info, TRUE);
    const auto* rows = reinterpret_cast<const unsigned char*>(picture.rgb.constData());
    const size_t stride = size_t(picture.width) * 3;
    while (s.info.next_scanline < s.info.image_height) {
        // libjpeg takes non-const row pointers but only reads the input rows.
        JSAMPROW row = const_cast<unsigned char*>(rows + size_t(s.info.next_scanline) * stride);
        jpeg_write_scanlines(&s.info, &row, 1);
    }
    jpeg_finish_compress(&s.info);
    jpeg_destroy_compress(&s.info);
    return true;
}

struct DecompressState
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    char* pixels = nullptr; // the output rows, owned by the caller's QByteArray
    size_t pixelBytes = 0;
    int width = 0;
    int height = 0;
    bool tooLarge = false;
    bool badColourSpace = false;
};

bool RunDecompress(DecompressState& s, const QByteArray& bytes, QByteArray& pixels)
{
    s.info.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = ExitOnError;
    s.errors.base.output_message = QuietMessage;
    s.errors.message[0] = '\0';
    if (setjmp(s.errors.jump)) {
        jpeg_destroy_decompress(&s.info);
        return false;
    }
    jpeg_create_decompress(&s.info);
    jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&s.info, TRUE);
    const uint64_t w = s.info.image_width, h = s.info.image_height;
    if (w == 0 || h == 0 || w > uint64_t(kMaxJpegSide) || h > uint64_t(kMaxJpegSide)
        || w * h > uint64_t(kMaxJpegPixels)) {
        s.tooLarge = true;
        jpeg_destroy_decompress(&s.info);
        return false;
    }
    if (s.info.jpeg_color_space != JCS_GRAYSCALE && s.info.jpeg_color_space != JCS_YCbCr
        && s.info.jpeg_color_space != JCS_RGB) {
        s.badColourSpace = true;
        jpeg_destroy_decompress(&s.info);
        return false;
    }
    s.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s.info);
    if (s.info.output_components != 3 || s.info.output_width != w || s.info.output_height != h) {
        s.badColourSpace = true;
        jpeg_destroy_decompress(&s.info);
        return false;
    }
    s.width = int(w);
    s.height = int(h);
    s.pixelBytes = size_t(w) * size_t(h) * 3;
    // The buffer is sized before the jump point can be reached again only through libjpeg
    // calls, so a jump leaves it as a plain, fully owned QByteArray.
    pixels.resize(qsizetype(s.pixelBytes));
    s.pixels = pixels.data();
    const size_t stride = size_t(w) * 3;
    while (s.info.output_scanline < s.info.output_height) {
        JSAMPROW row = reinterpret_cast<unsigned char*>(s.pixels + size_t(s.info.output_scanline) * stride);
        if (jpeg_read_scanlines(&s.info, &row, 1) != 1)
            break;
    }
    jpeg_finish_decompress(&s.info);
    jpeg_destroy_decompress(&s.info);
    return true;
}

} // namespace

bool LooksLikeJpeg(const QByteArray& bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

QByteArray EncodeJpeg(const RgbPicture& picture, int quality, QString* error)
{
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxJpegSide || picture.height > kMaxJpegSide
        || picture.rgb.size() != qsizetype(picture.width) * picture.height * 3) {
        SetError(error, Tr("The picture has no pixels to store as JPEG."));
        return QByteArray();
    }
    auto state = std::make_unique<CompressState>();
    const bool ok = RunCompress(*state, picture, std::clamp(quality, 1, 100));
    QByteArray result;
    if (ok && state->out)
        result = QByteArray(reinterpret_cast<const char*>(state->out), qsizetype(state->outSize));
    else
        SetError(error,
                 Tr("The picture could not be stored as JPEG: %1")
                     .arg(QString::fromLocal8Bit(state->errors.message)));
    std::free(state->out);
    return result;
}

std::optional<RgbPicture> DecodeJpeg(const QByteArray& bytes, QString* error)
{
    if (!LooksLikeJpeg(bytes)) {
        SetError(error, Tr("The picture is no JPEG."));
        return std::nullopt;
    }
    auto state = std::make_unique<DecompressState>();
    QByteArray pixels;
    if (!RunDecompress(*state, bytes, pixels)) {
        if (state->tooLarge)
            SetError(error, Tr("The JPEG picture is too large."));
        else if (state->badColourSpace)
            SetError(error, Tr("The JPEG picture has a colour space this program cannot show."));
        else
            SetError(
                error,
                Tr("The JPEG picture is damaged: %1").arg(QString::fromLocal8Bit(state->errors.message)));
        return std::nullopt;
    }
    RgbPicture picture;
    picture.width = state->width;
    picture.height = state->height;
    picture.rgb = std::move(pixels);
    return picture;
}
