# Warnings as errors on our own code only; system headers stay out of it.
function(parkidle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # The browser build's clang warns where the desktop's g++ does not; the desktop build keeps the house clean.
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every source below a folder, so adding a file needs no edit here.
function(parkidle_sources out_var folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
