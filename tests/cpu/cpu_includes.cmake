# Fails when a file of cpu/ includes a header of machine/ (or of any folder
# above it): the CPU reaches memory only through the policy type the machine
# gives its handlers.
#   cmake -DCPU_DIR=<source>/cpu -P cpu_includes.cmake
file(GLOB files ${CPU_DIR}/*.h ${CPU_DIR}/*.cpp)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(machine|debug|debugger|app|models|workbench)/")
  foreach(line ${lines})
    list(APPEND found "${file}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "cpu/ includes what lies above it:\n${text}")
endif()
