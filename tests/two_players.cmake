# The two-player screen: its rules through the handlers, its layout as drawn, and one game
# played through real clicks and real timers.
vemo_add_test(test_two_players SOURCES test_two_players.cpp LIBS vemo_game)
vemo_add_test(test_two_players_layout SOURCES test_two_players_layout.cpp LIBS vemo_game)
vemo_add_hidpi_run(test_two_players_layout)
vemo_add_test(test_two_players_e2e SOURCES test_two_players_e2e.cpp LIBS vemo_game)
vemo_add_hidpi_run(test_two_players_e2e)
