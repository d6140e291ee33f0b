// Which of SDL's renderers draws the editor's window: an accelerated one
// when the machine has a graphics card, else SDL's own software renderer,
// which for this picture costs far less than OpenGL drawn by the processor.
#pragma once

#include <SDL.h>

// The renderer for window: accelerated when that really means a graphics
// card, else whatever SDL has. A renderer the user named (SDL_RENDER_DRIVER)
// is taken as it comes. nullptr when there is none at all.
SDL_Renderer* create_renderer(SDL_Window* window);

// SDL's software renderer, straight into the window's own pixels.
SDL_Renderer* create_software_renderer(SDL_Window* window);
