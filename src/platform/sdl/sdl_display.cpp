// The window's picture: display memory through the DAC, enlarged sharply to
// 4:3 and letterboxed in black.
//
// With a graphics card, display memory goes into an 8-bit surface whose
// palette is the DAC, is blitted into a 320 x 200 streaming texture
// (renderers take no indexed textures), drawn nearest-neighbour into a
// texture of whole multiples, and that is drawn with linear filtering into
// the 4:3 rectangle. A renderer that draws in software would spend most of
// the editor's time on that smoothing, so there the processor enlarges the
// picture itself, through tables made once per picture size, straight into
// the window's own pixels (or, where the window offers none, into a texture
// of the picture's size that the renderer only copies). Nothing is
// converted or drawn again while the picture stays the same, so an editor
// waiting for a click costs next to nothing; and of a changed picture only
// what changed (while turning, the object in the view window: for the
// processor, band by band of rows the columns that changed there) is
// converted, enlarged and handed to the window again.
#include <cstring>

#include "platform/backend.h"
#include "platform/sdl/mouse_scaling.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/picture_scaling.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/sdl_renderer_choice.h"

namespace {

// How the picture gets into the window.
enum class PicturePath {
  // No renderer: the processor enlarges into the window's own pixels.
  window_surface,
  // The processor enlarges into a texture of the picture's size, which the
  // renderer only copies (a renderer that draws in software, or one that
  // cannot draw into textures).
  processor_texture,
  // The renderer enlarges the 320 x 200 texture by whole multiples into a
  // texture it draws into, and smooths that into the picture's rectangle.
  sharp_texture,
  // The renderer scales the 320 x 200 texture itself: the fallback when
  // neither of the textures above can be made.
  renderer_scaled,
};

struct DisplayState {
  SDL_Renderer* renderer = nullptr;  // nullptr on the window's own pixels
  PicturePath path = PicturePath::renderer_scaled;
  // What the renderer offers, as found when it was made.
  bool draws_in_software = false;
  bool has_targets = false;
  int max_texture_w = 0;
  int max_texture_h = 0;
  // No texture of the picture's size could be made: the renderer scales.
  bool processor_texture_failed = false;

  // The textures' (or the window's) pixel format: the window's own when the
  // renderer takes it, so that SDL's software renderer copies without
  // converting.
  uint32_t texture_format = SDL_PIXELFORMAT_ARGB8888;
  SDL_PixelFormat* pixel_format = nullptr;
  // The DAC as pixels of that format, for the processor's enlargement.
  uint32_t dac_pixels[dac_size] = {};

  // Display memory as 8-bit pixels, the DAC as its palette.
  SDL_Surface* index_surface = nullptr;
  // 320 x 200, 32-bit colour, scaled nearest-neighbour.
  SDL_Texture* picture_texture = nullptr;
  // Whole multiples of 320 x 200, drawn into, scaled linearly.
  SDL_Texture* sharp_texture = nullptr;
  PictureSize sharp_texture_size{0, 0};
  bool sharp_stale = true;  // no longer holds the picture
  // The picture at its size in the window, written by the processor.
  SDL_Texture* scaled_texture = nullptr;
  // The scaled texture, or the window's pixels, no longer hold the picture
  // at all: the next draw enlarges all of it.
  bool scaled_stale = true;
  // Display memory changed since the processor last enlarged it, band by
  // band of rows: all the next draw needs to enlarge, when nothing is
  // stale.
  SourceRect pending[change_bands] = {};
  // The window's pixels last drawn into, and their size.
  SDL_Surface* drawn_surface = nullptr;
  int drawn_w = 0;
  int drawn_h = 0;
  // The enlargement's tables for the picture's size.
  ScalePlan scale_plan;

