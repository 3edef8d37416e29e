# The browser build's libraries (emscripten), built by scripts/web-deps from Debian's sources
# into OMBRELUNE_WEB_PREFIX, each linked by its path so that emcc never reaches for a port.
set(OMBRELUNE_WEB_PREFIX "" CACHE PATH "The folder scripts/web-deps built the libraries into")
if(NOT IS_DIRECTORY "${OMBRELUNE_WEB_PREFIX}/lib")
    message(FATAL_ERROR "Set OMBRELUNE_WEB_PREFIX to the folder scripts/web-deps prints")
endif()

function(ombrelune_web_dependency name)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
    add_library(Ombrelune::${name} INTERFACE IMPORTED GLOBAL)
    set(paths "")
    foreach(lib ${ARG_LIBS})
        list(APPEND paths "${OMBRELUNE_WEB_PREFIX}/lib/lib${lib}.a")
    endforeach()
    set(includes "${OMBRELUNE_WEB_PREFIX}/include")
    foreach(dir ${ARG_INCLUDES})
        list(APPEND includes "${OMBRELUNE_WEB_PREFIX}/include/${dir}")
    endforeach()
    target_link_libraries(Ombrelune::${name} INTERFACE ${paths})
    target_include_directories(Ombrelune::${name} INTERFACE ${includes})
endfunction()

ombrelune_web_dependency(SDL2 LIBS SDL2 INCLUDES SDL2)
ombrelune_web_dependency(SDL2_ttf LIBS SDL2_ttf freetype INCLUDES SDL2)
ombrelune_web_dependency(SDL2_mixer LIBS SDL2_mixer vorbisfile vorbis ogg INCLUDES SDL2)
ombrelune_web_dependency(Bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)
ombrelune_web_dependency(spng LIBS spng)
ombrelune_web_dependency(pugixml LIBS pugixml)
ombrelune_web_dependency(zlib LIBS z)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 INTERFACE "${OMBRELUNE_WEB_PREFIX}/include")

# What this toolchain's library lacks, in headers of the same names (platform/web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/compat")
# Frame tasks that resume one another need tail calls; a throw must reach its catch.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)
