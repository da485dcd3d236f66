// JPEG bytes read back with libjpeg, to check what the program wrote.
#pragma once

#include <jpeglib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Result of DecodeJpeg. Rgb holds Height rows of Width pixels, three bytes each, top row first.
struct DecodedJpeg {
  int Width = 0;
  int Height = 0;
  bool Progressive = false;
  bool Baseline = false;  // 8-bit samples, Huffman coded, sequential
  std::vector<std::uint8_t> Rgb;
  // Pixels that are not near white.
  int Marked() const {
    int n = 0;
    // A pixel counts when any channel is under 200. The bound i + 2 < size stops at the last whole
    // triple.
    for (std::size_t i = 0; i + 2 < Rgb.size(); i += 3) n += Rgb[i] < 200 || Rgb[i + 1] < 200 || Rgb[i + 2] < 200;
    return n;
  }
};

// Throws on bytes that are no JPEG.
inline DecodedJpeg DecodeJpeg(const std::string& bytes) {
  // Owns the libjpeg state, so it is destroyed on any exit from the function. error_exit replaces
  // libjpeg's default, which exits, with a throw of std::runtime_error carrying libjpeg's message.
  struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    Decoder() {
      info.err = jpeg_std_error(&errors);
      errors.error_exit = [](j_common_ptr c) {
        char text[JMSG_LENGTH_MAX] = {};
        (*c->err->format_message)(c, text);
        throw std::runtime_error(text);
      };
      jpeg_create_decompress(&info);
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
  } d;
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.info, TRUE);
  // Asking for RGB before start makes every output pixel three bytes, which the buffer size below
  // relies on.
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  DecodedJpeg out;
  out.Width = static_cast<int>(d.info.output_width);
  out.Height = static_cast<int>(d.info.output_height);
  out.Progressive = d.info.progressive_mode;
  out.Baseline = !d.info.progressive_mode && !d.info.arith_code && d.info.data_precision == 8;
  out.Rgb.resize(static_cast<std::size_t>(out.Width) * out.Height * 3);
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = out.Rgb.data() + static_cast<std::size_t>(d.info.output_scanline) * out.Width * 3;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return out;
}
