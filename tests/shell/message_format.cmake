# A message's placeholders are checked against its arguments when it is compiled: a
# matching call compiles, a mismatched one does not.
# Usage: cmake -DCXX=COMPILER -DSOURCE_DIR=DIR -DWORK_DIR=DIR -P message_format.cmake
set(calls "window.ShowErrorMessage(\"%s of %d\", \"file\", 2)" "window.ShowErrorMessage(\"%s of %d\", 2, \"file\")")
set(expected 0 1)
foreach(i 0 1)
  list(GET calls ${i} call)
  list(GET expected ${i} fails)
  file(WRITE ${WORK_DIR}/message_call.cpp "#include \"shell/window.h\"\nvoid Call(Window& window) { ${call}; }\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -Werror=format -I${SOURCE_DIR}/src
                          ${WORK_DIR}/message_call.cpp
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(fails AND result EQUAL 0)
    message(FATAL_ERROR "the mismatched call compiled: ${call}")
  elseif(NOT fails AND NOT result EQUAL 0)
    message(FATAL_ERROR "the matching call did not compile: ${call}\n${errors}")
  endif()
endforeach()
