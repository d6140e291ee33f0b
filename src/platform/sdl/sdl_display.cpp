// The window and its picture: display memory through the DAC, enlarged
// sharply to 4:3 and letterboxed in black.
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
// waiting for a click costs next to nothing.
#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/png_image.h"
#include "platform/sdl/mouse_scaling.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/picture_scaling.h"
#include "platform/sdl/screenshot_image.h"
#include "platform/sdl/sdl_machine.h"

#include <SDL_opengl.h>

SDL_Window* desktop_window = nullptr;

static SDL_Renderer* renderer = nullptr;
// 320 x 200, 32-bit colour, scaled nearest-neighbour.
static SDL_Texture* picture_texture = nullptr;
// Whole multiples of 320 x 200, drawn into, scaled linearly.
static SDL_Texture* sharp_texture = nullptr;
static PictureSize sharp_texture_size{0, 0};
// Display memory as 8-bit pixels, the DAC as its palette.
static SDL_Surface* index_surface = nullptr;

// The renderer draws in software (or cannot draw into textures): the
// processor enlarges the picture, and the renderer only copies it.
static bool scaled_by_processor = false;
// No renderer at all: the processor draws into the window's own pixels.
static bool on_window_surface = false;
// The picture at its size in the window, written by the processor.
static SDL_Texture* scaled_texture = nullptr;
// The scaled texture no longer holds the picture.
static bool scaled_stale = true;
// The tables for the scaled texture's size.
static ScalePlan scale_plan;
// The textures' (or the window's) pixel format, for turning the DAC into
// pixels.
static SDL_PixelFormat* texture_pixel_format = nullptr;
// The DAC as pixels of the textures' format.
static uint32_t dac_pixels[dac_size];

// What the window shows: the last display memory and DAC presented.
static uint8_t window_pixels[display_size];
static DacEntry window_dac[dac_size];

static bool window_visible = false;
// The textures no longer hold the picture (first show, device reset).
static bool upload_needed = true;
// The sharp texture no longer holds the picture.
static bool sharp_stale = true;
static bool renderer_has_targets = false;
static int max_texture_w = 0;
static int max_texture_h = 0;
// The textures' pixel format: the window's own when the renderer takes it,
// so that SDL's software renderer copies without converting.
static uint32_t texture_format = SDL_PIXELFORMAT_ARGB8888;

static bool fullscreen = false;
static int windowed_w = 640;
static int windowed_h = 480;
// The picture's width in output pixels, and the output's and the window's
// widths, as last drawn: the mouse scales its motion by them.
static int picture_width = 640;
static int output_width = 640;
static int window_width = 640;

constexpr const char* title_released = "KOB";
constexpr const char* title_captured = "KOB - Ctrl+F10 or middle click releases the mouse";

// The window's icon: a filled triangle with its wireframe edge and corner
// dots, in the editor's own colours.
constexpr int icon_size = 16;
constexpr const char* icon_rows[icon_size] = {
    "       GG       ",
    "      GMMG      ",
    "      MbbM      ",
    "     MbbbbM     ",
    "     MbbbbM     ",
    "    MbbbbbbM    ",
    "    MbbbbbbM    ",
    "   MbbbbbbbbM   ",
    "   MbbbbbbbbM   ",
    "  MbbbbbbbbbbM  ",
    "  MbbbbbbbbbbM  ",
    " MbbbbbbbbbbbbM ",
    "GMbbbbbbbbbbbbMG",
    "GGMMMMMMMMMMMMGG",
    "                ",
    "                ",
};
static_assert(sizeof icon_rows / sizeof icon_rows[0] == icon_size);

static uint32_t icon_colour(char c) {
  switch (c) {
    case 'G': return 0xFF55FF55u;  // vertex dot, light green
    case 'M': return 0xFFFF55FFu;  // wireframe, light magenta
    case 'b': return 0xFF3050C0u;  // face
    default: return 0x00000000u;   // transparent
  }
}

