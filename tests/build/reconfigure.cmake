# A configure that changes nothing relinks nothing: the shared library's
# version script is rewritten only when the export table changes it. Run as
#   cmake -DKORVA_CMAKE=<cmake folder> -DGENERATOR=<generator> -DCXX=<compiler> -P reconfigure.cmake
# on a small project of its own, in a folder it removes.
cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(work "${tmp}/korva_teste.reconfigure.${tag}")
set(src "${work}/src")
set(bin "${work}/build")

function(falha texto)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${texto}")
endfunction()

file(MAKE_DIRECTORY "${src}/cmake" "${src}/area")
file(COPY "${KORVA_CMAKE}/korva.cmake" "${KORVA_CMAKE}/empty.cpp" DESTINATION "${src}/cmake")
file(WRITE "${src}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.25)
project(reconfigure LANGUAGES CXX)
include(cmake/korva.cmake)
korva_area(area area)
korva_shared_library(cobranca exports.inc area)
]=])
file(WRITE "${src}/area/f.cpp" [=[
extern "C" __attribute__((visibility("default"))) int Um() { return 1; }
extern "C" __attribute__((visibility("default"))) int Dois() { return 2; }
]=])
file(WRITE "${src}/exports.inc" "KORVA_EXPORT(Um, int())\n")

function(constroi saida)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${src}" -B "${bin}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    falha("configure: ${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${bin}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    falha("build: ${out}")
  endif()
  file(TIMESTAMP "${bin}/libcobranca.so" quando "%s%f" UTC)
  set(${saida} "${quando}" PARENT_SCOPE)
endfunction()

constroi(primeira)
constroi(segunda)
if(NOT primeira STREQUAL segunda)
  falha("a second configure and build linked the library again")
endif()

# A name added to the table still reaches the script, and the library.
file(APPEND "${src}/exports.inc" "KORVA_EXPORT(Dois, int())\n")
constroi(terceira)
file(READ "${bin}/cobranca.map" script)
if(terceira STREQUAL segunda OR NOT script MATCHES "Dois;")
  falha("a name added to the export table did not reach the library:\n${script}")
endif()

file(REMOVE_RECURSE "${work}")
