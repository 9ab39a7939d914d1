# The layers of the instrument, from the bottom: frontpanel < platform < hwlink < core <
# the modes < shell. Each layer is a library that links only the layers below it, and the
# build refuses a dependency upward in two ways:
# * an include: a library's include root exposes its own folder alone (a generated folder
#   holding a link per header), and linking passes the root on only to the layers above;
# * a call: every library has a layer check, a program of all its objects (whole archive)
#   linked with nothing but what the library links, so a symbol from above stays undefined.

# The folder of the generated include roots.
set(KORA_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)

# kora_include_root(target folder): target's include root, exposing src/<folder>/*.h as
# <folder>/<header>, passed on to whatever links target.
function(kora_include_root target folder)
  set(root ${KORA_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# kora_layer_check(target): fails to link when target calls a layer it does not link.
function(kora_layer_check target)
  # The native build checks the layers; the web build compiles the same sources.
  if(KORA_WEB)
    return()
  endif()
  add_executable(${target}_layer_check ${PROJECT_SOURCE_DIR}/cmake/layer_check.cpp)
  target_link_libraries(${target}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# kora_layer(target folder [LINKS layers...] [SOURCES extra...]): a library of every source
# in src/<folder>, linked to the given layers below it.
function(kora_layer target folder)
  cmake_parse_arguments(L "" "" "LINKS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources} ${L_SOURCES})
  kora_include_root(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  kora_layer_check(${target})
endfunction()

# kora_link_instrument(target backend): the whole instrument (the shell pulls every layer
# below it) and one front-panel backend.
function(kora_link_instrument target backend)
  target_link_libraries(${target} PRIVATE kora_shell ${backend})
endfunction()
