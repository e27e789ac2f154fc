# The older phones' 32-bit ARM (armv7hl, Debian's armhf).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GHP_ARM_TRIPEL arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/arm.cmake)