  // What the window shows: the last display memory and DAC presented.
  uint8_t pixels[display_size] = {};
  DacEntry dac[dac_size] = {};
  // The window holds no picture yet (first show, device reset): the next
  // presentation draws even an unchanged one.
  bool picture_lost = true;
};

DisplayState display;

constexpr SourceRect whole_screen{0, 0, screen_width, screen_height};

// The one place the picture's path is decided: when the display opens, when
// the renderer has lost its device, and when a processor texture could not
// be made after all.
void choose_picture_path() {
  if (display.renderer == nullptr) {
    display.path = PicturePath::window_surface;
  } else if ((display.draws_in_software || !display.has_targets) &&
             !display.processor_texture_failed) {
    display.path = PicturePath::processor_texture;
  } else if (display.has_targets) {
    display.path = PicturePath::sharp_texture;
  } else {
    display.path = PicturePath::renderer_scaled;
  }
}

bool processor_enlarges() {
  return display.path == PicturePath::window_surface ||
         display.path == PicturePath::processor_texture;
}

SDL_Texture* make_texture(int access, int w, int h, SDL_ScaleMode scaling) {
  SDL_Texture* texture = SDL_CreateTexture(display.renderer, display.texture_format, access, w, h);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, scaling);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

bool make_picture_texture() {
  if (display.picture_texture != nullptr) SDL_DestroyTexture(display.picture_texture);
  display.picture_texture =
      make_texture(SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height, SDL_ScaleModeNearest);
  return display.picture_texture != nullptr;
}

void drop_scaled_texture() {
  if (display.scaled_texture != nullptr) SDL_DestroyTexture(display.scaled_texture);
  display.scaled_texture = nullptr;
  display.scale_plan.w = display.scale_plan.h = 0;
  display.scaled_stale = true;
}

void drop_sharp_texture() {
  if (display.sharp_texture != nullptr) SDL_DestroyTexture(display.sharp_texture);
  display.sharp_texture = nullptr;
  display.sharp_texture_size = PictureSize{0, 0};
  display.sharp_stale = true;
}

// Notes what the renderer offers and takes the window's pixel format for
// the textures when it can.
void read_renderer_info() {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(display.renderer, &info) != 0) return;
  display.draws_in_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  display.max_texture_w = info.max_texture_width;
  display.max_texture_h = info.max_texture_height;
  const uint32_t window_format = SDL_GetWindowPixelFormat(desktop_window);
  for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == window_format && SDL_BYTESPERPIXEL(window_format) == 4 &&
        !SDL_ISPIXELFORMAT_INDEXED(window_format)) {
      display.texture_format = window_format;
    }
  }
}

// A renderer that draws in software would only copy the processor's picture
// into the window's pixels: the processor writes them itself instead,
// unless the window's pixels are not 32-bit colour.
void take_window_surface_if_possible() {
  SDL_DestroyRenderer(display.renderer);
  display.renderer = nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(desktop_window);
  if (surface != nullptr && surface->format->BytesPerPixel == 4 &&
      !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    display.texture_format = surface->format->format;
    return;
  }
  display.renderer = create_software_renderer(desktop_window);
}

// The DAC as pixels for the processor's enlargement, or as the palette of
// the 8-bit surface. Every pixel may change colour with it.
void take_dac() {
  const DacColours rgb = dac_colours(display.dac);
  SDL_Color colours[dac_size];
  for (int i = 0; i < dac_size; ++i) {
    const Rgb8 colour = rgb[static_cast<size_t>(i)];
    colours[i] = SDL_Color{colour.r, colour.g, colour.b, 255};
  }
  display.sharp_stale = true;
  display.scaled_stale = true;
  if (processor_enlarges()) {
    for (int i = 0; i < dac_size; ++i) {
      display.dac_pixels[i] =
          SDL_MapRGB(display.pixel_format, colours[i].r, colours[i].g, colours[i].b);
    }
    return;
  }
  SDL_SetPaletteColors(display.index_surface->format->palette, colours, 0, dac_size);
}

// Where display memory changes from the picture shown to the one in after,
// band by band of rows; returns the whole of it, the bands joined.
SourceRect find_changes(const uint8_t* after, SourceRect* bands) {
  SourceRect changed{0, 0, 0, 0};
  for (int band = 0; band < change_bands; ++band) {
    bands[band] = changed_area(display.pixels, after, band * change_band_rows, change_band_rows);
    changed = joined_area(changed, bands[band]);
  }
  return changed;
}