static void set_window_icon() {
  static uint32_t pixels[icon_size * icon_size];
  for (int y = 0; y < icon_size; ++y) {
    for (int x = 0; x < icon_size; ++x) pixels[y * icon_size + x] = icon_colour(icon_rows[y][x]);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon_size, icon_size, 32,
                                                         icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(desktop_window, icon);
  SDL_FreeSurface(icon);
}

// Whether an OpenGL renderer draws with the processor after all (Mesa's
// llvmpipe or softpipe: a desktop without a graphics driver, a virtual
// machine, Xvfb). Those spread every frame over many threads and cost
// several times what SDL's own software renderer does for this picture.
static bool drawn_by_processor(SDL_Renderer* candidate) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(candidate, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  auto get_string = reinterpret_cast<decltype(&glGetString)>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const auto* name = reinterpret_cast<const char*>(get_string(GL_RENDERER));
  if (name == nullptr) return false;
  return std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
         std::strstr(name, "Software Rasterizer") != nullptr;
}

static SDL_Renderer* create_software_renderer() {
  // Straight into the window's own pixels, not through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(desktop_window, -1, SDL_RENDERER_SOFTWARE);
}

static SDL_Renderer* create_renderer() {
  // Accelerated if there is such a renderer, else whatever SDL has. A
  // renderer the user named (SDL_RENDER_DRIVER) is taken as it comes.
  SDL_Renderer* created = SDL_CreateRenderer(desktop_window, -1, SDL_RENDERER_ACCELERATED);
  if (created != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
      drawn_by_processor(created)) {
    SDL_DestroyRenderer(created);
    created = create_software_renderer();
  }
  if (created == nullptr) created = SDL_CreateRenderer(desktop_window, -1, 0);
  if (created == nullptr) created = create_software_renderer();
  return created;
}

static bool create_picture_texture() {
  if (picture_texture != nullptr) SDL_DestroyTexture(picture_texture);
  picture_texture = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_STREAMING,
                                      screen_width, screen_height);
  if (picture_texture == nullptr) return false;
  SDL_SetTextureScaleMode(picture_texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(picture_texture, SDL_BLENDMODE_NONE);
  return true;
}

static void drop_scaled_texture() {
  if (scaled_texture != nullptr) SDL_DestroyTexture(scaled_texture);
  scaled_texture = nullptr;
  scale_plan.w = scale_plan.h = 0;
  scaled_stale = true;
}

static void drop_sharp_texture() {
  if (sharp_texture != nullptr) SDL_DestroyTexture(sharp_texture);
  sharp_texture = nullptr;
  sharp_texture_size = PictureSize{0, 0};
  sharp_stale = true;
}

// A renderer that draws in software would only copy the processor's picture
// into the window's pixels: the processor writes them itself instead,
// unless the window's pixels are not 32-bit colour.
static void draw_on_window_surface_if_possible() {
  SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(desktop_window);
  if (surface != nullptr && surface->format->BytesPerPixel == 4 &&
      !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    on_window_surface = true;
    scaled_by_processor = true;
    texture_format = surface->format->format;
    return;
  }
  renderer = create_software_renderer();
}

bool open_display() {
  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 640, 480};
  int k = window_multiple(usable.w, usable.h);
  windowed_w = 320 * k;
  windowed_h = 240 * k;
  desktop_window = SDL_CreateWindow(
      title_released, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_w, windowed_h,
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (desktop_window == nullptr) return false;
  SDL_SetWindowMinimumSize(desktop_window, screen_width, 240);
  set_window_icon();
  renderer = create_renderer();
  if (renderer == nullptr) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    max_texture_w = info.max_texture_width;
    max_texture_h = info.max_texture_height;
    uint32_t window_format = SDL_GetWindowPixelFormat(desktop_window);
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
      if (info.texture_formats[i] == window_format && SDL_BYTESPERPIXEL(window_format) == 4 &&
          !SDL_ISPIXELFORMAT_INDEXED(window_format)) {
        texture_format = window_format;
      }
    }
  }
  renderer_has_targets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
  scaled_by_processor = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || !renderer_has_targets;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) draw_on_window_surface_if_possible();
  if (renderer == nullptr && !on_window_surface) return false;
  texture_pixel_format = SDL_AllocFormat(texture_format);
  if (texture_pixel_format == nullptr) return false;
  index_surface = SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 8,
                                                 SDL_PIXELFORMAT_INDEX8);
  if (index_surface == nullptr || (!on_window_surface && !create_picture_texture())) return false;
  SDL_SetSurfaceBlendMode(index_surface, SDL_BLENDMODE_NONE);
  window_width = output_width = windowed_w;
  picture_width = windowed_w;
  return true;
}

void close_display() {
  drop_sharp_texture();
  drop_scaled_texture();
  if (texture_pixel_format != nullptr) SDL_FreeFormat(texture_pixel_format);
  texture_pixel_format = nullptr;
  if (picture_texture != nullptr) SDL_DestroyTexture(picture_texture);
  if (index_surface != nullptr) SDL_FreeSurface(index_surface);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (desktop_window != nullptr) SDL_DestroyWindow(desktop_window);
  picture_texture = nullptr;
  index_surface = nullptr;
  renderer = nullptr;
  desktop_window = nullptr;
  window_visible = false;
}

bool display_shown() { return window_visible; }

