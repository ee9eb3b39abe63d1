# Compiler settings shared by every Velorin target.
#
# Warnings are errors. Floating point stays strict: no contraction into FMA,
# no fast-math, so computed coordinates are the same on every platform.

add_library(velorin_options INTERFACE)

if(MSVC)
  target_compile_options(velorin_options INTERFACE /W4 /WX /permissive- /fp:precise /utf-8)
else()
  target_compile_options(velorin_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough
    -ffp-contract=off)
endif()

# -O3 gains nothing here, and GCC 12's -Wrestrict reports false positives
# inside std::string at -O3 (GCC bug 105329).
foreach(config RELEASE MINSIZEREL)
  string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velorin_options INTERFACE -Wno-restrict)
endif()

if(VELORIN_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "VELORIN_SANITIZE needs GCC or Clang")
  endif()
  target_compile_options(velorin_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velorin_options INTERFACE -fsanitize=address,undefined)
endif()

if(VELORIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELORIN_FUZZ needs Clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage for libFuzzer in every object; the fuzz targets add the fuzzer's
  # main when they link.
  target_compile_options(velorin_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velorin_options INTERFACE -fsanitize=address,undefined)
endif()

# Fails the configuration when a target that must stay free of Qt links it,
# directly or through an interface library.
function(velorin_forbid_qt target)
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${prop})
    if(libs)
      foreach(lib IN LISTS libs)
        if(lib MATCHES "Qt[0-9]*::|Qt[0-9]*Core|Qt[0-9]*Widgets|Qt[0-9]*Gui")
          message(FATAL_ERROR "${target} must not link Qt (found ${lib})")
        endif()
      endforeach()
    endif()
  endforeach()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # The headers beside each source file count too.
  set(headers "")
  foreach(src IN LISTS sources)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}")
    cmake_path(GET src PARENT_PATH dir)
    file(GLOB dir_headers "${dir}/*.h")
    list(APPEND headers ${dir_headers})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  foreach(src IN LISTS sources headers)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    file(STRINGS "${src}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q[A-Za-z]*[>/\"]")
    if(qt_includes)
      message(FATAL_ERROR "${src} includes Qt, but ${target} must stay free of Qt")
    endif()
  endforeach()
endfunction()