// Notes the changed bands for the processor's next draw.
void note_changes(const SourceRect* bands) {
  for (int band = 0; band < change_bands; ++band) {
    display.pending[band] = joined_area(display.pending[band], bands[band]);
  }
}

void forget_changes() {
  for (SourceRect& band : display.pending) band = SourceRect{0, 0, 0, 0};
}

// The changed rows of display memory through the DAC into the 320 x 200
// texture, which the renderer enlarges.
void take_changed_rows(SourceRect changed) {
  if (changed.w <= 0 || changed.h <= 0 || processor_enlarges()) return;
  auto* rows = static_cast<uint8_t*>(display.index_surface->pixels);
  for (int y = changed.y; y < changed.y + changed.h; ++y) {
    std::memcpy(rows + y * display.index_surface->pitch, display.pixels + y * screen_width,
                screen_width);
  }
  SDL_Rect band{0, changed.y, screen_width, changed.h};
  SDL_Surface* locked = nullptr;
  if (SDL_LockTextureToSurface(display.picture_texture, &band, &locked) == 0) {
    SDL_BlitSurface(display.index_surface, &band, locked, nullptr);
    SDL_UnlockTexture(display.picture_texture);
  }
  display.sharp_stale = true;
}

// The whole picture as last presented, afresh.
void upload_picture() {
  take_dac();
  take_changed_rows(whole_screen);
}

// The parts of the processor's picture to enlarge now, at most one per
// band: the whole picture when it is stale. Fills areas and says how many;
// what they cover counts as drawn from then on.
int areas_to_draw(PictureRect* areas) {
  const ScalePlan& plan = display.scale_plan;
  int count = 0;
  if (display.scaled_stale) {
    areas[count++] = whole_picture(plan);
  } else {
    for (const SourceRect& band : display.pending) {
      const PictureRect area = scaled_area(plan, band);
      if (area.w > 0 && area.h > 0) areas[count++] = area;
    }
  }
  display.scaled_stale = false;
  forget_changes();
  return count;
}

// Makes sure the scaled texture has the picture's size and holds the
// picture; false when no such texture can be made.
bool prepare_scaled_texture(PictureRect picture) {
  ScalePlan& plan = display.scale_plan;
  if (display.scaled_texture == nullptr || picture.w != plan.w || picture.h != plan.h) {
    drop_scaled_texture();
    display.scaled_texture =
        make_texture(SDL_TEXTUREACCESS_STREAMING, picture.w, picture.h, SDL_ScaleModeNearest);
    if (display.scaled_texture == nullptr) return false;
    plan_scaling(picture, plan);
  }
  PictureRect areas[change_bands];
  const int count = areas_to_draw(areas);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect locked{areas[i].x, areas[i].y, areas[i].w, areas[i].h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(display.scaled_texture, &locked, &pixels, &pitch) != 0) {
      display.scaled_stale = true;
      return false;
    }
    scale_picture(plan, display.pixels, display.dac_pixels, static_cast<uint32_t*>(pixels),
                  pitch / static_cast<int>(sizeof(uint32_t)), areas[i]);
    SDL_UnlockTexture(display.scaled_texture);
  }
  return true;
}

// Makes sure the sharp texture has the size for this picture rectangle and
// holds the picture; false when it cannot.
bool prepare_sharp_texture(PictureRect picture) {
  PictureSize wanted = sharp_size(picture, display.max_texture_w, display.max_texture_h);
  if (display.sharp_texture == nullptr || wanted.w != display.sharp_texture_size.w ||
      wanted.h != display.sharp_texture_size.h) {
    drop_sharp_texture();
    display.sharp_texture =
        make_texture(SDL_TEXTUREACCESS_TARGET, wanted.w, wanted.h, SDL_ScaleModeLinear);
    if (display.sharp_texture == nullptr) return false;
    display.sharp_texture_size = wanted;
  }
  if (display.sharp_stale && SDL_SetRenderTarget(display.renderer, display.sharp_texture) == 0) {
    SDL_RenderCopy(display.renderer, display.picture_texture, nullptr, nullptr);
    SDL_SetRenderTarget(display.renderer, nullptr);
    display.sharp_stale = false;
  }
  return !display.sharp_stale;
}