// Display memory through the DAC into the 320 x 200 texture, or, when the
// processor scales, only the DAC into pixels: the scaling reads display
// memory itself.
static void upload_picture() {
  SDL_Color colours[dac_size];
  for (int i = 0; i < dac_size; ++i) {
    colours[i] = SDL_Color{dac_to_8bit(window_dac[i].r), dac_to_8bit(window_dac[i].g),
                           dac_to_8bit(window_dac[i].b), 255};
  }
  upload_needed = false;
  sharp_stale = true;
  scaled_stale = true;
  if (scaled_by_processor) {
    for (int i = 0; i < dac_size; ++i) {
      dac_pixels[i] = SDL_MapRGB(texture_pixel_format, colours[i].r, colours[i].g, colours[i].b);
    }
    return;
  }
  SDL_SetPaletteColors(index_surface->format->palette, colours, 0, dac_size);
  auto* rows = static_cast<uint8_t*>(index_surface->pixels);
  for (int y = 0; y < screen_height; ++y) {
    std::memcpy(rows + y * index_surface->pitch, window_pixels + y * screen_width, screen_width);
  }
  SDL_Surface* locked = nullptr;
  if (SDL_LockTextureToSurface(picture_texture, nullptr, &locked) == 0) {
    SDL_BlitSurface(index_surface, nullptr, locked, nullptr);
    SDL_UnlockTexture(picture_texture);
  }
}

// Makes sure the scaled texture has the picture's size and holds the
// picture; false when no such texture can be made.
static bool prepare_scaled_texture(PictureRect picture) {
  if (scaled_texture == nullptr || picture.w != scale_plan.w || picture.h != scale_plan.h) {
    drop_scaled_texture();
    scaled_texture = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_STREAMING,
                                       picture.w, picture.h);
    if (scaled_texture == nullptr) return false;
    SDL_SetTextureScaleMode(scaled_texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(scaled_texture, SDL_BLENDMODE_NONE);
    plan_scaling(picture, scale_plan);
  }
  if (!scaled_stale) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scaled_texture, nullptr, &pixels, &pitch) != 0) return false;
  scale_picture(scale_plan, window_pixels, dac_pixels, static_cast<uint32_t*>(pixels),
                pitch / static_cast<int>(sizeof(uint32_t)));
  SDL_UnlockTexture(scaled_texture);
  scaled_stale = false;
  return true;
}

// Makes sure the sharp texture has the size for this picture rectangle.
static void prepare_sharp_texture(PictureRect picture) {
  PictureSize wanted = sharp_size(picture, max_texture_w, max_texture_h);
  if (sharp_texture != nullptr && wanted.w == sharp_texture_size.w &&
      wanted.h == sharp_texture_size.h) {
    return;
  }
  drop_sharp_texture();
  sharp_texture = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_TARGET, wanted.w,
                                    wanted.h);
  if (sharp_texture == nullptr) return;
  SDL_SetTextureScaleMode(sharp_texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(sharp_texture, SDL_BLENDMODE_NONE);
  sharp_texture_size = wanted;
}

// Draws the picture straight into the window's pixels and shows them. The
// window's pixels are made afresh when its size changes, so every draw
// scales the whole picture; draws come only with a new picture or from the
// window manager.
static void draw_on_window_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(desktop_window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  PictureRect picture = picture_rect(surface->w, surface->h);
  int win_w = 0;
  int win_h = 0;
  SDL_GetWindowSize(desktop_window, &win_w, &win_h);
  picture_width = picture.w;
  output_width = surface->w;
  window_width = win_w;
  if (picture.w != scale_plan.w || picture.h != scale_plan.h) plan_scaling(picture, scale_plan);

  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (picture.w < surface->w) {
    const SDL_Rect bars[2] = {{0, 0, picture.x, surface->h},
                              {right, 0, surface->w - right, surface->h}};
    SDL_FillRects(surface, bars, 2, black);
  } else if (picture.h < surface->h) {
    const SDL_Rect bars[2] = {{0, 0, surface->w, picture.y},
                              {0, bottom, surface->w, surface->h - bottom}};
    SDL_FillRects(surface, bars, 2, black);
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  const ptrdiff_t offset = static_cast<ptrdiff_t>(picture.y) * surface->pitch +
                           static_cast<ptrdiff_t>(picture.x) * 4;
  auto* corner = reinterpret_cast<uint32_t*>(rows + offset);
  scale_picture(scale_plan, window_pixels, dac_pixels, corner,
                surface->pitch / static_cast<int>(sizeof(uint32_t)));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(desktop_window);
}

// Draws the picture into the window and presents it.
static void draw_window() {
  if (!window_visible) return;
  if (on_window_surface) {
    draw_on_window_surface();
    return;
  }
  if (renderer == nullptr) return;
  int out_w = 0;
  int out_h = 0;
  if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0) return;
  PictureRect picture = picture_rect(out_w, out_h);
  int win_w = 0;
  int win_h = 0;
  SDL_GetWindowSize(desktop_window, &win_w, &win_h);
  picture_width = picture.w;
  output_width = out_w;
  window_width = win_w;

  if (scaled_by_processor && !prepare_scaled_texture(picture)) {
    // Not even a texture of the picture's size: the renderer scales after
    // all, from the 320 x 200 texture.
    drop_scaled_texture();
    scaled_by_processor = false;
    upload_picture();
  }
  SDL_Texture* source = picture_texture;
  if (scaled_by_processor) {
    source = scaled_texture;
  } else if (renderer_has_targets) {
    prepare_sharp_texture(picture);
    if (sharp_texture != nullptr) {
      if (sharp_stale && SDL_SetRenderTarget(renderer, sharp_texture) == 0) {
        SDL_RenderCopy(renderer, picture_texture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        sharp_stale = false;
      }
      if (!sharp_stale) source = sharp_texture;
    }
  }
  // Black bars beside or above and below the picture; the picture covers
  // the rest, so nothing else needs clearing.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  if (picture.w < out_w) {
    const SDL_Rect bars[2] = {{0, 0, picture.x, out_h}, {right, 0, out_w - right, out_h}};
    SDL_RenderFillRects(renderer, bars, 2);
  } else if (picture.h < out_h) {
    const SDL_Rect bars[2] = {{0, 0, out_w, picture.y}, {0, bottom, out_w, out_h - bottom}};
    SDL_RenderFillRects(renderer, bars, 2);
  }
  SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
  SDL_RenderCopy(renderer, source, nullptr, &target);
  SDL_RenderPresent(renderer);
}

