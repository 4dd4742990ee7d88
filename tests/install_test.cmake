# Installs the build into a fresh prefix, checks that exactly the program,
# its manual page, its Debian documents, the README and the example files
# are there, and runs the installed program on the installed example class.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DEXPECTED=... -P install_test.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
file(GLOB examples RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/examples/*")
list(TRANSFORM examples PREPEND share/doc/failing-students/)
set(wanted
  bin/failing-students
  share/doc/failing-students/README.md
  share/doc/failing-students/changelog.gz
  share/doc/failing-students/copyright
  ${examples}
  share/man/man1/failing-students.1.gz)
list(SORT wanted)
if(NOT installed STREQUAL wanted)
  message(FATAL_ERROR "installed: ${installed}\nwanted: ${wanted}")
endif()

# The example as installed, which the manual page points at.
execute_process(
  COMMAND "${PREFIX}/bin/failing-students"
  INPUT_FILE "${PREFIX}/share/doc/failing-students/examples/class.txt"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ "${EXPECTED}" expected)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out STREQUAL expected)
  message(FATAL_ERROR "installed program gave status ${rc}\n"
                      "stdout:\n${out}\nstderr:\n${err}\nwanted:\n${expected}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
