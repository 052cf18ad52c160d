# korva_area(<target> <folder> <deps...>)
# One static library a folder: every .cpp below it.
function(korva_area target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# korva_shared_library(<target> <export table> <areas...>)
# The one shared library the host loads. Its linker version script is written
# from the export table, so the table is the only list of exported names
# (tests/library fails on a name of the table the library does not define).
# Everything else stays local.
function(korva_shared_library target table)
  file(STRINGS ${CMAKE_SOURCE_DIR}/${table} lines REGEX "^KORVA_EXPORT\\(")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^KORVA_EXPORT\\(([A-Za-z0-9_]+),.*" "\\1" name "${line}")
    string(APPEND names "    ${name};\n")
  endforeach()
  set(script ${CMAKE_BINARY_DIR}/${target}.map)
  # Written only when its text changes: a configure that changes nothing
  # leaves the library as it was linked (a host loading it meanwhile would
  # meet a file half written).
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global:\n${names}  local:\n    *;\n};\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${table})

  add_library(${target} SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set(whole "")
  foreach(area IN LISTS ARGN)
    list(APPEND whole $<TARGET_FILE:${area}>)
    add_dependencies(${target} ${area})
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${whole} -Wl,--no-whole-archive ${ARGN})
  target_link_options(${target} PRIVATE "-Wl,--version-script=${script}" "-Wl,--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
