# Renders the manual page with every groff warning on; any warning fails.
#   cmake -DGROFF=... -DPAGE=... -DVERSION=... -P man_page_test.cmake

execute_process(
  COMMAND "${GROFF}" -man -ww -z "${PAGE}"
  ERROR_VARIABLE warnings RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff (status ${rc}):\n${warnings}")
endif()
file(READ "${PAGE}" page)
string(FIND "${page}" "failing-students ${VERSION}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the page does not carry version ${VERSION}")
endif()
