# The browser build's output: everything a host serves, in OMBRELUNE_WEB_OUTPUT
#   index.html  the page            ombrelune.js, .wasm, .data  the game, its code and data folder
#   manifest.webmanifest, icons/    installing it     service-worker.js  playing it offline
set(OMBRELUNE_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
set(_web "${CMAKE_SOURCE_DIR}/platform/web")

set_target_properties(ombrelune PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${OMBRELUNE_WEB_OUTPUT}"
    SUFFIX ".js")
target_link_options(ombrelune PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_ombrelune_run_frame,_ombrelune_ui_dump,_ombrelune_text_dump,_ombrelune_focus_ring,_ombrelune_text_typed,_ombrelune_key_tapped,_ombrelune_audio_sounding"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
    "SHELL:--pre-js ${_web}/ombrelune-pre.js"
    "SHELL:--js-library ${_web}/ombrelune-library.js"
    "SHELL:--preload-file ${OMBRELUNE_DATA_DIR}@/assets")
set_property(TARGET ombrelune APPEND PROPERTY LINK_DEPENDS
    "${_web}/ombrelune-pre.js" "${_web}/ombrelune-library.js")
# The data folder is packed at link time: the link waits for it and follows its changes.
add_dependencies(ombrelune ombrelune_data)
get_property(_data_files GLOBAL PROPERTY OMBRELUNE_DATA_FILES)
list(TRANSFORM _data_files PREPEND "${OMBRELUNE_DATA_DIR}/")
set_property(TARGET ombrelune APPEND PROPERTY LINK_DEPENDS ${_data_files})

set(_page_files "")
foreach(file index.html manifest.webmanifest)
    add_custom_command(OUTPUT "${OMBRELUNE_WEB_OUTPUT}/${file}"
        COMMAND ${CMAKE_COMMAND} -E copy "${_web}/page/${file}" "${OMBRELUNE_WEB_OUTPUT}/${file}"
        DEPENDS "${_web}/page/${file}" VERBATIM)
    list(APPEND _page_files "${OMBRELUNE_WEB_OUTPUT}/${file}")
endforeach()
foreach(size 256 512)
    set(icon "${OMBRELUNE_WEB_OUTPUT}/icons/${size}.png")
    add_custom_command(OUTPUT "${icon}"
        COMMAND ${CMAKE_COMMAND} -E copy "${OMBRELUNE_ICONS_DIR}/${size}/ombrelune.png" "${icon}"
        DEPENDS "${OMBRELUNE_ICONS_DIR}/${size}/ombrelune.png" VERBATIM)
    list(APPEND _page_files "${icon}")
endforeach()
# The service worker names its cache after what it keeps, so a new build replaces the old one.
set(_kept index.html manifest.webmanifest ombrelune.js ombrelune.wasm ombrelune.data
    icons/256.png icons/512.png)
add_custom_command(OUTPUT "${OMBRELUNE_WEB_OUTPUT}/service-worker.js"
    COMMAND ${CMAKE_COMMAND} "-DTEMPLATE=${_web}/page/service-worker.js.in"
        "-DOUTPUT=${OMBRELUNE_WEB_OUTPUT}/service-worker.js" "-DSITE=${OMBRELUNE_WEB_OUTPUT}"
        "-DFILES=${_kept}" -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    DEPENDS ombrelune ${_page_files} "${_web}/page/service-worker.js.in"
        "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    VERBATIM)
add_custom_target(ombrelune_web ALL DEPENDS ${_page_files} "${OMBRELUNE_WEB_OUTPUT}/service-worker.js")

# The browser benchmarks' floor (bench/web), built only when asked for: make bench-web.
set(OMBRELUNE_WEB_BENCH_OUTPUT "${CMAKE_BINARY_DIR}/bench-site" CACHE PATH "Where the benchmarks' empty page goes")
add_executable(ombrelune_empty_page EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/bench/web/EmptyPage.cpp")
target_link_libraries(ombrelune_empty_page PRIVATE Ombrelune::SDL2)
set_target_properties(ombrelune_empty_page PROPERTIES OUTPUT_NAME empty-page SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${OMBRELUNE_WEB_BENCH_OUTPUT}")
target_link_options(ombrelune_empty_page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/bench/web/empty-page-library.js")
add_custom_command(TARGET ombrelune_empty_page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/bench/web/empty.html"
        "${OMBRELUNE_WEB_BENCH_OUTPUT}/index.html" VERBATIM)
