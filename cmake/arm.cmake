# Cross build for the phones' ARM with Debian's multiarch packages: the cross compiler
# (crossbuild-essential-ARCH) and the :ARCH development packages. Included by the toolchain
# file of each architecture after it named GHP_ARM_TRIPEL and CMAKE_SYSTEM_PROCESSOR. Host
# tools (moc, rcc, python3, openssl, npm) stay native; the ARM programs run under qemu-user
# (scripts/test-arm).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GHP_ARM_TRIPEL}-gcc)
set(CMAKE_CXX_COMPILER ${GHP_ARM_TRIPEL}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GHP_ARM_TRIPEL})
# pkg-config must see the ARM .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${GHP_ARM_TRIPEL}/pkgconfig:/usr/share/pkgconfig)
# GCC notes on every std::map iterator passed by value (armhf) and on aggregates with
# bit-fields (aarch64) that its ABI for such arguments changed; everything here is built by
# one compiler, so the note says nothing.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