void backend_present(const uint8_t* pixels, const DacEntry* dac) {
  start_sdl_machine();
  if (!window_visible) return;
  bool changed = upload_needed || std::memcmp(window_pixels, pixels, display_size) != 0 ||
                 std::memcmp(window_dac, dac, sizeof window_dac) != 0;
  if (!changed) return;
  std::memcpy(window_pixels, pixels, display_size);
  std::memcpy(window_dac, dac, sizeof window_dac);
  upload_picture();
  draw_window();
}

// The window manager's frame is known only once the window shows. When the
// window and its frame do not fit the usable area, the window opens one
// multiple smaller.
static bool frame_fitted = false;

static void fit_frame_on_first_show() {
  if (frame_fitted) return;
  frame_fitted = true;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_Rect usable{};
  if (SDL_GetWindowBordersSize(desktop_window, &top, &left, &bottom, &right) != 0 ||
      SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(desktop_window), &usable) != 0) {
    return;
  }
  int k = window_multiple(usable.w - left - right, usable.h - top - bottom);
  if (320 * k >= windowed_w) return;
  windowed_w = 320 * k;
  windowed_h = 240 * k;
  SDL_SetWindowSize(desktop_window, windowed_w, windowed_h);
  SDL_SetWindowPosition(desktop_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void show_display() {
  if (window_visible) return;
  SDL_ShowWindow(desktop_window);
  fit_frame_on_first_show();
  SDL_RaiseWindow(desktop_window);
  window_visible = true;
  upload_needed = true;
}

void hide_display() {
  if (!window_visible) return;
  release_mouse();
  SDL_HideWindow(desktop_window);
  window_visible = false;
}

void backend_video_mode_changed(int mode) {
  start_sdl_machine();
  if (mode == graphics_mode) {
    show_display();
  } else {
    hide_display();
  }
}

void display_handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      if (!upload_needed) draw_window();
      break;
    default:
      break;
  }
}

void display_handle_render_reset(bool device_lost) {
  sharp_stale = true;
  scaled_stale = true;
  if (device_lost) {
    // Every texture is gone with the device; make them afresh.
    drop_sharp_texture();
    drop_scaled_texture();
    create_picture_texture();
    upload_needed = true;
    if (picture_texture != nullptr) upload_picture();
  }
  draw_window();
}

void toggle_fullscreen() {
  if (!fullscreen) {
    SDL_GetWindowSize(desktop_window, &windowed_w, &windowed_h);
    if (SDL_SetWindowFullscreen(desktop_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
      fullscreen = true;
    }
  } else if (SDL_SetWindowFullscreen(desktop_window, 0) == 0) {
    fullscreen = false;
    SDL_SetWindowSize(desktop_window, windowed_w, windowed_h);
  }
  draw_window();
}

void show_capture_in_title(bool captured) {
  SDL_SetWindowTitle(desktop_window, captured ? title_captured : title_released);
}

double display_counts_per_point() {
  return counts_per_point(picture_width, output_width, window_width);
}

const uint8_t* shown_pixels() { return window_pixels; }
const DacEntry* shown_dac() { return window_dac; }
