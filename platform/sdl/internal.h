// internal.h -- what the files of the SDL backend share among themselves.
#pragma once

#include <SDL.h>

namespace plat::sdl {

SDL_Window* GetWindow();   // window.cpp: the open window, or nullptr
void RepresentLastFrame();  // window.cpp: shows the last frame again (after an expose)
void ForgetShownFrame();    // window.cpp: the renderer lost its texture; the next frame goes up whole
// window.cpp: the activation the game last heard of. SetWindowActive queues MSG_ACTIVATE
// only when it changes.
void SetWindowActive(bool active);

void PollInstanceRequests();   // instance.cpp: a second process asked us to come forward

// display_loss.cpp: once video runs on X, a lost display ends the process at once.
void InstallDisplayLossHandler();

}  // namespace plat::sdl