// The texture that holds the picture for this rectangle, made ready.
SDL_Texture* picture_source(PictureRect picture) {
  if (display.path == PicturePath::processor_texture) {
    if (prepare_scaled_texture(picture)) return display.scaled_texture;
    // Not even a texture of the picture's size: the renderer scales after
    // all, from the 320 x 200 texture.
    drop_scaled_texture();
    display.processor_texture_failed = true;
    choose_picture_path();
    upload_picture();
  }
  if (display.path == PicturePath::sharp_texture && prepare_sharp_texture(picture)) {
    return display.sharp_texture;
  }
  return display.picture_texture;
}

// Black bars beside or above and below the picture, on the window's pixels
// (surface) or through the renderer; the picture covers the rest, so
// nothing else needs clearing.
void draw_bars(PictureRect picture, int out_w, int out_h, SDL_Surface* surface) {
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  SDL_Rect bars[2];
  if (picture.w < out_w) {
    bars[0] = SDL_Rect{0, 0, picture.x, out_h};
    bars[1] = SDL_Rect{right, 0, out_w - right, out_h};
  } else if (picture.h < out_h) {
    bars[0] = SDL_Rect{0, 0, out_w, picture.y};
    bars[1] = SDL_Rect{0, bottom, out_w, out_h - bottom};
  } else {
    return;
  }
  if (surface != nullptr) {
    SDL_FillRects(surface, bars, 2, SDL_MapRGB(surface->format, 0, 0, 0));
  } else {
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(display.renderer, bars, 2);
  }
}

// The picture's rectangle in an output of out_w x out_h pixels; the mouse
// scales its motion to it from then on.
PictureRect place_picture(int out_w, int out_h) {
  PictureRect picture = picture_rect(out_w, out_h);
  int win_w = 0;
  int win_h = 0;
  SDL_GetWindowSize(desktop_window, &win_w, &win_h);
  mouse_set_counts_per_point(counts_per_point(picture.w, picture.h, out_w, win_w));
  return picture;
}

// Draws the picture straight into the window's pixels and shows them: all
// of it when the window's pixels are new (made afresh whenever its size
// changes) or stale, otherwise only where display memory changed.
void draw_on_window_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(desktop_window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  PictureRect picture = place_picture(surface->w, surface->h);
  ScalePlan& plan = display.scale_plan;
  if (picture.w != plan.w || picture.h != plan.h) plan_scaling(picture, plan);
  const bool whole = display.scaled_stale || surface != display.drawn_surface ||
                     surface->w != display.drawn_w || surface->h != display.drawn_h;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) {
    display.scaled_stale = true;
    draw_bars(picture, surface->w, surface->h, surface);
  }
  PictureRect areas[change_bands];
  SDL_Rect shown[change_bands];
  const int count = areas_to_draw(areas);
  const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
  for (int i = 0; i < count; ++i) {
    const PictureRect& area = areas[i];
    shown[i] = SDL_Rect{picture.x + area.x, picture.y + area.y, area.w, area.h};
    auto* corner = static_cast<uint32_t*>(surface->pixels) +
                   static_cast<ptrdiff_t>(shown[i].y) * pitch + shown[i].x;
    scale_picture(plan, display.pixels, display.dac_pixels, corner, pitch, area);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  display.drawn_surface = surface;
  display.drawn_w = surface->w;
  display.drawn_h = surface->h;
  if (whole) {
    SDL_UpdateWindowSurface(desktop_window);
  } else if (count > 0) {
    SDL_UpdateWindowSurfaceRects(desktop_window, shown, count);
  }
}

