# SPDX-License-Identifier: MIT
# What the page's build takes from outside the program's sources.
#
# From a native build of the project (VORPEL_WEB_NATIVE): the data files and the maker of the
# texts' tables, programs that run on the build machine, so their output comes from there. Sets
# VORPEL_WEB_DATA and VORPEL_WEB_MAKE_TEXTS.
#
# libpng, which the core's PNG code uses, and the zlib under it, compiled here for the browser
# from Debian's own source packages, which web/debian_sources.sh fetches into the build folder the
# first time. Sets VORPEL_PNG_LIBRARY for the core, and the versions and licence files of both for
# the page's licences.
set(VORPEL_WEB_NATIVE "" CACHE PATH "A native build of the project, with its data files and texts' maker built")
set(VORPEL_WEB_DATA ${VORPEL_WEB_NATIVE}/share/vorpel)
set(VORPEL_WEB_MAKE_TEXTS ${VORPEL_WEB_NATIVE}/vorpel-make-texts)
if(NOT EXISTS "${VORPEL_WEB_DATA}/array.bar" OR NOT EXISTS "${VORPEL_WEB_MAKE_TEXTS}")
  message(FATAL_ERROR "VORPEL_WEB_NATIVE must name a native build whose vorpel_data and vorpel-make-texts are built")
endif()

enable_language(C)

set(VORPEL_WEB_SOURCES_DIR ${CMAKE_BINARY_DIR}/debian-sources)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/web/debian_sources.sh ${VORPEL_WEB_SOURCES_DIR} zlib libpng1.6
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "The page needs Debian's source packages zlib and libpng1.6 (see above)")
endif()
set(zlib_dir ${VORPEL_WEB_SOURCES_DIR}/zlib)
set(png_dir ${VORPEL_WEB_SOURCES_DIR}/libpng1.6)

# zlib's compression in memory; its gz* file functions are left out, nothing here calls them.
set(zlib_sources adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM zlib_sources PREPEND ${zlib_dir}/)
list(TRANSFORM zlib_sources APPEND .c)
add_library(vorpel_web_zlib STATIC ${zlib_sources})
target_include_directories(vorpel_web_zlib SYSTEM PUBLIC ${zlib_dir})

# libpng as Debian configures it, its build-time settings the shipped default ones, which carry
# the zlib's version for libpng's own check that it is built with the zlib it links.
set(png_sources png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
  pngwtran pngwutil)
list(TRANSFORM png_sources PREPEND ${png_dir}/)
list(TRANSFORM png_sources APPEND .c)
file(STRINGS ${zlib_dir}/zlib.h zlib_vernum REGEX "^#define ZLIB_VERNUM ")
string(REGEX REPLACE "^#define ZLIB_VERNUM " "" zlib_vernum "${zlib_vernum}")
file(READ ${png_dir}/scripts/pnglibconf.h.prebuilt png_settings)
string(REGEX REPLACE "#define PNG_ZLIB_VERNUM 0[^\n]*" "#define PNG_ZLIB_VERNUM ${zlib_vernum}" png_settings
  "${png_settings}")
set(png_settings_dir ${CMAKE_BINARY_DIR}/libpng-settings)
file(CONFIGURE OUTPUT ${png_settings_dir}/pnglibconf.h CONTENT "${png_settings}" @ONLY)
add_library(vorpel_web_png STATIC ${png_sources})
target_include_directories(vorpel_web_png SYSTEM PUBLIC ${png_dir} ${png_settings_dir})
target_link_libraries(vorpel_web_png PUBLIC vorpel_web_zlib)

# Their code is theirs: built with their own settings, their warnings not the project's to fix.
foreach(library vorpel_web_zlib vorpel_web_png)
  target_compile_options(${library} PRIVATE -w)
endforeach()

set(VORPEL_PNG_LIBRARY vorpel_web_png)
file(STRINGS ${VORPEL_WEB_SOURCES_DIR}/zlib.version VORPEL_WEB_ZLIB_VERSION)
file(STRINGS ${VORPEL_WEB_SOURCES_DIR}/libpng1.6.version VORPEL_WEB_PNG_VERSION)
set(VORPEL_WEB_ZLIB_LICENCE ${zlib_dir}/LICENSE)
set(VORPEL_WEB_PNG_LICENCE ${png_dir}/LICENSE)
