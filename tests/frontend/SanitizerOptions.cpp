// Mesa's drivers are loaded with dlopen and keep allocations that LeakSanitizer cannot
// attribute to any module, so leak checking is off for the window tests only; address and
// undefined-behaviour checks stay on. ASAN_OPTIONS from the environment still wins.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
