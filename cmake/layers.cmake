# The layers and the rules of what each file may include.
#
# Every target compiles against src/ as a whole, so that the compiler, clangd and every error
# message name the files where they are. The rules are kept by the layer check: for every file
# of a layer one build step, run before the layer's library is built,
#   - compiles each header alone, and runs each source through the preprocessor, inside the
#     layer's view: a folder of links to the layer's own folder and the folders of the layers
#     it may use, and nothing else, so that an include that runs up (or across) the layers
#     names a file that does not exist there;
#   - puts, ahead of the system headers, a guard header in place of every header of a
#     third-party library that the file may not use, so that including it stops at an #error
#     that names the library and who may use it.
# The step names the checked file by its place under src/ and stops the build.

set(SUMCRAFT_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layer_views)
set(SUMCRAFT_LAYER_CHECKS ${CMAKE_BINARY_DIR}/layer_check)
set(SUMCRAFT_LIBRARY_GUARDS ${CMAKE_BINARY_DIR}/library_guards)

# ---- third-party libraries and the files that own them ----

# The libraries whose headers only their owners may include, each with where its headers are
# found, its header names as an include names them, and its owners: paths under src/, a folder
# owning every file below it. The print libraries belong to the modules loaded at run time
# (output/print_modules.h): were any other file to include one, the program would load it at
# its start.
set(SUMCRAFT_GUARDED_LIBRARIES ncurses cups cairo freetype fontconfig libpaper httplib nlohmann)
set(SUMCRAFT_LIBRARY_OWNERS_ncurses
    platform/curses_terminal.cpp platform/terminal_strings.cpp platform/key_decoder.cpp)
set(SUMCRAFT_LIBRARY_OWNERS_cups cups_module)
set(SUMCRAFT_LIBRARY_OWNERS_cairo pdf_module)
set(SUMCRAFT_LIBRARY_OWNERS_freetype pdf_module)
set(SUMCRAFT_LIBRARY_OWNERS_fontconfig pdf_module)
set(SUMCRAFT_LIBRARY_OWNERS_libpaper pdf_module)
# The browser's server (a module of its own too): the HTTP and the JSON library are its alone.
set(SUMCRAFT_LIBRARY_OWNERS_httplib web)
set(SUMCRAFT_LIBRARY_OWNERS_nlohmann web)
set(SUMCRAFT_LIBRARY_NAME_ncurses ncurses)
set(SUMCRAFT_LIBRARY_NAME_cups libcups)
set(SUMCRAFT_LIBRARY_NAME_cairo cairo)
set(SUMCRAFT_LIBRARY_NAME_freetype FreeType)
set(SUMCRAFT_LIBRARY_NAME_fontconfig fontconfig)
set(SUMCRAFT_LIBRARY_NAME_libpaper libpaper)
set(SUMCRAFT_LIBRARY_NAME_httplib cpp-httplib)
set(SUMCRAFT_LIBRARY_NAME_nlohmann nlohmann-json)

