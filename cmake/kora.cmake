# The instrument's subsystem libraries call into the front panel and the front panel calls
# the instrument's entry and its backend, so programs link them as one group.
set(KORA_INSTRUMENT_LIBS
  kora_frontpanel kora_platform kora_core kora_hwlink kora_autotest kora_singletest
  kora_cables kora_tdr kora_dmmbridge kora_calibration kora_data)

# kora_link_instrument(target backend): links the whole instrument and one backend.
function(kora_link_instrument target backend)
  string(JOIN "," group ${backend} ${KORA_INSTRUMENT_LIBS})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
endfunction()

# kora_subsystem(name): a library of every source in the calling folder.
function(kora_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
