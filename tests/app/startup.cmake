mirelto_add_qtest(tst_startup SOURCES tst_startup.cpp LIBS Mirelto::Startup Mirelto::MainWindow Mirelto::TestSupport)
