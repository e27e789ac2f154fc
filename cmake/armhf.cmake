# Cross build for the phones' 32-bit ARM (armv7hl) with Debian's multiarch packages:
# crossbuild-essential-armhf and the :armhf development packages. Host tools (moc, rcc,
# python3, openssl, npm) stay native; the ARM programs run under qemu-user (scripts/test-arm).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# pkg-config must see the ARM .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
# GCC notes on every std::map iterator passed by value that its ABI for such arguments
# changed in GCC 7.1; everything here is built by one compiler, so the note says nothing.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
