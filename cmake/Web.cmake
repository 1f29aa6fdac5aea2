# The browser build: the game with the browser's platform services, compiled to WebAssembly
# with the libraries web-setup.sh built from Debian's sources. It takes its data (the SVG
# drawings, clips, sounds) from a desktop build's data/ folder, VELMORA_WEB_DATA, packed with
# the font by web/pack_site.py into the folder a publisher uploads, www/.
set(VELMORA_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" CACHE FILEPATH "The game's font")
set(VELMORA_WEB_DATA "${CMAKE_SOURCE_DIR}/build/data" CACHE PATH "A desktop build's data folder")

# Threads as on the desktop (the pictures are decoded on workers), exceptions as on the desktop.
add_compile_options(-pthread -fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/toolchain_compat.h")
add_link_options(-pthread -fexceptions)

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
# The libraries are static here; the game's CMake files name them as on the desktop.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()


add_subdirectory(src/stage)
add_library(velmora_platform_api INTERFACE)
target_include_directories(velmora_platform_api INTERFACE ${CMAKE_SOURCE_DIR}/src)
add_subdirectory(src/shell)
add_subdirectory(src/monetisation)
add_subdirectory(src/shops)
add_subdirectory(src/spa)
add_subdirectory(src/makeup)
add_subdirectory(src/dressup)
add_subdirectory(src/album)
add_subdirectory(src/app/game)

# The desktop's advert network, rating dialog and address rules draw and work in a page as
# they are; HTTP, saving, printing and opening are the browser's.
add_library(velmora_platform_web STATIC
  src/platform/web/browser_cache.cpp
  src/platform/web/web_album_store.cpp
  src/platform/web/web_http_client.cpp
  src/platform/web/web_services.cpp
  src/platform/desktop/desktop_url_opener.cpp
  src/platform/desktop/house_adverts.cpp
  src/platform/desktop/log_analytics.cpp
  src/platform/desktop/rating_dialog.cpp
  src/platform/desktop/sdl_shapes.cpp
  src/platform/desktop/store_links.cpp
  src/platform/sound/mixer_sound.cpp
  src/platform/sound/pcm_offset.cpp)
target_link_libraries(velmora_platform_web PUBLIC velmora_platform_api SDL2::SDL2 SDL2_image::SDL2_image
  SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)

set(web_js ${CMAKE_SOURCE_DIR}/src/platform/web/velmora_web.js)
add_executable(velmora src/app/web_main.cpp src/app/window_frame.cpp src/app/press_point.cpp)
# EM_ASM's arguments are $0, $1...
target_compile_options(velmora PRIVATE -Wno-dollar-in-identifier-extension)
target_link_libraries(velmora PRIVATE velmora_game velmora_platform_web)
set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
  LINK_DEPENDS ${web_js})
target_link_options(velmora PRIVATE
  "SHELL:--js-library ${web_js}"
  # The page writes the data in from its own packs (web/pack_site.py).
  -sFORCE_FILESYSTEM=1
  -sPTHREAD_POOL_SIZE=4
  # A whole round reaches about 100 MB of heap at 800 x 600; a large screen's looks take more.
  # Growing memory that threads share makes the page's own script read it a little slower; it
  # reads it only to hand bytes over.
  -sINITIAL_MEMORY=256MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1GB -Wno-pthreads-mem-growth
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_velmora_web_http_event,_velmora_web_cache_answer,_velmora_web_album_event
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency
  -sMODULARIZE=0 -sENVIRONMENT=web,worker)

# The folder to upload: our page, its service worker, manifest and icons, the program and the
# data under their contents' names, and compressed copies.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE web_data_files CONFIGURE_DEPENDS ${VELMORA_WEB_DATA}/*)
set(web_sources index.html sw.js manifest.webmanifest icon.svg turn.svg refused.svg pack_site.py)
list(TRANSFORM web_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/www/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/pack_site.py --program ${CMAKE_BINARY_DIR}
          --data ${VELMORA_WEB_DATA} --font ${VELMORA_FONT} --web ${CMAKE_SOURCE_DIR}/web
          --drawings ${CMAKE_SOURCE_DIR}/assets/drawings --out ${CMAKE_BINARY_DIR}/www
  DEPENDS velmora ${web_sources} ${web_data_files} ${VELMORA_FONT}
  COMMENT "Packing the site to upload into www/")
add_custom_target(velmora_site ALL DEPENDS ${CMAKE_BINARY_DIR}/www/index.html)

# The browser's HTTP client against a misbehaving server, run under node (tests/web/http_check.js).
add_executable(velmora_web_http_check tests/web/http_check.cpp src/platform/web/web_http_client.cpp)
target_include_directories(velmora_web_http_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(velmora_web_http_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
  LINK_DEPENDS ${web_js})
target_link_options(velmora_web_http_check PRIVATE "SHELL:--js-library ${web_js}" -sENVIRONMENT=node
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_velmora_web_http_event -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
