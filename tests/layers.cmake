# Each layer compiled against a header of its own or a lower layer, and against one above it: a
# probe per case, built only by the test, in the layer's own view of the tree.
set(layer_probes
    "boards_see_forms:vemo_boards:app/forms/Form.h:compiles"
    "screens_see_boards:vemo_screens:board/GameScreen.h:compiles"
    "forms_not_boards:vemo_forms:board/Board.h:refused"
    "boards_not_screens:vemo_boards:vs_computer/Form1.h:refused"
    "boards_not_menu:vemo_boards:app/menu/Form3.h:refused"
    "screens_not_program:vemo_screens:app/program/CommandLine.h:refused")
set(probe_cases)
foreach(probe IN LISTS layer_probes)
    string(REPLACE ":" ";" fields "${probe}")
    list(GET fields 0 name)
    list(GET fields 1 layer)
    list(GET fields 2 header)
    list(GET fields 3 expected)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_include_directories(layer_probe_${name} PRIVATE
        $<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>)
    target_link_libraries(layer_probe_${name} PRIVATE Qt6::Widgets)
    set_target_properties(layer_probe_${name} PROPERTIES AUTOMOC OFF)
    list(APPEND probe_cases "layer_probe_${name}:${header}:${expected}")
endforeach()
add_test(NAME layers
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layers/probe ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
        ${PROJECT_SOURCE_DIR}/tools/include-paths.cmake ${probe_cases})
set_tests_properties(layers PROPERTIES TIMEOUT 300 LABELS "build")
