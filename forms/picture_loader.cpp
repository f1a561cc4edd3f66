#include "forms/picture_loader.h"

#include <csetjmp>
#include <cstdio>

#include <sys/mman.h>

#include <jpeglib.h>

namespace forms {
namespace {

// libjpeg-turbo scales by N/8 for N = 1..16.
constexpr unsigned kScaleDenominator = 8;
constexpr unsigned kMaxScaleNumerator = 16;

// libjpeg's default handler calls exit(); this one jumps back to the caller.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->escape, 1);
}

// A warning means libjpeg patched up damaged data (a truncated file comes out
// half grey): refuse such a picture rather than show it.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        onError(cinfo);
}

void silent(j_common_ptr) {}

// Four bytes per pixel with an opaque fourth byte, in the order Format_RGB32 keeps in memory.
constexpr J_COLOR_SPACE kRgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The smallest scale whose output covers `target` both ways, or the largest there is.
void chooseScale(jpeg_decompress_struct& cinfo, QSize target)
{
    cinfo.scale_denom = kScaleDenominator;
    for (unsigned n = 1; n <= kMaxScaleNumerator; ++n) {
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
        if (int(cinfo.output_width) >= target.width() && int(cinfo.output_height) >= target.height())
            return;
    }
}

// The full-scale decode is thrown away once filtered. Mapped on its own, its
// pages go back to the system when it goes; from the heap they would stay
// with the thread's arena.
struct Mapping {
    void* data;
    std::size_t bytes;
};

QImage mappedImage(int width, int height)
{
    const qsizetype stride = qsizetype(width) * 4;  // bytes per RGB32 row
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return {};
    return QImage(
        static_cast<uchar*>(data), width, height, stride, QImage::Format_RGB32,
        [](void* info) {
            const auto* m = static_cast<Mapping*>(info);
            munmap(m->data, m->bytes);
            delete m;
        },
        new Mapping{data, bytes});
}

// Everything that libjpeg can jump out of lives here, with no C++ object
// created after setjmp: a jump then skips no destructor. `out` belongs to
// the caller's frame.
bool decodeInto(jpeg_decompress_struct& cinfo, ErrorManager& err, std::span<const std::byte> jpeg, QSize target,
                QImage& out)
{
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    err.base.output_message = silent;
    if (setjmp(err.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = kRgb32Order;
    chooseScale(cinfo, target);
    jpeg_start_decompress(&cinfo);
    out = mappedImage(int(cinfo.output_width), int(cinfo.output_height));
    if (out.isNull())
        onError(reinterpret_cast<j_common_ptr>(&cinfo));  // too large to allocate
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage decodeJpegScaled(std::span<const std::byte> jpeg, QSize deviceSize)
{
    if (jpeg.empty() || deviceSize.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    QImage decoded;
    if (!decodeInto(cinfo, err, jpeg, deviceSize, decoded))
        return {};
    if (decoded.size() == deviceSize)
        return decoded;
    return decoded.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace forms
