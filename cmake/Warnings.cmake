# The warnings every target of the project is built with, carried by one INTERFACE target that
# the base library links publicly, so that each library, program, test and benchmark gets them.
# ORLENTA_WERROR turns them into errors (the presets that `make test` builds set it).
option(ORLENTA_WERROR "Treat compiler warnings as errors" OFF)

add_library(orlenta_warnings INTERFACE)
target_compile_options(orlenta_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  $<$<BOOL:${ORLENTA_WERROR}>:-Werror>)
