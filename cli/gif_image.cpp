// The GIF encoding itself is giflib's; this file only lays out the frames:
// a looping animation, each frame a full picture shown for its delay, or
// just the rectangle that changed since the frame before.
#include "gif_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct Rectangle {
  int left, top, width, height;
};

// The smallest rectangle holding every pixel that differs between two
// frames; a frame equal to the one before still gets one pixel, since a
// GIF image cannot be empty.
Rectangle changed_rectangle(const uint8_t *before, const uint8_t *after, int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t *a = before + y * width;
    const uint8_t *b = after + y * width;
    if (std::memcmp(a, b, static_cast<size_t>(width)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// giflib's output callback: appends to the writer's bytes.
int append_bytes(GifFileType *gif, const GifByteType *data, int length) {
  auto *bytes = static_cast<std::vector<uint8_t> *>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

bool put_loop_forever(GifFileType *gif) {
  static const char application[] = "NETSCAPE2.0";
  static const unsigned char repeat[] = {1, 0, 0};  // sub-block 1, count 0: for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, repeat) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType *gif, const uint8_t *indices, int delay_cs, const Rectangle &area,
               int width) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  control.UserInputFlag = false;
  control.DelayTime = delay_cs;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr) !=
      GIF_OK) {
    return false;
  }
  for (int y = area.top; y < area.top + area.height; ++y) {
    GifPixelType *row = const_cast<GifPixelType *>(indices + y * width + area.left);
    if (EGifPutLine(gif, row, area.width) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

GifWriter::~GifWriter() {
  if (gif_ != nullptr) close();
}

bool GifWriter::open(int width, int height, const uint8_t palette_rgb[256 * 3]) {
  bytes_.clear();
  int error = 0;
  gif_ = EGifOpen(&bytes_, append_bytes, &error);
  if (gif_ == nullptr) return false;
  width_ = width;
  height_ = height;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {palette_rgb[3 * i], palette_rgb[3 * i + 1], palette_rgb[3 * i + 2]};
  }
  ColorMapObject *map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(gif_, true);  // delays and looping need GIF89a
  failed_ = map == nullptr || EGifPutScreenDesc(gif_, width, height, 8, 0, map) != GIF_OK ||
            !put_loop_forever(gif_);
  GifFreeMapObject(map);
  return !failed_;
}

bool GifWriter::add_frame(const uint8_t *indices, int delay_cs) {
  if (failed_) return false;
  const size_t size = static_cast<size_t>(width_) * height_;
  const Rectangle area = previous_.empty()
                             ? Rectangle{0, 0, width_, height_}
                             : changed_rectangle(previous_.data(), indices, width_, height_);
  failed_ = !put_frame(gif_, indices, delay_cs, area, width_);
  previous_.assign(indices, indices + size);
  return !failed_;
}

std::vector<uint8_t> GifWriter::close() {
  int error = 0;
  const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
  gif_ = nullptr;
  if (!closed || failed_) bytes_.clear();
  return std::move(bytes_);
}
