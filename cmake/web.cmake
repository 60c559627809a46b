# The browser build: Emscripten with SDL2 and its add-ons built for the browser from Debian's
# source packages (scripts/web/build-deps puts them in INKPASS_WEB_DEPS). No Emscripten ports.
set(INKPASS_WEB_DEPS "" CACHE PATH "Prefix of the SDL libraries built for the browser")
if(NOT EXISTS "${INKPASS_WEB_DEPS}/lib/cmake/SDL2")
    message(FATAL_ERROR "INKPASS_WEB_DEPS must name the prefix scripts/web/build-deps printed")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${INKPASS_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${INKPASS_WEB_DEPS}")
set(SDL2_DIR "${INKPASS_WEB_DEPS}/lib/cmake/SDL2")
find_package(SDL2 CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${INKPASS_WEB_DEPS}")
find_package(freetype CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${INKPASS_WEB_DEPS}")
# SDL2_image decodes PNG with its built-in stb backend, yet its config still asks for libpng;
# an empty target answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${INKPASS_WEB_DEPS}")
# It reads and writes the page's PNG pictures (png_file_web.cpp); the desktop uses libpng.
set(INKPASS_PNG SDL2_image::SDL2_image)
find_package(SDL2_mixer CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${INKPASS_WEB_DEPS}")
find_package(SDL2_ttf CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${INKPASS_WEB_DEPS}")
# Static builds name their targets NAME-static; the desktop names serve both builds.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
    if(NOT TARGET ${lib} AND TARGET ${lib}-static)
        add_library(${lib} INTERFACE IMPORTED)
        set_target_properties(${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}-static)
    endif()
    if(NOT TARGET ${lib})
        message(FATAL_ERROR "${lib} missing from ${INKPASS_WEB_DEPS}")
    endif()
endforeach()

# libwebp's decoder, for the WebP pictures (the desktop finds it through pkg-config).
find_library(INKPASS_WEBP_DECODER webpdecoder PATHS "${INKPASS_WEB_DEPS}/lib" NO_DEFAULT_PATH
    REQUIRED)
add_library(inkpass_webp INTERFACE IMPORTED)
set_target_properties(inkpass_webp PROPERTIES INTERFACE_LINK_LIBRARIES "${INKPASS_WEBP_DECODER}"
    INTERFACE_INCLUDE_DIRECTORIES "${INKPASS_WEB_DEPS}/include")

# nlohmann-json is header-only; Debian's copy sits in /usr/include, which must not reach the
# compiler's search path (host libc headers live there too), so the build uses a copy.
set(json_header /usr/include/nlohmann/json.hpp)
if(NOT EXISTS "${json_header}")
    message(FATAL_ERROR "nlohmann-json3-dev is not installed (${json_header})")
endif()
file(COPY /usr/include/nlohmann DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
    "${CMAKE_BINARY_DIR}/web-include")

# No threads: the page runs on the browser's main thread (the SDK side is a timer queue), so
# the build needs no SharedArrayBuffer and no cross-origin isolation from the web server.
set(INKPASS_THREADS "")
set(INKPASS_SQLITE "")
# The engine reports errors inside callbacks with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where `make web` puts the page.
set(INKPASS_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder of the built page")

# inkpass_web_page(TARGET): links TARGET as the page's code, packs the assets beside it
# (scripts/web/pack_assets.py: what the first frame needs, and the rest to come later), then
# seals the page (scripts/web/seal_page.py: icons, the service worker, compressed copies).
function(inkpass_web_page target)
    set(page "${PROJECT_SOURCE_DIR}/src/platform/host/web")
    set(web_scripts "${PROJECT_SOURCE_DIR}/scripts/web")
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${INKPASS_WEB_OUT}" SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sUSE_SDL=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
        -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
        # SDL's audio calls these two from its JS; a file, since "$" does not survive make.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_functions.txt"
        "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS"
        --pre-js "${page}/pre.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/pre.js"
        "${page}/library_functions.txt")
    # Emscripten's own wasm-opt pass leaves a little for another one over the whole module.
    find_program(WASM_OPT wasm-opt REQUIRED)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${WASM_OPT}" -Oz --strip-debug --strip-producers
            "${INKPASS_WEB_OUT}/${target}.wasm" -o "${INKPASS_WEB_OUT}/${target}.wasm"
        COMMENT "wasm-opt -Oz ${target}.wasm" VERBATIM)

    file(MAKE_DIRECTORY "${INKPASS_WEB_OUT}")
    find_program(EM_FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools NO_DEFAULT_PATH
        REQUIRED)
    find_program(BROTLI brotli REQUIRED)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    add_custom_target(web_assets ALL
        COMMAND ${Python3_EXECUTABLE} -B "${web_scripts}/pack_assets.py"
            --assets "${INKPASS_ASSET_DIR}" --out "${INKPASS_WEB_OUT}"
            --work "${CMAKE_BINARY_DIR}/web-pack" --file-packager "${EM_FILE_PACKAGER}"
        DEPENDS "${web_scripts}/pack_assets.py"
        COMMENT "Packing the page's assets" VERBATIM)
    add_dependencies(web_assets assets)
    add_custom_target(web_page ALL
        COMMAND ${Python3_EXECUTABLE} -B "${web_scripts}/seal_page.py"
            --page "${page}" --art "${PROJECT_SOURCE_DIR}/art/ui" --out "${INKPASS_WEB_OUT}"
            --rsvg "${RSVG_CONVERT}" --brotli "${BROTLI}"
        DEPENDS "${web_scripts}/seal_page.py" "${page}/index.html" "${page}/page.js"
            "${page}/page.css" "${page}/sw.js" "${page}/manifest.webmanifest"
        COMMENT "Sealing the page" VERBATIM)
    add_dependencies(web_page ${target} web_assets)
endfunction()