// Draws the picture through the renderer and presents it.
void draw_through_renderer() {
  int out_w = 0;
  int out_h = 0;
  if (SDL_GetRendererOutputSize(display.renderer, &out_w, &out_h) != 0) return;
  PictureRect picture = place_picture(out_w, out_h);
  SDL_Texture* source = picture_source(picture);
  draw_bars(picture, out_w, out_h, nullptr);
  SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
  SDL_RenderCopy(display.renderer, source, nullptr, &target);
  SDL_RenderPresent(display.renderer);
}

// Draws what changed since the last draw, or everything when the window no
// longer holds the picture.
void draw_picture() {
  if (!window_shown() || display.picture_lost) return;
  if (display.path == PicturePath::window_surface) {
    draw_on_window_surface();
  } else {
    draw_through_renderer();
  }
}

}  // namespace

bool open_display() {
  display.renderer = create_renderer(desktop_window);
  if (display.renderer == nullptr) return false;
  read_renderer_info();
  display.has_targets = SDL_RenderTargetSupported(display.renderer) == SDL_TRUE;
  if (display.draws_in_software) take_window_surface_if_possible();
  choose_picture_path();
  display.pixel_format = SDL_AllocFormat(display.texture_format);
  if (display.pixel_format == nullptr) return false;
  display.index_surface =
      SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 8, SDL_PIXELFORMAT_INDEX8);
  if (display.index_surface == nullptr) return false;
  SDL_SetSurfaceBlendMode(display.index_surface, SDL_BLENDMODE_NONE);
  if (display.renderer != nullptr && !make_picture_texture()) return false;
  // Until the picture is first placed, the mouse counts as if it filled the
  // window.
  int win_w = 0;
  int win_h = 0;
  SDL_GetWindowSize(desktop_window, &win_w, &win_h);
  mouse_set_counts_per_point(counts_per_point(win_w, win_h, win_w, win_w));
  return true;
}

void close_display() {
  drop_sharp_texture();
  drop_scaled_texture();
  if (display.pixel_format != nullptr) SDL_FreeFormat(display.pixel_format);
  if (display.picture_texture != nullptr) SDL_DestroyTexture(display.picture_texture);
  if (display.index_surface != nullptr) SDL_FreeSurface(display.index_surface);
  if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
  display.pixel_format = nullptr;
  display.picture_texture = nullptr;
  display.index_surface = nullptr;
  display.renderer = nullptr;
}

void redraw_display() {
  // The window's own pixels may have been lost with whatever happened to
  // the window; a texture keeps its picture.
  if (display.path == PicturePath::window_surface) display.scaled_stale = true;
  draw_picture();
}

void display_lost_picture() { display.picture_lost = true; }

void backend_present(const uint8_t* pixels, const DacEntry* dac) {
  if (!window_shown()) return;
  const bool new_dac =
      display.picture_lost || std::memcmp(display.dac, dac, sizeof display.dac) != 0;
  SourceRect bands[change_bands] = {};
  const SourceRect changed = display.picture_lost ? whole_screen : find_changes(pixels, bands);
  if (!new_dac && changed.w == 0) return;
  if (!new_dac && processor_enlarges()) note_changes(bands);
  std::memcpy(display.pixels, pixels, display_size);
  std::memcpy(display.dac, dac, sizeof display.dac);
  display.picture_lost = false;
  if (new_dac) {
    upload_picture();
  } else {
    take_changed_rows(changed);
  }
  draw_picture();
}

void display_handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: redraw_display(); break;
    default: break;
  }
}

void display_handle_render_reset(bool device_lost) {
  display.sharp_stale = true;
  display.scaled_stale = true;
  if (device_lost) {
    // Every texture is gone with the device; make them afresh.
    drop_sharp_texture();
    drop_scaled_texture();
    make_picture_texture();
    choose_picture_path();
    if (display.picture_texture != nullptr) upload_picture();
  }
  redraw_display();
}

const uint8_t* shown_pixels() { return display.pixels; }
const DacEntry* shown_dac() { return display.dac; }
