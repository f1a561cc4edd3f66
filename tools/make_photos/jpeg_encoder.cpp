#include "tools/make_photos/jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace photos {
namespace {

constexpr int kRgbComponents = 3;

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

std::vector<std::byte> encodeJpeg(std::span<const std::uint8_t> rgb, int width, int height,
                                  const EncodeOptions& options)
{
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * kRgbComponents)
        throw std::invalid_argument("RGB buffer does not match the picture size");

    // The parameters are fixed by the callers, so a libjpeg error here is a
    // programming fault: the standard handler, which stops the program, is right.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = kRgbComponents;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    cinfo.write_JFIF_header = FALSE;
    cinfo.optimize_coding = TRUE;  // per-picture Huffman tables: smaller, still baseline
    cinfo.comp_info[0].h_samp_factor = options.lumaH;
    cinfo.comp_info[0].v_samp_factor = options.lumaV;
    for (int c = 1; c < kRgbComponents; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.restart_interval = unsigned(options.restartMcus);

    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(width) * kRgbComponents;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but it only reads input rows.
        auto* row = const_cast<JSAMPLE*>(rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    const std::unique_ptr<unsigned char, FreeDeleter> owned(buffer);
    const auto* bytes = reinterpret_cast<const std::byte*>(buffer);
    return {bytes, bytes + size};
}

}  // namespace photos
