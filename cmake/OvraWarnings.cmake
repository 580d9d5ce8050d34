# Warnings for our own targets only; third-party headers come in as system includes.
# The test build turns them into errors, so that a new warning stops the build that brought it
# instead of hiding among the others; a player's build keeps them warnings, since another
# compiler may warn where ours does not.
option(OVRA_WARNINGS_AS_ERRORS "Fail the build on a compiler warning in our own code" OFF)

function(ovra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(OVRA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
