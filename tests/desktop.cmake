# The real program on real desktops: X11 window managers on a private Xvfb, and the choice of the
# display system. They start the program on an X server, which the sanitizer build is not run on.
if(NOT VEMO_SANITIZE)
    foreach(wm mutter kwin)
        add_test(NAME desktop_${wm}
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/window-manager-walk $<TARGET_FILE:vemo> ${wm})
    endforeach()
    add_test(NAME desktop_platform
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/platform-choice $<TARGET_FILE:vemo>)
    set_tests_properties(desktop_mutter desktop_kwin desktop_platform PROPERTIES
        LABELS desktop TIMEOUT 60 SKIP_REGULAR_EXPRESSION "^skipped: ")
endif()
