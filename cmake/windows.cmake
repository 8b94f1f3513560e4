# The Windows build: every program in bin/ of the build tree with the DLLs it needs (Qt's, its
# platform and style plugins, MinGW's runtime), so that the tests run there under Wine as an
# installed copy runs; installed into one folder, help.txt beside the programs.
enable_language(RC) # the programs' icon and version resources
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Where the programs go, in the installed folder")
set(VOLUTRA_HELP_DIR .)
# The wide-character Windows API throughout, and no min and max macros from windows.h.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# printf and its kin from MinGW, exact and C99's (%zu, %lld, every digit of a double), not the
# system C library's.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)

# The DLLs of the programs, found where the toolchain and the cache keep them.
function(volutra_windows_runtime)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
    get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
    set(installed_dlls ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll)
    # MinGW's C++ runtime, and zlib, which libpng and Qt's PNG use.
    foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            find_file(path ${runtime} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH
                      NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        endif()
        list(APPEND installed_dlls ${path})
    endforeach()
    # The tests' own: QtTest, and the offscreen platform they run on.
    file(COPY ${installed_dlls} ${qt_bin}/Qt6Test.dll DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    file(COPY ${qt_prefix}/plugins/platforms/qwindows.dll
              ${qt_prefix}/plugins/platforms/qoffscreen.dll
              ${qt_prefix}/plugins/platforms/qminimal.dll
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/platforms)
    file(COPY ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/styles)
    # JPEG, one of Save Picture's formats; GIF, which the tests read back.
    file(COPY ${qt_prefix}/plugins/imageformats/qjpeg.dll ${qt_prefix}/plugins/imageformats/qgif.dll
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/imageformats)
    install(FILES ${installed_dlls} DESTINATION .)
    install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
    install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
    install(FILES ${qt_prefix}/plugins/imageformats/qjpeg.dll DESTINATION imageformats)
endfunction()