# The names by which a file may include a header of the library: `prefix` and the name of every
# header in `folder`.
function(sumcraft_library_headers library)
  cmake_parse_arguments(ARG "" "" "FOLDER_PREFIXES" ${ARGN})
  set(names "${SUMCRAFT_LIBRARY_HEADERS_${library}}")
  list(LENGTH ARG_FOLDER_PREFIXES count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 2)
    math(EXPR next "${index} + 1")
    list(GET ARG_FOLDER_PREFIXES ${index} folder)
    list(GET ARG_FOLDER_PREFIXES ${next} prefixes)
    file(GLOB headers RELATIVE ${folder} ${folder}/*.h)
    string(REPLACE "," ";" prefixes "${prefixes}")
    foreach(prefix ${prefixes})
      if(prefix STREQUAL ".")
        set(prefix "")
      endif()
      foreach(header ${headers})
        list(APPEND names "${prefix}${header}")
      endforeach()
    endforeach()
  endforeach()
  set(SUMCRAFT_LIBRARY_HEADERS_${library} "${names}" PARENT_SCOPE)
endfunction()

find_path(SUMCRAFT_NCURSES_FOLDER ncursesw/curses.h REQUIRED)
find_path(SUMCRAFT_CAIRO_FOLDER cairo.h PATH_SUFFIXES cairo REQUIRED)
find_path(SUMCRAFT_FREETYPE_FOLDER ft2build.h PATH_SUFFIXES freetype2 REQUIRED)
find_path(SUMCRAFT_FONTCONFIG_FOLDER fontconfig/fontconfig.h REQUIRED)
# ncurses: <curses.h>, <ncursesw/curses.h> and their siblings.
sumcraft_library_headers(ncurses FOLDER_PREFIXES ${SUMCRAFT_NCURSES_FOLDER}/ncursesw ".,ncursesw/")
# libcups: <cups/cups.h> and its siblings.
sumcraft_library_headers(cups FOLDER_PREFIXES ${SUMCRAFT_CUPS_INCLUDE_DIR}/cups "cups/")
# cairo: <cairo.h>, <cairo-pdf.h>, also as <cairo/cairo.h>.
sumcraft_library_headers(cairo FOLDER_PREFIXES ${SUMCRAFT_CAIRO_FOLDER} ".,cairo/")
# FreeType, which cairo's font faces are made of: <ft2build.h> and <freetype/...>.
sumcraft_library_headers(freetype FOLDER_PREFIXES ${SUMCRAFT_FREETYPE_FOLDER} "."
                         ${SUMCRAFT_FREETYPE_FOLDER}/freetype "freetype/")
sumcraft_library_headers(fontconfig FOLDER_PREFIXES ${SUMCRAFT_FONTCONFIG_FOLDER}/fontconfig
                         "fontconfig/")
set(SUMCRAFT_LIBRARY_HEADERS_libpaper paper.h)
set(SUMCRAFT_LIBRARY_HEADERS_httplib httplib.h)
find_path(SUMCRAFT_NLOHMANN_FOLDER nlohmann/json.hpp REQUIRED)
file(GLOB SUMCRAFT_NLOHMANN_HEADERS RELATIVE ${SUMCRAFT_NLOHMANN_FOLDER}
     ${SUMCRAFT_NLOHMANN_FOLDER}/nlohmann/*.hpp)
set(SUMCRAFT_LIBRARY_HEADERS_nlohmann ${SUMCRAFT_NLOHMANN_HEADERS})

# True in `result` when the file (a path under src/) is one of the library's owners.
function(sumcraft_owns library file result)
  set(owns FALSE)
  foreach(owner ${SUMCRAFT_LIBRARY_OWNERS_${library}})
    if(file STREQUAL owner OR file MATCHES "^${owner}/")
      set(owns TRUE)
    endif()
  endforeach()
  set(${result} ${owns} PARENT_SCOPE)
endfunction()

# The folder of guard headers for a set of libraries a file may not use (made once per set).
function(sumcraft_library_guard libraries result)
  if(NOT libraries)
    set(${result} "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" "-" name "${libraries}")
  set(folder ${SUMCRAFT_LIBRARY_GUARDS}/${name})
  get_property(made GLOBAL PROPERTY SUMCRAFT_GUARDS_MADE)
  if(NOT name IN_LIST made)
    foreach(library ${libraries})
      string(REPLACE ";" ", src/" owners "${SUMCRAFT_LIBRARY_OWNERS_${library}}")
      foreach(header ${SUMCRAFT_LIBRARY_HEADERS_${library}})
        file(CONFIGURE OUTPUT ${folder}/${header} CONTENT
             "#error \"<${header}> belongs to ${SUMCRAFT_LIBRARY_NAME_${library}}, which only src/${owners} may include (docs/ARCHITECTURE.md)\"\n")
      endforeach()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY SUMCRAFT_GUARDS_MADE ${name})
  endif()
  set(${result} ${folder} PARENT_SCOPE)
endfunction()

# ---- the layers ----

# A view of src/ in which only the named layer folders exist.
function(sumcraft_layer_view view)
  set(view_dir ${SUMCRAFT_LAYER_VIEWS}/${view})
  file(REMOVE_RECURSE ${view_dir})
  file(MAKE_DIRECTORY ${view_dir})
  foreach(layer ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${view_dir}/${layer} SYMBOLIC)
  endforeach()
endfunction()

# The check of one file of a layer (see the top of this file); appends its stamp to `stamps`.
function(sumcraft_check_file layer file stamp_list)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${file})
  set(forbidden "")
  foreach(library ${SUMCRAFT_GUARDED_LIBRARIES})
    sumcraft_owns(${library} ${relative} owns)
    if(owns)
      list(APPEND owned ${library})
    else()
      list(APPEND forbidden ${library})
    endif()
  endforeach()
  sumcraft_library_guard("${forbidden}" guard)
  set(include_flags -I${SUMCRAFT_LAYER_VIEWS}/${layer})
  if(guard)
    list(APPEND include_flags -I${guard})
  endif()
  # The owners of cairo and fontconfig find their headers where pkg-config says.
  if(owned)
    foreach(folder ${SUMCRAFT_CAIRO_INCLUDE_DIRS})
      list(APPEND include_flags -isystem ${folder})
    endforeach()
  endif()
  set(stamp ${SUMCRAFT_LAYER_CHECKS}/${relative}.checked)
  if(file MATCHES "\\.h$")
    # A header alone, included by its real path so that messages name it there.
    set(unit ${SUMCRAFT_LAYER_CHECKS}/${relative}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${file}\"\n")
    set(what -fsyntax-only -MD -MF ${stamp}.d)
  else()
    # A source only as far as its includes: the preprocessor's list of them is the depfile.
    set(unit ${file})
    set(what -M -MF ${stamp}.d)
  endif()
  string(REPLACE ";" ", " may_use "${SUMCRAFT_LAYER_USES_${layer}}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SUMCRAFT_LAYER_CHECKS}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/layer_check_file.sh ${relative} ${layer} "${may_use}"
            ${SUMCRAFT_LAYER_VIEWS}/${layer} ${PROJECT_SOURCE_DIR}/src
            ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD}
            "-D$<JOIN:$<TARGET_PROPERTY:base,INTERFACE_COMPILE_DEFINITIONS>,;-D>"
            ${include_flags} ${what} -MT ${stamp} ${unit}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/layer_check_file.sh
    DEPFILE ${stamp}.d
    COMMENT "Layer check of src/${relative}"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  set(${stamp_list} ${${stamp_list}} ${stamp} PARENT_SCOPE)
endfunction()

# A layer library: the sources of src/<name>/ (but the `ENTRY` file of a module), linking the
# layers it `USES`; its files are checked (target layer_check_<name>) before it is built.
function(sumcraft_layer name)
  cmake_parse_arguments(LAYER "" "ENTRY" "USES" ${ARGN})
  set(SUMCRAFT_LAYER_USES_${name} ${name} ${LAYER_USES} PARENT_SCOPE)
  set(SUMCRAFT_LAYER_USES_${name} ${name} ${LAYER_USES})
  sumcraft_layer_view(${name} ${name} ${LAYER_USES})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  set(stamps "")
  foreach(file ${headers} ${sources})
    sumcraft_check_file(${name} ${file} stamps)
  endforeach()
  add_custom_target(layer_check_${name} DEPENDS ${stamps})
  add_dependencies(layer_check layer_check_${name})
  if(LAYER_ENTRY)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${name}/${LAYER_ENTRY})
  endif()
  if(NOT sources)
    # A layer that has no code yet still takes its place in the chain.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYER_USES})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${LAYER_USES})
  add_dependencies(${name} layer_check_${name})
endfunction()

# A module of the back ends, loaded by the program at run time (output/print_modules.h): a layer
# whose files are checked as every layer's are, built twice: as a library of every source but
# its entry point's, which the tests and benchmarks link, and as the shared object `FILE`.so
# that the program loads, of the entry point, that library and the layers it uses. Those are
# compiled position-independent for it (without semantic interposition, so that the program's
# code is as fast as before), and only the entry point is exported: nothing of the module can
# stand in for the program's code or another library's. `INCLUDES` and `LIBRARIES` are the
# third-party libraries the module owns.
function(sumcraft_module name)
  cmake_parse_arguments(MODULE "" "FILE;ENTRY" "USES;INCLUDES;LIBRARIES" ${ARGN})
  sumcraft_layer(${name} USES ${MODULE_USES} ENTRY ${MODULE_ENTRY})
  set_target_properties(${name} ${MODULE_USES} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(target ${name} ${MODULE_USES})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endif()
  endforeach()
  target_include_directories(${name} SYSTEM PRIVATE ${MODULE_INCLUDES})
  target_link_libraries(${name} PRIVATE ${MODULE_LIBRARIES})

  add_library(${MODULE_FILE} MODULE ${PROJECT_SOURCE_DIR}/src/${name}/${MODULE_ENTRY})
  target_include_directories(${MODULE_FILE} SYSTEM PRIVATE ${MODULE_INCLUDES})
  target_link_libraries(${MODULE_FILE} PRIVATE ${name} ${MODULE_LIBRARIES})
  set_target_properties(${MODULE_FILE} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The layers' own libraries (ncurses, for one) are named only where the module uses them.
  target_link_options(${MODULE_FILE} PRIVATE LINKER:--exclude-libs,ALL LINKER:--as-needed)
  if(NOT SUMCRAFT_SANITIZE AND NOT SUMCRAFT_FUZZ)
    # A library left out shows when the module is built, not when it is loaded. (Sanitized, the
    # runtime's symbols come from the program.)
    target_link_options(${MODULE_FILE} PRIVATE LINKER:--no-undefined)
  endif()
  add_dependencies(${MODULE_FILE} layer_check_${name})
endfunction()

# Every layer's check, part of every build.
add_custom_target(layer_check ALL)
