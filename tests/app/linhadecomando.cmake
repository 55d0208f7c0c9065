# The command line: the platform decision as a pure function, and the built
# program run as a process for each argument line of a table.
mirelto_add_qtest(tst_linhadecomando SOURCES tst_linhadecomando.cpp LIBS Mirelto::LinhaDeComando)
mirelto_add_qtest(tst_mirelto_cli SOURCES tst_mirelto_cli.cpp LIBS Qt6::Core Qt6::Gui)
target_compile_definitions(tst_mirelto_cli PRIVATE MIRELTO_EXE="$<TARGET_FILE:mirelto>")
add_dependencies(tst_mirelto_cli mirelto)

# --help and the manual page tell the same options in the same words.
mirelto_add_qtest(tst_ajuda_manual SOURCES tst_ajuda_manual.cpp LIBS Qt6::Core)
target_compile_definitions(tst_ajuda_manual PRIVATE
    MIRELTO_EXE="$<TARGET_FILE:mirelto>"
    MIRELTO_MANUAL="${PROJECT_SOURCE_DIR}/app/resources/mirelto.1.in")
add_dependencies(tst_ajuda_manual mirelto)
