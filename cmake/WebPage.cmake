# The browser build's page: brickshot.html (the game's own page, src/app/web/page.html), its
# .js and .wasm, and brickshot.data with the assets and the fonts preloaded into the page's
# file system at the paths the game reads them from.
add_executable(brickshot src/app/main.web.cpp)
set_target_properties(brickshot PROPERTIES SUFFIX ".html")
target_link_libraries(brickshot PRIVATE brickshot_app)
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
set(WEB_PAGE ${CMAKE_SOURCE_DIR}/src/app/web/page.html)
target_link_options(brickshot PRIVATE
  "SHELL:--shell-file ${WEB_PAGE}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans.ttf@${WEB_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@${WEB_FONTS}/DejaVuSans-Bold.ttf"
  -lidbfs.js
  -sENVIRONMENT=web
  -sMINIFY_HTML=0  # Debian's emscripten cannot run its HTML minifier
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # What Emscripten's own SDL port adds for SDL's audio (this SDL is built from Debian's
  # source); in a file, since the names begin with "$".
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-sdl-audio.json)
set_property(TARGET brickshot APPEND PROPERTY LINK_DEPENDS ${WEB_PAGE})
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET brickshot APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS})
