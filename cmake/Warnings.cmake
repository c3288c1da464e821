# Warning flags for the project's own targets (third-party headers come in as SYSTEM).
function(pizza_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
