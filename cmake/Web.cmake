# The WebAssembly build (Emscripten): `scripts/web` configures it with the `web` preset.
#
# toml++ and CLI11 are header-only, but they sit in the host's /usr/include beside glibc's headers,
# which must never reach em++ (its own libc would lose to them): a folder of links to just those two.
set(VEXMOOR_WEB_HEADERS ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${VEXMOOR_WEB_HEADERS})
foreach(dir toml++ CLI stb)
    if(NOT EXISTS ${VEXMOOR_WEB_HEADERS}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${VEXMOOR_WEB_HEADERS}/${dir} SYMBOLIC)
    endif()
endforeach()
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
target_include_directories(tomlplusplus::tomlplusplus SYSTEM INTERFACE ${VEXMOOR_WEB_HEADERS})
set(STB_INCLUDE_DIR ${VEXMOOR_WEB_HEADERS}/stb)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${VEXMOOR_WEB_HEADERS})

# Its libc++ has C++20 coroutines only under their experimental names: a <coroutine> that takes them.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Exceptions are part of the code (the option parser, the level reader, thread fallbacks): native
# WebAssembly exceptions cost far less than the JavaScript kind. Coroutines hand over to each other
# through tail calls; no other call may become one: clang 14 makes tail calls of calls that pass a
# struct by value, whose copy then lies in the frame just left (spawned bullets got garbage positions).
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fwasm-exceptions -mtail-call)

# Where the page and the Node runner go: build/web beside the other builds.
set(VEXMOOR_WEB_OUT ${CMAKE_BINARY_DIR}/../web CACHE PATH "Folder of the built page and Node runner")

function(vexmoor_web_targets)
    set(libraries -Wl,--whole-archive vexmoor_app -Wl,--no-whole-archive vexmoor_game vexmoor_headless
                  vexmoor_engine)
    # The headless runner for Node: the same command line and JSON line as the native binary. It reads
    # the level files from the source tree through Node's own file system.
    add_executable(vexmoor_headless_node app/main.cpp app/WebNoWindow.cpp)
    target_link_libraries(vexmoor_headless_node PRIVATE ${libraries})
    set_target_properties(vexmoor_headless_node PROPERTIES OUTPUT_NAME vexmoor-headless SUFFIX .js
                                                           RUNTIME_OUTPUT_DIRECTORY ${VEXMOOR_WEB_OUT})
    target_link_options(vexmoor_headless_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)
    # The page: the game on a canvas (platform/web), with the level files and fonts in its data file.
    # index.html is our own (emcc's page generator breaks at -O3 and knows nothing of a phone).
    file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/*.cpp)
    add_executable(vexmoor_page app/main.cpp app/WebRun.cpp ${web_sources})
    target_link_libraries(vexmoor_page PRIVATE ${libraries} vexmoor_art)
    set_target_properties(vexmoor_page PROPERTIES OUTPUT_NAME vexmoor SUFFIX .js
                                                  RUNTIME_OUTPUT_DIRECTORY ${VEXMOOR_WEB_OUT})
    set(fonts /usr/share/fonts/truetype/dejavu)
    set(pre ${PROJECT_SOURCE_DIR}/platform/web/page.pre.js)
    target_link_options(vexmoor_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
                        -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
                        -sEXPORTED_RUNTIME_METHODS=callMain,ccall -sEXPORTED_FUNCTIONS=_main,_vx_where,_vx_scene,_vx_time_scale,_vx_label,_vx_draw_ms,_vx_save_errors,_vx_notice "SHELL:--pre-js ${pre}"
                        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
                        "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
                        "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
    file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
    set_property(TARGET vexmoor_page APPEND PROPERTY LINK_DEPENDS ${pre} ${content_files})
    # The page's drawing figure for scripts/bench-web (bench/web): built only when asked for, into a
    # folder of its own (the page's download size counts build/web).
    add_executable(vexmoor_bench_page EXCLUDE_FROM_ALL bench/web/HeavyPage.cpp platform/web/WebGlBackend.cpp)
    target_link_libraries(vexmoor_bench_page PRIVATE vexmoor_game vexmoor_headless vexmoor_engine vexmoor_art)
    set_target_properties(vexmoor_bench_page PROPERTIES OUTPUT_NAME heavy SUFFIX .js
                                                        RUNTIME_OUTPUT_DIRECTORY ${VEXMOOR_WEB_OUT}-bench)
    target_link_options(vexmoor_bench_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
                        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                        "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
                        "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
    add_custom_command(TARGET vexmoor_bench_page POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/bench/web/heavy.html
                               ${VEXMOOR_WEB_OUT}-bench/heavy.html)
    # index.html is copied beside the script with the offline worker, below.

    # The home-screen icons, drawn by the game's painters as the desktop's are: the icon tool built for
    # Node and run by the build (nothing of the host's is needed beside the web build).
    add_executable(vexmoor_icon_node app/IconTool.cpp)
    target_link_libraries(vexmoor_icon_node PRIVATE vexmoor_art)
    target_include_directories(vexmoor_icon_node SYSTEM PRIVATE ${STB_INCLUDE_DIR})
    set_target_properties(vexmoor_icon_node PROPERTIES OUTPUT_NAME vexmoor-icon SUFFIX .js)
    target_link_options(vexmoor_icon_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)
    find_program(VEXMOOR_NODE NAMES nodejs node REQUIRED)
    set(icon_files "")
    foreach(icon 180 192 512 maskable-192 maskable-512)
        string(REPLACE "maskable-" "" size ${icon})
        set(flags "")
        if(icon MATCHES "^maskable")
            set(flags --maskable)
        endif()
        set(out ${VEXMOOR_WEB_OUT}/icons/vexmoor-${icon}.png)
        add_custom_command(OUTPUT ${out}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXMOOR_WEB_OUT}/icons
                           COMMAND ${VEXMOOR_NODE} --no-experimental-fetch $<TARGET_FILE:vexmoor_icon_node>
                                   ${flags} ${size} ${out}
                           DEPENDS vexmoor_icon_node VERBATIM)
        list(APPEND icon_files ${out})
    endforeach()

    # The offline worker last, once every file it names is built: it carries their hashes.
    set(worker ${PROJECT_SOURCE_DIR}/platform/web/Worker.cmake)
    add_custom_target(vexmoor_web_worker ALL
                      COMMAND ${CMAKE_COMMAND} -DWEB=${VEXMOOR_WEB_OUT} -DSOURCE=${PROJECT_SOURCE_DIR}/platform/web
                              -DCOPY=ON -P ${worker}
                      DEPENDS ${icon_files} ${worker} VERBATIM)
    add_dependencies(vexmoor_web_worker vexmoor_page)
endfunction()
