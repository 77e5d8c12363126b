# Warnings as errors on our own code only; system headers stay out of it.
function(parkidle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# Every source below a folder, so adding a file needs no edit here.
function(parkidle_sources out_var folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
