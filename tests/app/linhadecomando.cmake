# The command line: the platform decision as a pure function, and the built
# program run as a process for each argument line of a table.
mirelto_add_qtest(tst_linhadecomando SOURCES tst_linhadecomando.cpp LIBS Mirelto::LinhaDeComando)
mirelto_add_qtest(tst_mirelto_cli SOURCES tst_mirelto_cli.cpp LIBS Qt6::Core)
target_compile_definitions(tst_mirelto_cli PRIVATE MIRELTO_EXE="$<TARGET_FILE:mirelto>")
add_dependencies(tst_mirelto_cli mirelto)
