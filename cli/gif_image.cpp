// The GIF encoding itself is giflib's; this file only lays out the frames:
// a looping animation, the first frame a full picture, each one after it
// just the rectangle that changed since the frame before. Inside that
// rectangle the pixels the frame before already shows may be written as a
// transparent index instead; each frame is encoded the ways that allows
// and the smallest kept. The colour table holds only the colours the
// frames show, so that a picture of few colours codes its pixels in few
// bits.
#include "gif_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

struct Rectangle {
  int left, top, width, height;
};

// One image of the file: where it goes, its pixels (area.width x
// area.height, row-major) and the index it leaves transparent, if any.
struct FrameImage {
  Rectangle area;
  std::vector<uint8_t> pixels;
  int transparent = NO_TRANSPARENT_COLOR;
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

// The frame's own pixels inside area.
FrameImage plain_image(const uint8_t *frame, int width, const Rectangle &area) {
  FrameImage image{area, {}, NO_TRANSPARENT_COLOR};
  image.pixels.reserve(static_cast<size_t>(area.width) * area.height);
  for (int y = area.top; y < area.top + area.height; ++y) {
    const uint8_t *row = frame + y * width + area.left;
    image.pixels.insert(image.pixels.end(), row, row + area.width);
  }
  return image;
}

// An index that no changed pixel of the area takes, so that it can stand
// for "as the frame before": of those, the one the unchanged pixels take
// most, since there writing it or the colour itself is the same. -1 when
// the changed pixels take every index of the table.
int free_index(const uint8_t *before, const uint8_t *after, int width, const Rectangle &area,
               int table_size) {
  std::array<bool, 256> changed_takes{};
  std::array<int, 256> unchanged_count{};
  for (int y = area.top; y < area.top + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x) {
      const int i = y * width + x;
      if (before[i] == after[i]) {
        ++unchanged_count[after[i]];
      } else {
        changed_takes[after[i]] = true;
      }
    }
  }
  int best = -1;
  for (int index = 0; index < table_size; ++index) {
    if (!changed_takes[index] && (best < 0 || unchanged_count[index] > unchanged_count[best])) {
      best = index;
    }
  }
  return best;
}

// The area with its unchanged pixels written as `transparent`: all of them,
// or, with keep_runs, only those that do not carry on a run of the colour
// written just before them (a run codes as well as a run of the
// transparent index does).
FrameImage transparent_image(const uint8_t *before, const uint8_t *after, int width,
                             const Rectangle &area, int transparent, bool keep_runs) {
  FrameImage image = plain_image(after, width, area);
  image.transparent = transparent;
  size_t k = 0;
  for (int y = area.top; y < area.top + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x, ++k) {
      const int i = y * width + x;
      if (before[i] != after[i]) continue;
      const bool carries_run = keep_runs && k > 0 && image.pixels[k - 1] == after[i];
      if (!carries_run) image.pixels[k] = static_cast<uint8_t>(transparent);
    }
  }
  return image;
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

bool put_image(GifFileType *gif, const FrameImage &image, int delay_cs) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  control.UserInputFlag = false;
  control.DelayTime = delay_cs;
  control.TransparentColor = image.transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  const Rectangle &area = image.area;
  if (EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr) !=
      GIF_OK) {
    return false;
  }
  for (int y = 0; y < area.height; ++y) {
    auto *row = const_cast<GifPixelType *>(image.pixels.data() + y * area.width);
    if (EGifPutLine(gif, row, area.width) != GIF_OK) return false;
  }
  return true;
}

// The bytes image takes once encoded, measured by encoding it alone into a
// file of its own: the file's other parts are the same for every image of
// that area, so the smallest file holds the smallest image. 0 when it
// cannot be encoded.
size_t encoded_size(const FrameImage &image, const ColorMapObject *colours) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType *gif = EGifOpen(&bytes, append_bytes, &error);
  if (gif == nullptr) return 0;
  const bool encoded =
      EGifPutScreenDesc(gif, image.area.left + image.area.width, image.area.top + image.area.height,
                        colours->BitsPerPixel, 0, colours) == GIF_OK &&
      put_image(gif, image, 0);
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  return encoded && closed ? bytes.size() : 0;
}

// Of the ways to write the frame's rectangle, the one that encodes
// smallest.
FrameImage smallest_image(const uint8_t *before, const uint8_t *after, int width, int height,
                          const ColorMapObject *colours) {
  const Rectangle area = changed_rectangle(before, after, width, height);
  FrameImage best = plain_image(after, width, area);
  const int transparent = free_index(before, after, width, area, colours->ColorCount);
  if (transparent < 0) return best;
  size_t best_size = encoded_size(best, colours);
  for (const bool keep_runs : {false, true}) {
    FrameImage trial = transparent_image(before, after, width, area, transparent, keep_runs);
    const size_t size = encoded_size(trial, colours);
    if (size != 0 && (best_size == 0 || size < best_size)) {
      best = std::move(trial);
      best_size = size;
    }
  }
  return best;
}

}  // namespace

GifWriter::~GifWriter() {
  if (gif_ != nullptr) close();
}

bool GifWriter::open(int width, int height, const DacColours &palette,
                     const std::array<bool, 256> &shown) {
  bytes_.clear();
  int error = 0;
  gif_ = EGifOpen(&bytes_, append_bytes, &error);
  if (gif_ == nullptr) return false;
  width_ = width;
  height_ = height;
  // The shown colours in palette order; the table's length a power of two,
  // as GIF asks, its spare places black.
  GifColorType colours[256] = {};
  int count = 0;
  for (int i = 0; i < 256; ++i) {
    slot_[i] = static_cast<int16_t>(shown[i] ? count : -1);
    if (shown[i]) {
      const Rgb8 colour = palette[static_cast<size_t>(i)];
      colours[count++] = {colour.r, colour.g, colour.b};
    }
  }
  int table_size = 2;
  while (table_size < count) table_size *= 2;
  colours_ = GifMakeMapObject(table_size, colours);
  EGifSetGifVersion(gif_, true);  // delays and looping need GIF89a
  failed_ = colours_ == nullptr ||
            EGifPutScreenDesc(gif_, width, height, colours_->BitsPerPixel, 0, colours_) != GIF_OK ||
            !put_loop_forever(gif_);
  return !failed_;
}

bool GifWriter::add_frame(const uint8_t *indices, int delay_cs) {
  if (failed_) return false;
  const size_t size = static_cast<size_t>(width_) * height_;
  std::vector<uint8_t> frame(size);
  for (size_t i = 0; i < size; ++i) {
    const int slot = slot_[indices[i]];
    if (slot < 0) {  // a colour open() was not told of: the table cannot show it
      failed_ = true;
      return false;
    }
    frame[i] = static_cast<uint8_t>(slot);
  }
  const FrameImage image =
      previous_.empty() ? plain_image(frame.data(), width_, Rectangle{0, 0, width_, height_})
                        : smallest_image(previous_.data(), frame.data(), width_, height_, colours_);
  failed_ = !put_image(gif_, image, delay_cs);
  previous_ = std::move(frame);
  return !failed_;
}

std::vector<uint8_t> GifWriter::close() {
  int error = 0;
  const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
  gif_ = nullptr;
  GifFreeMapObject(colours_);
  colours_ = nullptr;
  if (!closed || failed_) bytes_.clear();
  return std::move(bytes_);
}
