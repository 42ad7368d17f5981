vemo_add_test(test_about SOURCES test_about.cpp fake_registry.h LIBS vemo_game)
vemo_add_hidpi_run(test_about)
set_tests_properties(test_about test_about_hidpi PROPERTIES LABELS "about")
vemo_add_test(test_modal SOURCES test_modal.cpp fake_registry.h support/Actions.h LIBS vemo_game)
set_tests_properties(test_modal PROPERTIES LABELS "about")
# Clicks, keys, close boxes and screen-reader actions on every window, with the message box up.
vemo_add_test(test_window_soak SOURCES test_window_soak.cpp fake_registry.h support/Soak.h
    support/Actions.h LIBS vemo_game)
set_tests_properties(test_window_soak PROPERTIES TIMEOUT 600 LABELS "about;soak")
