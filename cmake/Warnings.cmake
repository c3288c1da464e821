# Warning flags for the project's own targets (third-party headers come in as SYSTEM).
function(pizza_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # clang's -Wall also flags the init overloads beside Node::init() that the node classes have by design.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()
