# The real program on real desktops: X11 window managers on a private Xvfb, and the choice of the
# display system.
set(walks)
foreach(wm mutter kwin)
    add_test(NAME desktop_${wm}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/window-manager-walk $<TARGET_FILE:vemo> ${wm})
    # Twice the scale on a smaller screen, where the designed places do not fit.
    add_test(NAME desktop_${wm}_scale2
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/window-manager-walk $<TARGET_FILE:vemo> ${wm}
            2)
    list(APPEND walks desktop_${wm} desktop_${wm}_scale2)
endforeach()
add_test(NAME desktop_platform
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/platform-choice $<TARGET_FILE:vemo>)
set_tests_properties(${walks} desktop_platform PROPERTIES
    LABELS desktop TIMEOUT 60 SKIP_REGULAR_EXPRESSION "^skipped: ")
