vemo_add_test(test_about SOURCES test_about.cpp fake_registry.h LIBS vemo_game)
vemo_add_hidpi_run(test_about)
set_tests_properties(test_about test_about_hidpi PROPERTIES LABELS "about")
