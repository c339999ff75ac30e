# The offline worker of a built page: copies the page's own files beside the game's, then writes
# sw.js with the build's identity and the SHA-256 of every file the page needs. The identity is a hash
# of all of them and of the worker itself, so any change to the page is a new build to the browser.
#
#     cmake -DWEB=build/web -DSOURCE=platform/web [-DCOPY=ON] -P platform/web/Worker.cmake
#
# Run by the web build after the page and its icons, with COPY (the page's own files from SOURCE,
# each build: a change to one of them alone relinks nothing). Without it, a copy of a build with a
# file changed becomes another build.
if(NOT WEB OR NOT SOURCE)
    message(FATAL_ERROR "Worker.cmake: give -DWEB=<built page> -DSOURCE=<platform/web>")
endif()
if(COPY)
    foreach(file index.html manifest.webmanifest start.js)
        file(COPY_FILE ${SOURCE}/${file} ${WEB}/${file} ONLY_IF_DIFFERENT)
    endforeach()
endif()

file(GLOB icons RELATIVE ${WEB} ${WEB}/icons/*.png)
list(SORT icons)
set(files index.html start.js vexmoor.js vexmoor.wasm vexmoor.data manifest.webmanifest ${icons})
file(READ ${SOURCE}/sw.js worker)
string(SHA256 identity "${worker}")
set(entries "")
foreach(file ${files})
    if(NOT EXISTS ${WEB}/${file})
        message(FATAL_ERROR "Worker.cmake: ${WEB}/${file} is missing")
    endif()
    file(SHA256 ${WEB}/${file} hash)
    string(SHA256 identity "${identity}${file}${hash}")
    list(APPEND entries "\n    \"${file}\": \"${hash}\"")
endforeach()
list(JOIN entries "," entries)
string(SUBSTRING ${identity} 0 16 build)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "{${entries}\n}" worker "${worker}")
file(CONFIGURE OUTPUT ${WEB}/sw.js CONTENT "${worker}" @ONLY)
