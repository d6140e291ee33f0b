// Choosing the window's renderer.
#include "platform/sdl/sdl_renderer_choice.h"

#include <SDL_opengl.h>

#include <cstring>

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

SDL_Renderer* create_software_renderer(SDL_Window* window) {
  // Straight into the window's own pixels, not through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* create_renderer(SDL_Window* window) {
  SDL_Renderer* created = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (created != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
      drawn_by_processor(created)) {
    SDL_DestroyRenderer(created);
    created = create_software_renderer(window);
  }
  if (created == nullptr) created = SDL_CreateRenderer(window, -1, 0);
  if (created == nullptr) created = create_software_renderer(window);
  return created;
}
