# SPDX-License-Identifier: MIT
# The page: the program's layers with the browser's back end (src/platform/web/), built with
# Emscripten (emcmake), into a static folder page/ that any web server can host: index.html,
# page.js and page.css around vorpel.js, vorpel.wasm and vorpel.data (the data files), with the
# licences of the code in it. web.sh configures it. Nothing else of the project is built here: the
# tools that make the data files and the texts' tables run on the build machine, so their output
# comes from a native build (web/prerequisites.cmake).

set(VORPEL_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The back end links the window back end's pure mappings (keys, scaling, pointer arithmetic,
# pacing decisions), built against Emscripten's SDL headers: the page maps keys and the pointer
# as the window does.
file(GLOB VORPEL_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(vorpel_web OBJECT ${VORPEL_WEB_SOURCES} src/platform/sdl/sdl_mapping.cpp)
target_link_libraries(vorpel_web PUBLIC vorpel_program)

add_executable(vorpel src/app/main.cpp)
target_link_libraries(vorpel PRIVATE vorpel_web)
set(VORPEL_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/vorpel_pre.js)
set_target_properties(vorpel PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${VORPEL_PAGE_DIR}
  LINK_DEPENDS "${VORPEL_WEB_PRE_JS};${VORPEL_WEB_DATA}/array.bar")
# Asyncify lets the program's waits give the thread back to the browser; its stack holds the
# program's deepest wait (a question inside a command inside a menu) with room to spare.
target_link_options(vorpel PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sEXIT_RUNTIME=0
  --pre-js ${VORPEL_WEB_PRE_JS}
  --preload-file ${VORPEL_WEB_DATA}@/data)

# The page carries the licences of the code in it: the program's, libpng's and zlib's, and those
# of Emscripten's runtime and C and C++ libraries (Debian's record of them), in one text it links.
set(licence_parts
  "Vorpel|${CMAKE_SOURCE_DIR}/LICENSE"
  "zlib (Debian's source package zlib ${VORPEL_WEB_ZLIB_VERSION})|${VORPEL_WEB_ZLIB_LICENCE}"
  "libpng (Debian's source package libpng1.6 ${VORPEL_WEB_PNG_VERSION})|${VORPEL_WEB_PNG_LICENCE}"
  "Emscripten ${EMSCRIPTEN_VERSION}: its runtime, C library and C++ library (Debian's package emscripten)|/usr/share/doc/emscripten/copyright")
set(licences "The page holds the code of these works, each under its own licence, given below.\n\n")
set(licence_texts "")
foreach(part IN LISTS licence_parts)
  string(REPLACE "|" ";" part "${part}")
  list(GET part 0 title)
  list(GET part 1 file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The page's licences need ${file}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(APPEND licences "  ${title}\n")
  string(APPEND licence_texts "\n==== ${title}\n\n${text}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/licences.txt "${licences}${licence_texts}")
configure_file(${CMAKE_BINARY_DIR}/licences.txt ${VORPEL_PAGE_DIR}/licences.txt COPYONLY)

set(VORPEL_PAGE_FILES)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT ${VORPEL_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${VORPEL_PAGE_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND VORPEL_PAGE_FILES ${VORPEL_PAGE_DIR}/${file})
endforeach()
add_custom_target(vorpel_page ALL DEPENDS ${VORPEL_PAGE_FILES})
