# Warnings on our own code only; system headers stay out of it. They are errors in the presets
# and CI (PARKIDLE_WERROR=ON there); a plain configure keeps them as warnings, so another
# compiler's or optimiser's false positive cannot stop somebody's first build.
option(PARKIDLE_WERROR "Treat warnings in our own code as errors" OFF)
function(parkidle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers)
  if(PARKIDLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every source below a folder, so adding a file needs no edit here.
function(parkidle_sources out_var folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
