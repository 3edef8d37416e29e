# Facts of the build that the program states: its version and the store page of this build.
if(ANDROID)
    set(_ombrelune_store_link "market://details?id=com.Quillfarrow.Ombrelune")
else()
    set(_ombrelune_store_link "")
endif()
set(OMBRELUNE_STORE_LINK "${_ombrelune_store_link}" CACHE STRING
    "Store page the rate request opens; empty: the request is not shown (no store to open)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
