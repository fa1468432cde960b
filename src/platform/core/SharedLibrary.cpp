/*
 * Opens a shared library through SDL and looks up symbols in it; Open comes first, as Address uses
 * the handle and file name it keeps.
 */
#include "core/SharedLibrary.h"

#include <SDL.h>

namespace engine {

bool SharedLibrary::Open(const char* file, std::string& error) {
  file_ = file;
  handle_ = SDL_LoadObject(file);
  if (!handle_) error = SDL_GetError();  // names the file and the loader's reason
  return handle_ != nullptr;
}

void* SharedLibrary::Address(const char* symbol, std::string& error) {
  void* address = handle_ ? SDL_LoadFunction(handle_, symbol) : nullptr;
  if (!address) error = file_ + " has no " + symbol + " (too old a version?)";
  return address;
}

}  // namespace engine
