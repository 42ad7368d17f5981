vemo_add_test(test_vs_computer SOURCES test_vs_computer.cpp LIBS vemo_game)
vemo_add_test(test_vs_computer_layout SOURCES test_vs_computer_layout.cpp LIBS vemo_game)
vemo_add_hidpi_run(test_vs_computer_layout)
vemo_add_test(test_vs_computer_e2e SOURCES test_vs_computer_e2e.cpp support/SeededRandom.h
    LIBS vemo_game)
