# Cross-building Volutra for 64-bit Windows: the MinGW-w64 toolchain, with Qt and the libraries
# scripts/windows-deps.sh built, in the folder it prints (VOLUTRA_WINDOWS_PREFIX, from the
# environment the first time, kept in the cache after).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
if(DEFINED ENV{VOLUTRA_WINDOWS_PREFIX})
    set(VOLUTRA_WINDOWS_PREFIX $ENV{VOLUTRA_WINDOWS_PREFIX} CACHE PATH
        "Where scripts/windows-deps.sh put Qt and the libraries" FORCE)
endif()
if(NOT VOLUTRA_WINDOWS_PREFIX)
    message(FATAL_ERROR "VOLUTRA_WINDOWS_PREFIX: the folder scripts/windows-deps.sh prints")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLUTRA_WINDOWS_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${VOLUTRA_WINDOWS_PREFIX}/qt ${VOLUTRA_WINDOWS_PREFIX}/deps)
# pkg-config finds the Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} ${VOLUTRA_WINDOWS_PREFIX}/deps/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /)
