/*
 * Encodes a Picture's 32-bit pixels as an RGB JPEG held in a string, using libjpeg's memory
 * destination. Compressor pairs the compress object with an error manager whose exit throws, so
 * any libjpeg failure unwinds into EncodeJpeg's catch. On the way out, Compressor's destructor
 * destroys the compressor and JpegOutput's destructor frees the encoded buffer. Each scanline is
 * unpacked into one reused RGB row before it is written. `out` is assigned only after
 * jpeg_finish_compress returns.
 */
#include "platform/jpeg.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace vx {

namespace {

// libjpeg's own error exit ends the program; this one unwinds to the caller.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
  // JMSG_LENGTH_MAX is the buffer size format_message writes into.
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  throw std::runtime_error(text);
}

// The output buffer libjpeg allocates, freed however the encoding ends.
struct JpegOutput {
  // jpeg_mem_dest allocates this buffer and grows it while compressing; the destructor frees it
  // with std::free.
  unsigned char* data = nullptr;
  unsigned long size = 0;
  ~JpegOutput() { std::free(data); }
};

struct Compressor {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  Compressor() {
    info.err = jpeg_std_error(&errors);
    // Set after jpeg_std_error, which installs the exiting handler, and before
    // jpeg_create_compress, so a failure during creation also throws.
    errors.error_exit = ThrowJpegError;
    jpeg_create_compress(&info);
  }
  // Runs on the throwing path too, since the Compressor lives inside the try block.
  ~Compressor() { jpeg_destroy_compress(&info); }
};

}  // namespace

bool EncodeJpeg(const Picture& picture, int quality, std::string& out, std::string* error) {
  // Negative sizes count as 0 here. A 4 by 3 picture needs at least 12 pixels; with 11 it is
  // refused before libjpeg runs.
  if (picture.Pixels.size() < static_cast<std::size_t>(std::max(picture.Width, 0)) * std::max(picture.Height, 0)) {
    if (error) *error = "the picture holds fewer pixels than its size";
    return false;
  }
  // Declared outside the try so it outlives the Compressor, and so a partly written buffer is
  // still freed when an exception leaves.
  JpegOutput output;
  try {
    Compressor c;
    jpeg_mem_dest(&c.info, &output.data, &output.size);
    // Negative sizes become huge ones, which libjpeg refuses as too large.
    c.info.image_width = static_cast<JDIMENSION>(picture.Width);
    c.info.image_height = static_cast<JDIMENSION>(picture.Height);
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.info);
    // TRUE limits the quantization tables to baseline (8-bit) values.
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.Width) * 3);
    while (c.info.next_scanline < c.info.image_height) {
      // Row y starts y * Width pixels into the array; the size check above keeps every row inside
      // it.
      const std::uint32_t* pixel = picture.Pixels.data() + static_cast<std::size_t>(c.info.next_scanline) * picture.Width;
      for (std::size_t x = 0; x < static_cast<std::size_t>(picture.Width); ++x) {
        // Red is bits 16 to 23, green 8 to 15 and blue 0 to 7, and the top byte is ignored:
        // 0x00FF8040 becomes 255, 128, 64.
        row[3 * x] = static_cast<JSAMPLE>(pixel[x] >> 16 & 0xFF);
        row[3 * x + 1] = static_cast<JSAMPLE>(pixel[x] >> 8 & 0xFF);
        row[3 * x + 2] = static_cast<JSAMPLE>(pixel[x] & 0xFF);
      }
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&c.info, rows, 1);
    }
    jpeg_finish_compress(&c.info);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  // Reached only after jpeg_finish_compress has set output.size, so on failure `out` keeps its old
  // content.
  out.assign(reinterpret_cast<const char*>(output.data), output.size);
  return true;
}

}  // namespace vx
