# The game's page (included by app/loomlight in the web preset): loomlight.js/.wasm/.data beside
# index.html in build-web/page. The first data package holds what the first screens need: the
# assets but the sounds, and the Latin font (fonts.sh picks and subsets the fonts); the later
# package (package.mjs), fetched after the first frame, brings the sounds and the other scripts'
# fonts.
set(web ${PROJECT_SOURCE_DIR}/app/loomlight/web)
set(page ${PROJECT_BINARY_DIR}/page)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(sounds ${PROJECT_SOURCE_DIR}/assets/Sounds)
set(later_fonts ${PROJECT_BINARY_DIR}/fonts-later)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/fonts/fonts.json
  COMMAND ${web}/fonts.sh ${PROJECT_BINARY_DIR}/fonts ${later_fonts}
          ${PROJECT_SOURCE_DIR}/assets/translations.csv
          ${PROJECT_SOURCE_DIR}/game/i18n/Languages.cpp
  DEPENDS ${web}/fonts.sh ${PROJECT_SOURCE_DIR}/assets/translations.csv ${PROJECT_SOURCE_DIR}/game/i18n/Languages.cpp
  COMMENT "Bundling the page's fonts")
add_custom_target(web_fonts DEPENDS ${PROJECT_BINARY_DIR}/fonts/fonts.json)

add_dependencies(loomlight web_fonts)
set_target_properties(loomlight PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
target_link_options(loomlight PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # The page calls these (engine/app/PageWeb.cpp, engine/services/PlatformServicesWeb.cpp).
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_loom_field,_loom_script,_loom_back,_loom_close_store,_loom_fetch_done,_loom_assets_arrived"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
  "SHELL:--js-library ${web}/library.js"
  "SHELL:--pre-js ${web}/notice.js"
  "SHELL:--pre-js ${web}/pre.js"
  "SHELL:--exclude-file ${sounds}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PROJECT_BINARY_DIR}/fonts@/fonts")
set_property(TARGET loomlight APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/notice.js ${web}/library.js ${asset_files}
             ${PROJECT_BINARY_DIR}/fonts/fonts.json)
# The later package, hashed names, index.html naming them, the manifest, icons and service
# worker, precompressed copies (package.mjs).
file(GLOB web_icons CONFIGURE_DEPENDS ${web}/icons/*.png)
add_custom_command(OUTPUT ${page}/index.html
  COMMAND node ${web}/package.mjs ${page} ${web} ${sounds}@/assets/Sounds ${later_fonts}@/fonts
  DEPENDS ${web}/index.html ${web}/package.mjs ${web}/sw.js ${web}/loomlight.webmanifest ${web_icons}
          ${asset_files} ${PROJECT_BINARY_DIR}/fonts/fonts.json
          loomlight $<TARGET_FILE:loomlight>
  COMMENT "Packaging the page (hashed names, .gz and .br)")
add_custom_target(web_page ALL DEPENDS ${page}/index.html)
