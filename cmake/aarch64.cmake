# The newer phones' 64-bit ARM (aarch64, Debian's arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GHP_ARM_TRIPEL aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/arm.cmake)
