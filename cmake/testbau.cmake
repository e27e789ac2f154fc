# Initial cache of the trees scripts/test builds (cmake -C): line tables only (-g1) instead
# of full debug information. Backtraces of the sanitizers and of gdb still name functions,
# files and lines, and the trees compile about a quarter faster. The phone package keeps the
# distribution's own flags.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
