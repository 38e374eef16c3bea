# The browser build (the `web` preset, emscripten): the libraries come from the web cache that
# scripts/web fills from Debian's source packages; *Web.cpp files replace the native ones
# listed here; only the game's front end is built.
set(LOOM_WEB_PREFIX "$ENV{HOME}/.cache/loomlight-web/prefix" CACHE PATH "Libraries built by scripts/web")
if(NOT EXISTS "${LOOM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${LOOM_WEB_PREFIX}: run scripts/web (it builds them once)")
endif()

# Native files that have a *Web.cpp counterpart (or no place in a page).
set(LOOM_EXCLUDE "(engine/app/AppLoop|engine/services/CurlHttp|engine/services/PlatformServices|engine/text/FontFaces|engine/store/StoreSync)\\.cpp$")

# <coroutine> for a libc++ that has only <experimental/coroutine>.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(loom_web_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs ${LOOM_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  target_include_directories(${target} INTERFACE ${LOOM_WEB_PREFIX}/include)
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

loom_web_lib(PkgConfig::SDL2 SDL2)
target_include_directories(PkgConfig::SDL2 INTERFACE ${LOOM_WEB_PREFIX}/include/SDL2)
loom_web_lib(PkgConfig::SDL2_MIXER SDL2_mixer vorbisfile vorbis ogg)
loom_web_lib(PkgConfig::SDL2_IMAGE SDL2_image)
loom_web_lib(PkgConfig::FREETYPE freetype)
target_include_directories(PkgConfig::FREETYPE INTERFACE ${LOOM_WEB_PREFIX}/include/freetype2)
loom_web_lib(PkgConfig::HARFBUZZ harfbuzz)
target_include_directories(PkgConfig::HARFBUZZ INTERFACE ${LOOM_WEB_PREFIX}/include/harfbuzz)
loom_web_lib(PkgConfig::FRIBIDI fribidi)
target_include_directories(PkgConfig::FRIBIDI INTERFACE ${LOOM_WEB_PREFIX}/include/fribidi)
loom_web_lib(SQLite::SQLite3 sqlite3)
loom_web_lib(nlohmann_json::nlohmann_json)
# The page has neither: HTTP goes through fetch, fonts come from the bundled list.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
