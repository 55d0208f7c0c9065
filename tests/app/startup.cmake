mirelto_add_qtest(tst_startup SOURCES tst_startup.cpp LIBS Mirelto::Inicio Mirelto::MainWindow Mirelto::Placement Mirelto::TestSupport)
target_compile_definitions(tst_startup PRIVATE MIRELTO_ICON_DIR="${PROJECT_SOURCE_DIR}/app/resources/icons")
