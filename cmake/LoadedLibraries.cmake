# Libraries the engine opens itself when it first needs them (SDL_mixer with the first sound
# device, SDL_image with the first picture, libcurl on the network thread) instead of linking
# them: each brings dozens of others, and the loader would set them all up at every launch. The
# engine compiles against their headers and gets the name to open (the library's SONAME) from
# here; the Debian package depends on them by the same list (cmake/Packaging.cmake).
set(BRICKSHOT_LOADED_LIBRARY_FILES)
foreach(entry SDL2_mixer::SDL2_mixer:MIXER SDL2_image::SDL2_image:IMAGE CURL::libcurl:CURL)
  string(REGEX MATCH "^(.*):([A-Z]+)$" _ "${entry}")
  set(target "${CMAKE_MATCH_1}")
  set(key "${CMAKE_MATCH_2}")
  get_target_property(file ${target} LOCATION)
  file(REAL_PATH "${file}" real)
  get_filename_component(soname "${file}" NAME)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE headers ERROR_QUIET)
    if(headers MATCHES "SONAME +([^\n ]+)")
      set(soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  target_include_directories(brickshot_engine SYSTEM PRIVATE
    "$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>")
  target_compile_definitions(brickshot_engine PRIVATE BRICKSHOT_${key}_LIBRARY="${soname}")
  list(APPEND BRICKSHOT_LOADED_LIBRARY_FILES "${real}")
endforeach()
