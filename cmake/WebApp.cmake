# The game's page: loomlight.js/.wasm/.data beside index.html in build-web/. The data package
# holds the assets and the bundled fonts (fonts.sh picks and subsets them).
set(web ${CMAKE_SOURCE_DIR}/app/loomlight/web)
set(page ${CMAKE_BINARY_DIR}/page)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/fonts/fonts.json
  COMMAND ${web}/fonts.sh ${CMAKE_BINARY_DIR}/fonts ${CMAKE_SOURCE_DIR}/assets/translations.csv
          ${CMAKE_SOURCE_DIR}/game/i18n/Languages.cpp
  DEPENDS ${web}/fonts.sh ${CMAKE_SOURCE_DIR}/assets/translations.csv ${CMAKE_SOURCE_DIR}/game/i18n/Languages.cpp
  COMMENT "Bundling the page's fonts")
add_custom_target(web_fonts DEPENDS ${CMAKE_BINARY_DIR}/fonts/fonts.json)

file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/loomlight/*.cpp)
add_executable(loomlight ${srcs})
add_dependencies(loomlight web_fonts)
target_link_libraries(loomlight PRIVATE game)
set_target_properties(loomlight PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
target_link_options(loomlight PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
  "SHELL:--js-library ${web}/library.js"
  "SHELL:--pre-js ${web}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")
set_property(TARGET loomlight APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/library.js ${asset_files}
             ${CMAKE_BINARY_DIR}/fonts/fonts.json)
add_custom_command(OUTPUT ${page}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${page}/index.html
  DEPENDS ${web}/index.html)
add_custom_target(web_page ALL DEPENDS ${page}/index.html)
