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

# The sanitizer build played at random for a while under mutter: the mouse, keys, close boxes and
# a screen reader's actions, with the message box of "System Info" open part of the time. It
# means something only where the sanitizers are built in.
if(VEMO_SANITIZE)
    add_test(NAME desktop_sanitizer_soak
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/sanitizer-soak $<TARGET_FILE:vemo> 75 1
            --out ${CMAKE_CURRENT_BINARY_DIR}/sanitizer-soak --shrink-seconds 120
            --shrinker $<TARGET_FILE:vemo_shrink_events>)
    set_tests_properties(desktop_sanitizer_soak PROPERTIES
        LABELS "desktop;soak" TIMEOUT 300 SKIP_REGULAR_EXPRESSION "^skipped: ")
    # The leak the soak found in Qt's screen-reader bridge, replayed 20 times with a key listener
    # on the bus: the suppression of it must match every time.
    add_test(NAME desktop_listener_replay
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/listener-replay $<TARGET_FILE:vemo> 20)
    set_tests_properties(desktop_listener_replay PROPERTIES
        LABELS desktop TIMEOUT 300 SKIP_REGULAR_EXPRESSION "^skipped: ")
endif()
